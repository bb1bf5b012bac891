// The calculator window: Amount and Tax Rate typed by the user, Tax and
// Total filled in from them.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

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

  void Edit1Exit();
  void Edit2Change();
  // Both input fields: Enter moves on to the next field instead of beeping.
  void Edit1KeyPress(char& key);
  void FormClose(TCloseAction& action);

 private:
  void ShowTaxAndTotal();
};

// The main window, owned by the application.
extern TForm1* Form1;

}  // namespace ombrelix
