// What every windowed control of the browser program is: an element of the
// page, its state as the rules ask for it, its face painted between events
// and its account for screen readers.
#include <algorithm>

#include "platform/portable/backend.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/calendar.h"
#include "platform/ui/spin_button.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"
#include "platform/web/web_canvas.h"

namespace ombrelix {

namespace {

// Keeps the program's own record of each control (bounds, visible, enabled, painted) beside its
// page element, changing both together so that most questions are answered without asking the
// page. Paint requests gather in the Page's painted list, and one posted PaintWaiting draws them
// after the current event. Focus reports from the page come in through Entered, which brings the
// WindowStack up to date before the control hears of it. The Page holds plain pointers to these
// objects, so a control's destructor takes them out.
void PaintWaiting() {
  Page& page = ThePage();
  page.paintPosted = false;
  std::vector<NativeControl*> waiting;
  // The list is emptied and the flag cleared before anything is painted: a SchedulePaint made
  // while painting then starts a new round instead of growing the vector this loop walks.
  waiting.swap(page.painted);
  for (NativeControl* native : waiting) native->PaintNow();
}

}  // namespace

// The focus arrived at a control (or a window itself).
void Entered(TWinControl& control, bool byClick) {
  WindowStack& windows = ThePage().windows;
  TForm* form = control.ParentForm();
  // A report for the control that already has the focus ends here, so FocusArrived is not called
  // again for it.
  if (!form || windows.Focus() == &control) return;
  if (windows.Active() != form) {
    windows.Activate(*form, true);
    // The activation puts the window's remembered focus back; a click goes
    // on to the control clicked.
    if (windows.Focus() != &control && &control != form && control.CanFocus()) {
      // Moving the page's focus can come back through ombrelix_web_focused and run Entered for the
      // same control. If that inner run recorded the focus, the check below ends this one, and the
      // control hears of its arrival once.
      ombrelix_dom_focus(NativeOf(control).Id);
      if (windows.Focus() == &control) return;
    } else if (windows.Focus() == &control) {
      return;
    }
  }
  windows.SetFocus(control);
  if (form == &control) {
    form->FocusReturned();
  } else {
    control.FocusArrived(byClick);
  }
}

// The controls the program draws itself, in a window or control.
void ForEachPainted(TWinControl& control, const std::function<void(NativeControl&)>& step) {
  NativeControl& native = NativeOf(control);
  if (native.Painted) step(native);
  // A control that is not painted does not end the walk: its painted children are still reached.
  for (TWinControl* child : control.Children()) ForEachPainted(*child, step);
}

NativeControl::~NativeControl() {
  Page& page = ThePage();
  page.windows.Forget(Control);
  if (page.labelBefore == this) page.labelBefore = nullptr;
  if (page.topmostForm == this) page.topmostForm = nullptr;
  // Menu and owner are cleared as a pair, so no menu stays recorded without the window it was
  // opened for.
  if (page.menuOwner == this) {
    page.menu = nullptr;
    page.menuOwner = nullptr;
  }
  page.forms.erase(std::remove(page.forms.begin(), page.forms.end(), this), page.forms.end());
  // A PaintWaiting already posted still runs; without this it would call PaintNow on a deleted
  // object.
  page.painted.erase(std::remove(page.painted.begin(), page.painted.end(), this),
                     page.painted.end());
  ombrelix_dom_destroy(Id);
}

void NativeControlDeleter::operator()(NativeControl* native) const {
  delete native;
}

int NativeControl::Make(int kind, const std::string& text, const TRect& rect, TColor color,
                        int extra) {
  const TWinControl* parent = Control.Parent();
  // The parent's element must exist already, since its id is passed on; 0 stands for no parent.
  const int parentId = parent ? NativeOf(*parent).Id : 0;
  Bounds = rect;
  // Client and outer size start out equal; a form corrects both once its frame has been measured.
  Client = TSize{rect.Width(), rect.Height()};
  Painted = (extra & page::Extra::Painted) != 0;
  // The page gets this object's address and hands it back with events, so the object must stay
  // where it is until its element is destroyed.
  Id = ombrelix_dom_create(this, kind, parentId, text.c_str(), rect.Left, rect.Top, rect.Width(),
                           rect.Height(), color, extra);
  if (Painted) SchedulePaint();
  return Id;
}

void NativeControl::Style(const TFont& font, TAlignment alignment, int tabIndex, bool readOnly) {
  // The alignment crosses to the page as a bare number, so the two enumerations must agree; a
  // difference stops the build.
  static_assert(page::Align::Left == taLeftJustify && page::Align::Center == taCenter &&
                page::Align::Right == taRightJustify);
  ombrelix_dom_style(Id, font.Name.c_str(), font.Height, font.Bold, font.Italic, font.Color,
                     alignment, tabIndex, readOnly);
}

void NativeControl::SchedulePaint() {
  Page& page = ThePage();
  // However often a control is invalidated before the paint, it is listed once. Two controls
  // invalidated three times each leave two entries and one post.
  if (std::find(page.painted.begin(), page.painted.end(), this) == page.painted.end()) {
    page.painted.push_back(this);
  }
  if (!page.paintPosted) {
    page.paintPosted = true;
    Post(PaintWaiting);
  }
}

void NativeControl::PaintNow() {
  // Only this call names the element; the drawing calls that follow carry no id. Where the page
  // answers 0, nothing is drawn.
  if (!Painted || !ombrelix_dom_begin_paint(Id)) return;
  WebCanvas canvas;
  // A button's face also depends on being pressed, focused and enabled, which PaintClient is not
  // given.
  if (auto* button = dynamic_cast<TBitBtn*>(&Control)) {
    button->PaintButton(canvas, TRect{0, 0, Client.Width, Client.Height}, Pressed,
                        ThePage().windows.Focus() == &Control, Enabled);
  } else {
    Control.PaintClient(canvas);
  }
}

void NativeControl::Tell() {
  const TAccessible said = Control.Describe();
  if (said.Role == AccessibleRole::None) return;
  // The roles the page tells; the others it leaves to the element's own.
  static_assert(page::Role::Text == static_cast<int>(AccessibleRole::Text) &&
                page::Role::PushButton == static_cast<int>(AccessibleRole::PushButton) &&
                page::Role::SpinButton == static_cast<int>(AccessibleRole::SpinButton) &&
                page::Role::Table == static_cast<int>(AccessibleRole::Table));
  ombrelix_dom_describe(Id, static_cast<int>(said.Role), said.Name.c_str(),
                        said.Value ? said.Value->c_str() : "", said.Description.c_str());
  if (auto* grid = dynamic_cast<TCalendar*>(&Control)) TellGrid(*grid);
}

namespace native {

TPoint MenuAnchorOf(const NativeControl& native) {
  const int at = ombrelix_dom_anchor(native.Id);
  // The low half is sign-extended, the shift keeps the sign of the high one: 0x000CFFFB gives x 12
  // and y -5, where y would otherwise read 65531.
  return TPoint{at >> 16, static_cast<std::int16_t>(at & 0xFFFF)};
}
void Resize(NativeControl& native, TSize size) {
  native.Bounds.Right = native.Bounds.Left + size.Width;
  native.Bounds.Bottom = native.Bounds.Top + size.Height;
  native.Client = size;
  ombrelix_dom_set_bounds(native.Id, native.Bounds.Left, native.Bounds.Top, size.Width,
                          size.Height);
  if (native.Painted) native.SchedulePaint();
}

void Focus(NativeControl& native) {
  ombrelix_dom_focus(native.Id);
  // The page reports the focus as it arrives; an element it does not take
  // (the window itself) is entered here.
  if (ThePage().windows.Focus() != &native.Control && native.Control.AsForm()) {
    Entered(native.Control, false);
  }
}

TSize MeasureText(const std::string& text, const TFont& font, int maxWidth) {
  return PageTextExtent(text, font, maxWidth);
}

// Labels are the page's own text over the parent's canvas.
bool PaintParentUnder(NativeControl&, Canvas&) { return true; }

void CapturePointer(NativeControl& native) { ombrelix_dom_capture(native.Id); }
void ReleasePointer(NativeControl& native) { ombrelix_dom_release(native.Id); }

}  // namespace native

WindowHandle TWinControl::Handle() const { return native_.get(); }
TRect TWinControl::BoundsRect() const { return native_->Bounds; }
TRect TWinControl::ClientRect() const {
  return TRect{0, 0, native_->Client.Width, native_->Client.Height};
}
bool TWinControl::Visible() const { return native_->Visible; }

void TWinControl::SetVisible(bool visible) {
  NativeControl& native = *native_;
  // Callers may repeat a request, as TForm::Repaint does; only a change reaches the page.
  if (visible == native.Visible) return;
  if (visible) {
    native.Visible = true;
    ombrelix_dom_set_shown(native.Id, 1, 0, 0);
    ForEachPainted(*this, [](NativeControl& n) { n.SchedulePaint(); });
  } else {
    ombrelix_dom_set_shown(native.Id, 0, 0, 0);
    // Withdraw clears Visible and, for a form, also takes it out of the WindowStack, which setting
    // the field alone would not do.
    Withdraw(native);
  }
}

bool TWinControl::Enabled() const { return native_->Enabled; }

void TWinControl::SetEnabled(bool enabled) {
  NativeControl& native = *native_;
  if (native.Enabled == enabled) return;
  native.Enabled = enabled;
  ombrelix_dom_set_enabled(native.Id, enabled);
  // Enabled is already updated here, so the spin button and the repaint below both find the new
  // state.
  if (auto* spin = dynamic_cast<TSpinButton*>(this)) spin->EnabledChanged(enabled);
  if (native.Painted) native.SchedulePaint();
}

bool TWinControl::CanFocus() const {
  for (const TWinControl* control = this; control; control = control->Parent()) {
    // One hidden ancestor is enough to refuse the focus, while the enabled state is asked of the
    // control alone.
    if (!control->Visible()) return false;
  }
  return native_->Enabled;
}

bool TWinControl::Focused() const { return ThePage().windows.Focus() == this; }

void TWinControl::Invalidate() {
  ForEachPainted(*this, [](NativeControl& n) { n.SchedulePaint(); });
}
// The area is not used: the whole control and its painted children are queued.
void TWinControl::InvalidateArea(const TRect&) { Invalidate(); }
void TWinControl::Update() {
  // Painting at once leaves the waiting list as it is, so a control already queued is drawn again
  // by PaintWaiting.
  ForEachPainted(*this, [](NativeControl& n) { n.PaintNow(); });
}

std::string TWinControl::NativeText() const { return Take(ombrelix_dom_get_text(native_->Id)); }

// An edit reports its change, as the system's field does.
void TWinControl::SetNativeText(const std::string& text) {
  NativeControl& native = *native_;
  ombrelix_dom_set_text(native.Id, text.c_str());
  if (auto* edit = dynamic_cast<TEdit*>(this)) {
    // A browser raises no input event for a value set by script, so the field's rules are told
    // here.
    edit->Changed();
    return;
  }
  native.Tell();
  if (native.Painted) native.SchedulePaint();
}

}  // namespace ombrelix

// The focus arrived at an element, by a click or not.
OMBRELIX_WEB_EVENT void ombrelix_web_focused(ombrelix::NativeControl* native, int byClick) {
  ombrelix::Report([=] {
    if (native) ombrelix::Entered(native->Control, byClick != 0);
  });
}

// A screen reader's step of a value (page::Action).
OMBRELIX_WEB_EVENT void ombrelix_web_accessible_action(ombrelix::NativeControl* native,
                                                       int action) {
  namespace page = ombrelix::page;
  ombrelix::Report([=] {
    // An action number other than these two is dropped, not taken for a decrease.
    if (!native || (action != page::Action::Increase && action != page::Action::Decrease)) return;
    native->Control.AccessibleActionRequested(action == page::Action::Increase
                                                  ? ombrelix::AccessibleAction::Increase
                                                  : ombrelix::AccessibleAction::Decrease);
  });
}
