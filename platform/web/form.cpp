// The browser program's windows: each a dialog of the page (the main
// window its main section), with the page's own record of which is active
// and which was before, Picture-in-Picture as the band above all others,
// and modal showing as the page's modal dialog.
#include <algorithm>

#include "platform/portable/backend.h"
#include "platform/portable/form_frame.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/translate.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"

namespace ombrelix {

void Withdraw(NativeControl& native) {
  native.Visible = false;
  if (TForm* form = native.Control.AsForm()) ThePage().windows.Withdraw(*form);
}

void NativeControl::Create(const TFormSettings& s) {
  int extra = page::Extra::Painted;
  if (Application.CreatingMainForm()) extra |= page::Extra::MainWindow;
  if (s.BorderStyle == bsNone) extra |= page::Extra::Borderless;
  // The browser window has its own minimize; a window of the page has none.
  if (CaptionButtonsOf(s).SystemMenu) extra |= page::Extra::CloseBox;
  const bool outerGiven = s.Width > 0 && s.Height > 0;
  TRect rect{0, 0, outerGiven ? s.Width : s.ClientWidth, outerGiven ? s.Height : s.ClientHeight};
  Make(page::Kind::Form, s.Caption, rect, s.Color, extra);
  const int frame = ombrelix_dom_frame_size(Id);
  TSize outer{frame >> 16, frame & 0xFFFF};
  if (outerGiven) {
    // The client area is what the frame leaves.
    Client = TSize{2 * s.Width - outer.Width, 2 * s.Height - outer.Height};
    outer = TSize{s.Width, s.Height};
  }
  const TRect screen{0, 0, ombrelix_dom_screen_width(), ombrelix_dom_screen_height()};
  const TPoint origin = FormOrigin(s, outer, screen, 96);
  Bounds = TRect{origin.X, origin.Y, origin.X + outer.Width, origin.Y + outer.Height};
  ombrelix_dom_set_bounds(Id, origin.X, origin.Y, Client.Width, Client.Height);
  Visible = false;
  ThePage().forms.push_back(this);
}

void TForm::CreateNative(const TFormSettings& s) { MakeNative<NativeControl>(*this, s); }

namespace native {

void ShowActive(NativeControl& form) {
  const bool modal = form.ModalNext;
  form.ModalNext = false;
  form.Visible = true;
  ombrelix_dom_set_shown(form.Id, 1, modal, 0);
  ForEachPainted(form.Control, [](NativeControl& n) { n.SchedulePaint(); });
  WindowStack& windows = ThePage().windows;
  windows.Activate(FormOf(form), windows.Active() != nullptr);
  ombrelix_dom_activate(form.Id);
}

void Activate(NativeControl& form) {
  ThePage().windows.Activate(FormOf(form), true);
  ombrelix_dom_activate(form.Id);
}

std::string TopmostUnavailable() {
  if (ombrelix_dom_topmost_supported()) return {};
  return Translate(
      "This browser cannot keep a window above the others (no Document Picture-in-Picture).");
}

NativeModal* BeginModal(NativeControl& form) {
  Page& page = ThePage();
  auto* modal = new NativeModal;
  modal->Previous = page.windows.Active();
  form.ModalNext = true;
  for (NativeControl* other : page.forms) {
    if (other != &form && other->Visible && other->Enabled) {
      other->Control.SetEnabled(false);
      modal->Disabled.push_back(other);
    }
  }
  return modal;
}

void EndInputBlock(NativeModal& modal) {
  for (NativeControl* form : modal.Disabled) {
    if (std::find(ThePage().forms.begin(), ThePage().forms.end(), form) != ThePage().forms.end()) {
      form->Control.SetEnabled(true);
    }
  }
}

void EndModal(NativeModal* modal) {
  if (modal->Previous && modal->Previous->Visible()) Activate(NativeOf(*modal->Previous));
  delete modal;
}

}  // namespace native

void TForm::ShowInactive() {
  if (Visible()) return;
  NativeControl& form = NativeOf(*this);
  form.Visible = true;
  ombrelix_dom_set_shown(form.Id, 1, 0, 0);
  ForEachPainted(*this, [](NativeControl& n) { n.SchedulePaint(); });
}

bool TForm::IsActive() const { return ThePage().windows.Active() == this; }

void TForm::Minimize() {
  ombrelix_dom_set_shown(NativeOf(*this).Id, 0, 0, 0);
  Withdraw(NativeOf(*this));
}

void TForm::SendNextDialogControl(bool backward) { SelectNext(!backward); }

// The Picture-in-Picture window is the browser's band above all others. A
// step out that the same event takes back (the About command) is no step
// at all: the window would need a new gesture of the user to come back.
void TForm::SetTopmost(bool topmost) {
  Page& page = ThePage();
  NativeControl& form = NativeOf(*this);
  // The browser keeps one such window: while a form floats, another put in
  // the band (a modal box) opens inside it (topmost.js), in front.
  if (page.topmostForm && page.topmostForm != &form &&
      ombrelix_dom_is_topmost(page.topmostForm->Id)) {
    return;
  }
  page.topmostForm = &form;
  if (topmost) {
    page.leaveTopmostPending = false;
    ombrelix_dom_enter_topmost(form.Id);
    return;
  }
  if (!ombrelix_dom_is_topmost(form.Id) || page.leaveTopmostPending) return;
  page.leaveTopmostPending = true;
  NativeControl* native = &form;
  Post([native] {
    Page& p = ThePage();
    if (!p.leaveTopmostPending || p.topmostForm != native) return;
    p.leaveTopmostPending = false;
    ombrelix_dom_leave_topmost(native->Id);
  });
}

bool TForm::Topmost() const {
  return ombrelix_dom_is_topmost(NativeOf(*this).Id) && !ThePage().leaveTopmostPending;
}

// "Painted before the program goes on": the page paints only between
// events, so start-up (the splash before the busy delay) waits for that
// paint; the module is built to suspend here and in its callers
// (ASYNCIFY_ONLY, app/web.cmake), nowhere else.
void TForm::Repaint() {
  SetVisible(true);
  Update();
  if (ThePage().startingUp) ombrelix_dom_wait_for_paint();
}

}  // namespace ombrelix

