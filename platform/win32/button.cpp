// The push button: the system's BUTTON control, subclassed to report its
// focus to the form; its click comes back as a reflected BN_CLICKED.
#include "platform/ui/button.h"

#include "platform/ui/form.h"
#include "platform/win32/window.h"

namespace ombrelix {

TButton::TButton(TWinControl& parent, const TButtonSettings& settings)
    : TWinControl(&parent, clBtnFace, settings.Font, true, settings.TabOrder),
      default_(settings.Default),
      cancel_(settings.Cancel),
      modalResult_(settings.ModalResult) {
  WindowCreation creation;
  creation.ClassName = "BUTTON";
  // The default button carries the heavier frame that shows Enter presses it.
  creation.Style = WS_VISIBLE | WS_TABSTOP | (settings.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  creation.Text = settings.Caption;
  creation.Rect = ScaledRect(settings.Bounds);
  CreateHandle(creation);
}

TButton::~TButton() = default;

void TButton::Click() {
  if (OnClick) OnClick();
  if (modalResult_ == mrNone) return;
  if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
}

bool TButton::Reflect(WindowMessage& m) {
  if (m.Id != WM_COMMAND || HIWORD(m.WParam) != BN_CLICKED) return false;
  TForm* form = ParentForm();
  if (form && !form->TearingDown()) Click();
  m.Result = 0;
  return true;
}

}  // namespace ombrelix
