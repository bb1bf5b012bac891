// The form: focus and tab order, dialog keys, activation, showing and
// hiding, closing and the modal loop.
//
// A focus move runs in one place, ControlFocused: the previous control's
// exit first; if that fails (the error box has been shown) the move stops
// there, the new control has the focus and nothing selected, not even what
// an earlier entry selected; otherwise
// the new control's entry, which selects an edit's text unless the focus
// came by a click or went back after a deactivation.
#include "platform/ui/form.h"

#include <vector>

#include "core/error.h"
#include "platform/portable/backend.h"
#include "platform/ui/application.h"

namespace ombrelix {

namespace {

void AppendInTabOrder(const TWinControl& parent, std::vector<TWinControl*>& list) {
  for (TWinControl* child : parent.Children()) {
    list.push_back(child);
    AppendInTabOrder(*child, list);
  }
}

}  // namespace

// The forms the program makes hidden beside its main form wait for their
// first showing, their own windows and their controls': the start-up then
// makes the main form's windows only.
TForm::TForm(const TFormSettings& settings)
    : TWinControl(nullptr, settings.Color, settings.Font, false, -1),
      windowsWait_(Application.MainForm() && !Application.CreatingMainForm()),
      dialog_(settings.BorderStyle == bsDialog) {
  CreateNative(settings);
}

// A control reached while the windows are being made (a message of one
// made) answers without its window, as before it was made. Should one
// fail, the rest wait again.
void NativeSlot::MakeWaitingWindows(TForm& form) {
  form.windowsWait_ = false;
  TWinControl* next = form.firstWaiting_;
  TWinControl* const last = form.lastWaiting_;
  form.firstWaiting_ = form.lastWaiting_ = nullptr;
  try {
    while (TWinControl* control = next) {
      NativeSlot& slot = control->native_;
      next = slot.nextWaiting_;
      slot.waitingFor_ = nullptr;
      slot.nextWaiting_ = nullptr;
      slot.make_(*control, slot.settings_, WindowStep::MakeFromCopy);
    }
  } catch (...) {
    if (next) {
      form.firstWaiting_ = next;
      form.lastWaiting_ = last;
    }
    throw;
  }
}

bool NativeSlot::WindowWaits(const TWinControl& control) {
  const TForm* form = control.ParentForm();
  return form && form->windowsWait_;
}

void NativeSlot::CreateLater(TWinControl& control, void* settings, MakeWindow make) {
  TForm& form = *control.ParentForm();
  NativeSlot& slot = control.native_;
  slot.waitingFor_ = &form;
  slot.settings_ = settings;
  slot.make_ = make;
  if (form.lastWaiting_) {
    form.lastWaiting_->native_.nextWaiting_ = &control;
  } else {
    form.firstWaiting_ = &control;
  }
  form.lastWaiting_ = &control;
}

void NativeSlot::Forget(TWinControl& control) {
  NativeSlot& slot = control.native_;
  TForm& form = *slot.waitingFor_;
  TWinControl* previous = nullptr;
  for (TWinControl* c = form.firstWaiting_; c; previous = c, c = c->native_.nextWaiting_) {
    if (c != &control) continue;
    (previous ? previous->native_.nextWaiting_ : form.firstWaiting_) = slot.nextWaiting_;
    if (form.lastWaiting_ == &control) form.lastWaiting_ = previous;
    break;
  }
  slot.waitingFor_ = nullptr;
  slot.make_(control, slot.settings_, WindowStep::DropCopy);
}

TForm::~TForm() {
  tearingDown_ = true;
  if constexpr (!native::kHasNestedLoop) {
    if (modal_) ForgetModalForm(*this);
  }
  Application.FormHidden(*this);
}

std::string TForm::Caption() const {
  return NativeText();
}

void TForm::SetCaption(const std::string& caption) {
  SetNativeText(caption);
}

TAccessible TForm::Describe() const {
  return {dialog_ ? AccessibleRole::Dialog : AccessibleRole::Frame, Caption()};
}

void TForm::Close() {
  if (modal_) {
    // The modal loop asks OnClose.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  TCloseAction action = caHide;
  if (OnClose) OnClose(action);
  switch (action) {
    case caNone:
      return;
    case caMinimize:
      Minimize();
      return;
    case caHide:
    case caFree:
      if (this == Application.MainForm()) {
        Application.Terminate();
        return;
      }
      Hide();
      if (action == caFree) Application.Release(*this);
      return;
  }
}

bool TForm::ModalEnded() {
  if (modalResult_ != mrNone) {
    TCloseAction action = caHide;
    if (OnClose) Application.Guard([&] { OnClose(action); });
    if constexpr (!native::kHasNestedLoop) freeOnModalEnd_ = action == caFree;
    if (action != caNone) return true;
    modalResult_ = mrNone;
  }
  if (!Visible()) {
    modalResult_ = mrCancel;
    return true;
  }
  return false;
}

void TForm::Show() {
  if (windowsWait_) NativeSlot::MakeWaitingWindows(*this);
  if (!Visible()) enterOnActivate_ = true;
  native::ShowActive(NativeOf(*this));
}

void TForm::Hide() {
  if (!Visible()) return;
  const bool wasActive = IsActive();
  SetVisible(false);
  enterOnActivate_ = false;
  Application.FormHidden(*this);
  // The system would pass the activation to whatever window is next, maybe
  // another program's; the program's main form takes it back.
  TForm* main = Application.MainForm();
  if (wasActive && main && main != this && main->Visible() && main->Enabled()) {
    native::Activate(NativeOf(*main));
  }
}

TModalResult TForm::ShowModal() {
  if (modal_ || Visible()) throw Error("Cannot make a visible window modal");
  // Behind a floating form of the program, with the others disabled, the
  // box could be neither seen nor closed.
  Application.KeepFocusedPlace();
  floatsWhileModal_ = Application.AnyFormTopmost() && !Topmost();
  if (floatsWhileModal_) SetTopmost(true);
  modalState_ = native::BeginModal(NativeOf(*this));
  modal_ = true;
  modalResult_ = mrNone;
  Show();
  if constexpr (!native::kHasNestedLoop) {
    WaitForModalEnd(*this);
    return mrNone;
  }
  while (!ModalEnded()) {
    if (Application.Terminated() || !native::WaitAndDispatchEvents()) {
      // The program is ending: the outer loop ends too.
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    }
  }
  EndModal();
  return modalResult_;
}


void TForm::EndModal() {
  // The input comes back before the modal form goes, so that the activation
  // returns to the window that had it.
  native::EndInputBlock(*modalState_);
  modal_ = false;
  Hide();
  NativeModal* state = modalState_;
  modalState_ = nullptr;
  native::EndModal(state);
  if (floatsWhileModal_) SetTopmost(false);
  floatsWhileModal_ = false;
  // Where nothing may block, the call that showed it has long returned: it
  // is destroyed once the event that ended it is done.
  if constexpr (!native::kHasNestedLoop) {
    if (freeOnModalEnd_) Application.Release(*this);
    freeOnModalEnd_ = false;
  }
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
}

void TForm::SetActiveControl(TWinControl* control) {
  // A form whose windows wait was never shown, so it is not active.
  if (control && !windowsWait_ && IsActive()) {
    control->SetFocus();
    return;
  }
  focused_ = control;
}

std::vector<TWinControl*> TForm::TabOrderList() {
  std::vector<TWinControl*> list;
  AppendInTabOrder(*this, list);
  return list;
}

void TForm::SelectNext(bool forward) {
  const std::vector<TWinControl*> list = TabOrderList();
  const int count = static_cast<int>(list.size());
  if (count == 0) return;
  int start = forward ? -1 : count;
  for (int i = 0; i < count; ++i) {
    if (list[static_cast<size_t>(i)] == focused_) start = i;
  }
  for (int step = 1; step <= count; ++step) {
    const int index = ((start + (forward ? step : -step)) % count + count) % count;
    TWinControl* candidate = list[static_cast<size_t>(index)];
    if (candidate->TabStop() && candidate->CanFocus()) {
      candidate->SetFocus();
      return;
    }
  }
}

TWinControl* TForm::FindButton(bool defaultButton) {
  for (TWinControl* control : TabOrderList()) {
    if (!control->IsButton() || !control->CanFocus()) continue;
    if (defaultButton ? control->IsDefault() : control->IsCancel()) return control;
  }
  return nullptr;
}

bool TForm::HandleDialogKey(DialogKey key, bool shift) {
  if (focused_ && focused_->Focused() && focused_->WantsKey(key)) return false;
  switch (key) {
    case DialogKey::Tab:
      SelectNext(!shift);
      return true;
    case DialogKey::Enter: {
      TWinControl* button = focused_ && focused_->IsButton() ? focused_ : FindButton(true);
      if (!button) return false;
      button->Click();
      return true;
    }
    case DialogKey::Escape: {
      TWinControl* button = FindButton(false);
      if (!button) return false;
      button->Click();
      return true;
    }
  }
  return false;
}

bool TForm::DialogKeyPressed(DialogKey key, bool shift, bool ctrlOrAlt) {
  if (ctrlOrAlt || tearingDown_) return false;
  bool used = true;
  Application.Guard([&] { used = HandleDialogKey(key, shift); });
  return used;
}

bool TForm::ContextMenuRequested(std::optional<TPoint> screenPoint) {
  if (!PopupMenu) return false;
  TPoint at;
  if (screenPoint) {
    at = *screenPoint;
  } else {
    // From the keyboard: at the focused control, or the form's corner.
    const TWinControl& anchor = focused_ && focused_->Focused() ? *focused_ : *this;
    at = native::MenuAnchorOf(NativeOf(anchor));
  }
  PopupMenu->Popup(at.X, at.Y);
  return true;
}

std::string TForm::TopmostUnavailable() const {
  return native::TopmostUnavailable();
}

void TForm::TopmostEnded() {
  if (!tearingDown_ && OnTopmostEnded) Application.Guard(OnTopmostEnded);
}

void TForm::ControlFocused(TWinControl& control, bool byClick) {
  if (tearingDown_ || &control == focused_) return;
  TWinControl* previous = focused_;
  focused_ = &control;
  if (previous && !Application.Guard([previous] { previous->DoExit(); })) {
    control.EntryCutShort();
    return;
  }
  const bool keyboardEntry = !byClick && !restoringFocus_;
  Application.Guard([&control, keyboardEntry] { control.DoEnter(keyboardEntry); });
}

void TForm::ControlDestroyed(TWinControl& control) {
  // Controls go only with their form.
  tearingDown_ = true;
  if (focused_ == &control) focused_ = nullptr;
}

void TForm::EnterOnShow() {
  enterOnActivate_ = false;
  TWinControl* target = focused_ && focused_->CanFocus() ? focused_ : nullptr;
  if (!target) {
    for (TWinControl* control : TabOrderList()) {
      if (control->TabStop() && control->CanFocus()) {
        target = control;
        break;
      }
    }
  }
  if (!target) {
    SetFocus();
    return;
  }
  // The window opening is an entry of its own, even into the control that
  // had the focus when the form was last shown.
  focused_ = nullptr;
  if (target->Focused()) {
    ControlFocused(*target, false);
  } else {
    target->SetFocus();
  }
}

void TForm::RestoreFocus() {
  restoringFocus_ = true;
  focused_->SetFocus();
  restoringFocus_ = false;
  if (focused_ && focused_->Focused()) focused_->RestorePlace();
}

void TForm::Activated(bool fromOwnWindow) {
  const bool opening = enterOnActivate_;
  // Coming back from another program is no activation for OnActivate.
  const bool due = Application.FormActivated(*this, fromOwnWindow);
  if (opening) {
    EnterOnShow();
  } else if (focused_ && focused_->CanFocus()) {
    RestoreFocus();
  } else {
    SetFocus();
  }
  if ((opening || due) && OnActivate) OnActivate();
}

void TForm::FocusReturned() {
  if (focused_ && focused_->CanFocus() && !tearingDown_) RestoreFocus();
}

}  // namespace ombrelix