// Tab, Enter or Escape (page::DialogKey) in a window; answers 1 where the
// window took it.
OMBRELIX_WEB_EVENT int ombrelix_web_dialog_key(ombrelix::NativeControl* native, int key,
                                               int shift, int ctrlOrAlt) {
  int taken = 0;
  ombrelix::Report([&] {
    ombrelix::TForm* form = ombrelix::PageForm(native);
    if (!form) return;
    using ombrelix::DialogKey;
    namespace page = ombrelix::page;
    const DialogKey dialogKey = key == page::DialogKey::Tab     ? DialogKey::Tab
                                : key == page::DialogKey::Enter ? DialogKey::Enter
                                                                : DialogKey::Escape;
    taken = form->DialogKeyPressed(dialogKey, shift != 0, ctrlOrAlt != 0) ? 1 : 0;
  });
  return taken;
}

// The menu asked for at x, y on the page, or from the keyboard; answers 1
// where the window opened its menu.
OMBRELIX_WEB_EVENT int ombrelix_web_context_menu(ombrelix::NativeControl* native, int x, int y,
                                                 int fromKeyboard) {
  int opened = 0;
  ombrelix::Report([&] {
    ombrelix::TForm* form = ombrelix::PageForm(native);
    if (!form) return;
    std::optional<ombrelix::TPoint> at;
    if (fromKeyboard == 0) at = ombrelix::TPoint{x, y};
    opened = form->ContextMenuRequested(at) ? 1 : 0;
  });
  return opened;
}

// The focus went into a window; byUser: by the user, not by the program.
OMBRELIX_WEB_EVENT void ombrelix_web_window_activated(ombrelix::NativeControl* native,
                                                      int byUser) {
  ombrelix::Report([=] {
    ombrelix::WindowStack& windows = ombrelix::ThePage().windows;
    if (native && windows.Active() != ombrelix::PageForm(native)) {
      windows.Activate(*ombrelix::PageForm(native), byUser != 0);
    }
  });
}

// The caption's close button.
OMBRELIX_WEB_EVENT void ombrelix_web_close(ombrelix::NativeControl* native) {
  ombrelix::Report([=] {
    if (ombrelix::TForm* form = ombrelix::PageForm(native)) form->Close();
  });
}

// The Picture-in-Picture window closed, or the browser refused it: the
// form hears that it left the band.
OMBRELIX_WEB_EVENT void ombrelix_web_topmost_ended() {
  ombrelix::Report([] {
    ombrelix::Page& page = ombrelix::ThePage();
    if (page.topmostForm && !ombrelix_dom_is_topmost(page.topmostForm->Id)) {
      ombrelix::FormOf(*page.topmostForm).TopmostEnded();
    }
  });
}
