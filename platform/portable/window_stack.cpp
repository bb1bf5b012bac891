/*
 * Tracks the active form, the focused control and earlier active forms through pointers it does
 * not own. Activate records the form it replaces, and Withdraw searches that record from the
 * latest back. Forget must run for a destroyed control, since later calls dereference these
 * pointers.
 */
#include "platform/portable/window_stack.h"

#include <algorithm>

#include "platform/ui/form.h"

namespace ombrelix {

namespace {

bool Inside(const TWinControl* control, const TWinControl& ancestor) {
  for (; control; control = control->Parent()) {
    if (control == &ancestor) return true;
  }
  return false;
}

}  // namespace

void WindowStack::FocusLeaving(TWinControl&) {}

void WindowStack::LeaveFocus() {
  TWinControl* left = focus_;
  // Cleared before the call, so FocusLeaving already finds no focus and a nested LeaveFocus does
  // nothing.
  focus_ = nullptr;
  if (left) FocusLeaving(*left);
}

void WindowStack::Activate(TForm& form, bool fromOwnWindow) {
  if (active_ == &form) return;
  if (active_) activated_.push_back(active_);
  active_ = &form;
  LeaveFocus();
  form.Activated(fromOwnWindow);
}

void WindowStack::Withdraw(TForm& form) {
  if (Inside(focus_, form)) LeaveFocus();
  if (active_ != &form) return;
  // With active_ null, Activate does not add the withdrawn form to activated_.
  active_ = nullptr;
  for (auto it = activated_.rbegin(); it != activated_.rend(); ++it) {
    if (*it != &form && (*it)->Visible() && (*it)->Enabled()) {
      Activate(**it, true);
      return;
    }
  }
}

void WindowStack::Deactivate() {
  // A second call with no form active keeps the one remembered.
  if (active_) lastActive_ = active_;
  active_ = nullptr;
  focus_ = nullptr;
}

void WindowStack::Return() {
  if (!active_ && lastActive_ && lastActive_->Visible()) Activate(*lastActive_, false);
}

void WindowStack::Forget(const TWinControl& control) {
  if (focus_ == &control) focus_ = nullptr;
  if (active_ == &control) active_ = nullptr;
  if (lastActive_ == &control) lastActive_ = nullptr;
  activated_.erase(std::remove(activated_.begin(), activated_.end(), &control), activated_.end());
}

void WindowStack::Clear() {
  active_ = nullptr;
  lastActive_ = nullptr;
  focus_ = nullptr;
  activated_.clear();
}

}  // namespace ombrelix
