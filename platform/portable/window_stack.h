// Which of the program's forms is active, which control has the focus, and
// which form the activation returns to when the active one leaves the
// screen: for a backend with no window manager to keep them (the browser's
// page, and the native tests' fake).
#pragma once

#include <vector>

namespace ombrelix {

class TForm;
class TWinControl;

class WindowStack {
 public:
  WindowStack() = default;
  WindowStack(const WindowStack&) = delete;
  WindowStack& operator=(const WindowStack&) = delete;
  virtual ~WindowStack() = default;

  TForm* Active() const { return active_; }
  TWinControl* Focus() const { return focus_; }

  // The form becomes the active window: the focus leaves where it was, and
  // the form hears of it as from the system's activation (Activated).
  void Activate(TForm& form, bool fromOwnWindow);
  // The focus arrived at the control (the form made active before).
  void SetFocus(TWinControl& control) { focus_ = &control; }
  // The form left the screen (hidden or minimized): the focus in it goes,
  // and if it was active, the window active before it that is still shown
  // and enabled takes the activation.
  void Withdraw(TForm& form);
  // The user turned to another program: none is active, no focus; Return
  // activates the form that was active then, if it is still shown.
  void Deactivate();
  void Return();
  // The focus leaves the control that has it (FocusLeaving), as when a box
  // of the system's takes it.
  void LeaveFocus();
  // The control is destroyed.
  void Forget(const TWinControl& control);
  // Back to nothing shown, nothing remembered.
  void Clear();

 protected:
  // The focus leaves the control that has it, which the backend may tell
  // its toolkit's way.
  virtual void FocusLeaving(TWinControl& control);

 private:
  TForm* active_ = nullptr;
  TForm* lastActive_ = nullptr;   // before the user turned to another program
  TWinControl* focus_ = nullptr;
  std::vector<TForm*> activated_;  // the forms active before, latest last
};

}  // namespace ombrelix
