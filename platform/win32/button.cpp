// The push button's Win32 half: the system's BUTTON control, subclassed to
// report its focus to the form; its click comes back as a reflected
// BN_CLICKED.
#include "platform/ui/button.h"

#include "platform/portable/backend.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

class ButtonWindow : public NativeControl {
 public:
  explicit ButtonWindow(TButton& button) : NativeControl(button), button_(button) {}

  void Create(const TButtonSettings& settings) {
    WindowCreation creation;
    creation.ClassName = "BUTTON";
    // The default button carries the heavier frame that shows Enter presses
    // it.
    creation.Style =
        WS_VISIBLE | WS_TABSTOP | (settings.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    creation.Text = settings.Caption;
    creation.Rect = ScaledRect(settings.Bounds);
    CreateFor(creation);
  }

  bool Reflect(WindowMessage& m) override {
    if (m.Id != WM_COMMAND || HIWORD(m.WParam) != BN_CLICKED) return false;
    button_.Clicked();
    m.Result = 0;
    return true;
  }

 private:
  TButton& button_;
};

}  // namespace

void TButton::CreateNative(const TButtonSettings& settings) {
  MakeNative<ButtonWindow>(*this, settings);
}

}  // namespace ombrelix
