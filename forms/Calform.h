// The calendar window: one month as a grid, the month's name, the year and
// the selected date in three panels, spin buttons stepping by month and by
// year. Every activation from another window of the program jumps to today.
#pragma once

#include <string>

#include "platform/ui/bitbtn.h"
#include "platform/ui/calendar.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/spin_button.h"

namespace ombrelix {

class TCalendarForm : public TForm {
 public:
  TCalendarForm();

  TBevel Bevel1;
  TPanel Panel1;            // month name
  TSpinButton SpinButton1;  // month back (down) / forward (up)
  TPanel Panel2;            // year
  TSpinButton SpinButton2;  // year back (down) / forward (up)
  TCalendar Calendar1;
  TPanel Panel3;    // short date
  TBitBtn BitBtn1;  // closes the window

  // The last short date text shown in Panel3.
  std::string DateText;

  void FormActivate();
  void Calendar1Change();
  void SpinButton1DownClick();
  void SpinButton1UpClick();
  void SpinButton2DownClick();
  void SpinButton2UpClick();
  void BitBtn1Click();
};

// Owned by the application, created at start-up after the About box.
extern TCalendarForm* CalendarForm;

}  // namespace ombrelix
