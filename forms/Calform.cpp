#include "forms/Calform.h"

#include <optional>
#include <string>

#include "core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/clock.h"
#include "platform/ui/date.h"
#include "platform/ui/translate.h"

namespace ombrelix {

TCalendarForm* CalendarForm = nullptr;

namespace {

const TFont kDatePanelFont = MakeFont("Arial", 13, fsBold, clMaroon);

// The spin buttons are no tab stops: their descriptions tell the grid's
// keys that do what they do.
std::string KeysInGrid(const char* keys) {
  return TranslateWith("In the calendar: %s", Translate(keys));
}

}  // namespace

// The three date panels start with an empty caption, centred, on the
// panel's raised outer bevel and button-face background; the spin buttons
// and the grid are named for screen readers by what they show or step,
// the spin buttons' values the month and year they step.
TCalendarForm::TCalendarForm()
    : TForm({.Caption = Translate("Ombrelix:  Calendar"),
             .BorderStyle = bsSizeable,
             .BorderIcons = 0,  // no system menu, so no caption buttons at all
             .Left = 4,
             .Top = 133,
             .Width = 435,
             .Height = 317,
             .Color = clRed,
             .Font = MakeFont("System", 13, 0, clWindowText)}),
      Bevel1(*this, {.Bounds = {24, 18, 379, 255}, .Shape = bsFrame, .Style = bsRaised}),
      Panel1(*this, {.Bounds = {38, 30, 141, 41},
                     .BevelInner = bvLowered,
                     .Font = kDatePanelFont,
                     .TabOrder = 1}),
      SpinButton1(*this, {.Bounds = {178, 30, 20, 39},
                          .TabOrder = 3,
                          .AccessibleName = Translate("Month"),
                          .AccessibleDescription = KeysInGrid(kMonthStepKeys)}),
      Panel2(*this, {.Bounds = {226, 30, 141, 41},
                     .BevelInner = bvLowered,
                     .Font = kDatePanelFont,
                     .TabOrder = 2}),
      SpinButton2(*this, {.Bounds = {366, 30, 20, 39},
                          .TabOrder = 4,
                          .AccessibleName = Translate("Year"),
                          .AccessibleDescription = KeysInGrid(kYearStepKeys)}),
      Calendar1(*this, {.Bounds = {54, 92, 317, 120},
                        .Font = MakeFont("Arial", 13, fsBold, clBlack),
                        .StartOfWeek = 0,
                        .TabOrder = 0,
                        .AccessibleName = Translate("Calendar")}),
      Panel3(*this, {.Bounds = {54, 234, 99, 27},
                     .BevelInner = bvLowered,
                     .Font = kDatePanelFont,
                     .TabOrder = 6}),
      BitBtn1(*this, {.Bounds = {300, 234, 75, 25},
                      .Kind = bkOK,
                      .Style = bsNew,
                      .Hint = Translate("Close Calendar"),
                      .TabOrder = 5}) {
  OnActivate = [this] { FormActivate(); };
  Calendar1.OnChange = [this] { Calendar1Change(); };
  SpinButton1.OnDownClick = [this] { SpinButton1DownClick(); };
  SpinButton1.OnUpClick = [this] { SpinButton1UpClick(); };
  SpinButton2.OnDownClick = [this] { SpinButton2DownClick(); };
  SpinButton2.OnUpClick = [this] { SpinButton2UpClick(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
}

// A clock that gives no valid date leaves the grid's date as it was; the
// panels are refreshed either way.
void TCalendarForm::FormActivate() {
  std::optional<Date> today;
  try {
    today = Today();
  } catch (const Error&) {
  }
  if (today) Calendar1.SetSelectedDate(*today);
  Calendar1Change();
}

void TCalendarForm::Calendar1Change() {
  const RegionalSettings& regional = Regional();
  DateText = FormatShortDate(Calendar1.SelectedDate(), regional);
  const std::string& month = regional.MonthNames[static_cast<size_t>(Calendar1.Month() - 1)];
  const std::string year = std::to_string(Calendar1.Year());
  Panel1.SetCaption(month);
  Panel2.SetCaption(year);
  Panel3.SetCaption(DateText);
  SpinButton1.SetAccessibleValue(month);
  SpinButton2.SetAccessibleValue(year);
}

void TCalendarForm::SpinButton1DownClick() {
  Calendar1.StepMonthBack();
}

void TCalendarForm::SpinButton1UpClick() {
  Calendar1.StepMonthForward();
}

void TCalendarForm::SpinButton2DownClick() {
  Calendar1.StepYearBack();
}

void TCalendarForm::SpinButton2UpClick() {
  Calendar1.StepYearForward();
}

void TCalendarForm::BitBtn1Click() {
  Close();
}

}  // namespace ombrelix
