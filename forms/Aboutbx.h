// The About box: the product's name, its version and the maker's credits.
// Only ever shown modally; OK, Enter or the close box end it.
#pragma once

#include "platform/ui/bitbtn.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"

namespace ombrelix {

class TAboutBox : public TForm {
 public:
  TAboutBox();

  TPanel Panel1;
  TImage ProgramIcon;
  TLabel ProductName;
  TLabel Label1;  // "for 32-bit Windows"
  TLabel Version;
  // The credits: two notices of the maker, then its name and address.
  TLabel Label2;
  TLabel Label3;
  TLabel Label4;
  TLabel Label5;
  TBitBtn OKButton;
};

// Owned by the application, created at start-up after the main window.
extern TAboutBox* AboutBox;

}  // namespace ombrelix
