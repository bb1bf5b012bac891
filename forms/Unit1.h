// The calculator window: Amount and Tax Rate typed by the user, Tax and
// Total filled in from them.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace ombrelix {

class TForm1 : public TForm {
 public:
  TForm1();

  TLabel Label1;  // "Amount"
  TLabel Label2;  // "Tax Rate"
  TLabel Label3;  // "Tax"
  TLabel Label4;  // "Total"
  TLabel Label5;  // "%"
  TEdit Edit1;    // Amount
  TEdit Edit2;    // Tax Rate
  TEdit Edit3;    // Tax
  TEdit Edit4;    // Total
  TMenuItem StayonTop1;      // "Stay-on-Top"
  TMenuItem Calendar1;       // "Calendar"
  TMenuItem About1;          // "About Ombrelix"
  TMenuItem ViewReadmetxt1;  // "View Readme.txt"
  TPopupMenu PopupMenu1;     // the window's context menu, of the four items

  void Edit1Exit();
  void Edit2Change();
  // Both input fields: Enter moves on to the next field instead of beeping.
  void Edit1KeyPress(char& key);
  void FormClose(TCloseAction& action);
  // Checked exactly while the window is in the topmost band.
  void StayonTop1Click();
  void Calendar1Click();
  void About1Click();
  void ViewReadmetxt1Click();

 private:
  void ShowTaxAndTotal();
};

// The main window, owned by the application.
extern TForm1* Form1;

}  // namespace ombrelix
