// The splash window: shown, borderless, while start-up builds the windows.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ombrelix {

class TSplashForm : public TForm {
 public:
  TSplashForm();

  TBevel Bevel1;
  TBevel Bevel2;
  TImage ProgramIcon;
  TLabel ProductName;
  TLabel CreditLabel;
};

// Exists only during start-up.
extern TSplashForm* SplashForm;

}  // namespace ombrelix
