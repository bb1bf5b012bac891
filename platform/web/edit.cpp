// The edit field: the page's text input, its selection and read-only state
// the input's own, its typing, change and cut reported to the field's
// rules.
#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/controls.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"
#include "platform/web/web_canvas.h"

namespace ombrelix {

void NativeControl::Create(const TEditSettings& s) {
  const TFont font = s.Font ? *s.Font : Control.Parent()->Font();
  const TRect rect = ScaleBounds(s.Bounds, 96);
  Make(page::Kind::Edit, s.Text, rect, s.Color, 0);
  ombrelix_dom_set_max_length(Id, TEdit::Capacity());
  Style(font, taLeftJustify, s.TabStop ? 0 : -1, s.ReadOnly);
  Page& page = ThePage();
  if (page.labelBefore && &page.labelBefore->Control != &Control &&
      page.labelBefore->Control.Parent() == Control.Parent()) {
    ombrelix_dom_label_for(page.labelBefore->Id, Id);
  }
  page.labelBefore = nullptr;
}

void TEdit::CreateNative(const TEditSettings& s) { MakeNative<NativeControl>(*this, s); }

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  ombrelix_dom_set_read_only(NativeOf(*this).Id, readOnly);
}
void TEdit::SelectAll() { ombrelix_dom_select_all(NativeOf(*this).Id); }

// The input's selection, its direction telling which end the caret is at.
TEditSelection TEdit::Selection() const {
  int parts[3] = {};
  ombrelix_dom_get_selection(NativeOf(*this).Id, parts);
  const int start = parts[0];
  const int end = parts[1];
  return parts[2] ? TEditSelection{end, start} : TEditSelection{start, end};
}

void TEdit::SetSelection(TEditSelection selection) {
  ombrelix_dom_set_selection(NativeOf(*this).Id, selection.Anchor, selection.Caret);
}

}  // namespace ombrelix

namespace {

ombrelix::TEdit* EditOf(ombrelix::NativeControl* native) {
  return native ? dynamic_cast<ombrelix::TEdit*>(&native->Control) : nullptr;
}

}  // namespace

OMBRELIX_WEB_EVENT void ombrelix_web_edit_changed(ombrelix::NativeControl* native) {
  ombrelix::Report([=] {
    if (auto* edit = EditOf(native)) edit->Changed();
  });
}

// A character typed (Enter as 13): answers the character the field takes
// instead, 0 for none.
OMBRELIX_WEB_EVENT int ombrelix_web_key_press(ombrelix::NativeControl* native, int code) {
  int answer = 0;
  ombrelix::Report([&] {
    if (!native) return;
    auto* edit = EditOf(native);
    answer = edit ? static_cast<unsigned char>(edit->KeyPressed(static_cast<char>(code))) : code;
  });
  return answer;
}

// Shift+F10 or the menu key in the field; answers 1 where a menu opened.
OMBRELIX_WEB_EVENT int ombrelix_web_edit_menu_key(ombrelix::NativeControl* native) {
  int opened = 0;
  ombrelix::Report([&] {
    if (auto* edit = EditOf(native)) opened = edit->KeyboardMenuRequested() ? 1 : 0;
  });
  return opened;
}

// Typed or pasted text went beyond the field's limit.
OMBRELIX_WEB_EVENT void ombrelix_web_text_cut(ombrelix::NativeControl* native) {
  ombrelix::Report([=] {
    if (auto* edit = EditOf(native)) edit->TextCut();
  });
}
