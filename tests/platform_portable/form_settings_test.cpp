// What each form's constructor sets, read back once over the fake: the
// texts, fonts, kinds, tab order and defaults that no backend changes. The
// backends' suites read the same tables from their real windows where only
// the window can tell (geometry on the screen, the toolkit's fonts and
// accessibility, what the system draws).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Fsplash.h"
#include "forms/Unit1.h"
#include "platform/portable/month_grid.h"
#include "platform/ui/clock.h"
#include "tests/platform_portable/form_fixture.h"
#include "tests/shared/about_cases.h"
#include "tests/shared/calculator_cases.h"
#include "tests/shared/calendar_cases.h"

namespace ombrelix {
namespace {

// One setting: where it is read, what the form holds, what it should hold,
// both printed as the framework prints them.
struct Setting {
  std::string where;
  std::string held;
  std::string expected;
};

// Both sides are compared as printed text, so the expected value is first converted to the type of
// the held one. Without the cast a held bool prints "true" while an expected 1 prints "1", and
// equal settings would differ. For Is("OK: margin", ok.Margin(), 2) both texts come out as "2".
template <typename T, typename U>
Setting Is(std::string where, const T& held, const U& expected) {
  return {std::move(where), testing::PrintToString(held),
          testing::PrintToString(static_cast<T>(expected))};
}

// EXPECT_EQ does not stop the test, so one run reports every setting that differs, each with its
// own place.
void ExpectAll(const std::vector<Setting>& settings) {
  for (const Setting& s : settings) EXPECT_EQ(s.held, s.expected) << s.where;
}

// Pins the local time for the forms built in a test's body, so that a calendar's "today" is the
// same date on each run.
class FormSettingsTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    // The time must be fixed before the body builds a TCalendarForm, because the new grid is
    // expected to show kCalendarToday without being told a date.
    SetLocalTimeSourceForTesting([] { return shared::kCalendarNow; });
  }
  void TearDown() override {
    // Takes the fixed time away again, so that it does not reach a later test. The forms are
    // locals of the test's body and are gone by now.
    SetLocalTimeSourceForTesting(nullptr);
    FormFixture::TearDown();
  }
};

TEST_F(FormSettingsTest, AboutBox) {
  // The box is built and never shown, so what is read below comes from construction alone.
  TAboutBox about;
  const TBitBtn& ok = about.OKButton;
  // Is prints the held value at the moment of the call, so the list keeps texts and not
  // references. A later change to the form would not alter an entry already made.
  std::vector<Setting> settings = {
      Is("caption", about.Caption(), std::string("About")),
      Is("created hidden", about.Visible(), false),
      Is("Version", about.Version.Caption(), std::string("Version 1.0")),
      Is("OK: caption", ok.Caption(), std::string("OK")),
      Is("OK: kind", ok.Kind(), bkOK),
      Is("OK: the default button", ok.IsDefault(), true),
      Is("OK: no cancel button", ok.IsCancel(), false),
      Is("OK: margin", ok.Margin(), 2),
      Is("OK: spacing", ok.Spacing(), -1),
      Is("OK: font", ok.Font().Name, std::string("MS Sans Serif")),
      Is("OK: bold", ok.Font().Bold, true),
      Is("OK: parent", ok.Parent(), static_cast<TWinControl*>(&about)),
      Is("the focus at the start", about.ActiveControl(), static_cast<TWinControl*>(&about.OKButton)),
      Is("Panel1: parent", about.Panel1.Parent(), static_cast<TWinControl*>(&about)),
  };
  // The parent is checked besides the caption because these labels belong on Panel1, not directly
  // on the form as the OK button does. Pointers print as addresses, so a wrong parent shows up as
  // two different addresses.
  for (const shared::FixedLabel& f : shared::AboutFixedLabels(about)) {
    settings.push_back(Is(f.caption + ": caption", f.label.Caption(), f.caption));
    settings.push_back(Is(f.caption + ": parent", f.label.Parent(),
                          static_cast<TWinControl*>(&about.Panel1)));
  }
  // The wording of these labels is left open; they only have to say something. The held value is
  // the result of empty(), so false is the wanted answer. A label without a text would fail under
  // the bare name ": has a text".
  for (const shared::PlacedLabel& p : shared::AboutPlacedLabels(about)) {
    settings.push_back(Is(p.label.Caption() + ": has a text", p.label.Caption().empty(), false));
    settings.push_back(Is(p.label.Caption() + ": parent", p.label.Parent(),
                          static_cast<TWinControl*>(&about.Panel1)));
  }
  ExpectAll(settings);
}

TEST_F(FormSettingsTest, CalendarWindow) {
  TCalendarForm calendar;
  // Show is not called here, and the three panels are read while still empty; once the window is
  // shown they carry the month, the year and the date.
  std::vector<Setting> settings = {
      Is("caption", calendar.Caption(), std::string("Ombrelix:  Calendar")),
      Is("created hidden", calendar.Visible(), false),
      Is("Calendar1: a tab stop", calendar.Calendar1.TabStop(), true),
      Is("SpinButton1: no tab stop", calendar.SpinButton1.TabStop(), false),
      Is("SpinButton2: no tab stop", calendar.SpinButton2.TabStop(), false),
      Is("Panel1: no tab stop", calendar.Panel1.TabStop(), false),
      Is("BitBtn1: caption", calendar.BitBtn1.Caption(), std::string("OK")),
      Is("BitBtn1: the default button", calendar.BitBtn1.IsDefault(), true),
      Is("BitBtn1: hint", calendar.BitBtn1.Hint(), std::string("Close Calendar")),
      Is("Panel1: starts empty", calendar.Panel1.Caption(), std::string()),
      Is("Panel2: starts empty", calendar.Panel2.Caption(), std::string()),
      Is("Panel3: starts empty", calendar.Panel3.Caption(), std::string()),
      Is("the week starts on Sunday", calendar.Calendar1.StartOfWeek(), 0),
      Is("the grid follows the clock", calendar.Calendar1.UseCurrentDate(), true),
      Is("a new grid shows today", calendar.Calendar1.SelectedDate(), shared::kCalendarToday),
      // The fake's grid has the two-pixel sunken edge a side of the real
      // ones; the cells follow the formula from what is left (313 x 116).
      Is("column width", calendar.Calendar1.Geometry().ColumnWidth, 43),
      Is("row height", calendar.Calendar1.Geometry().RowHeight, 15),
  };
  // The shared table holds each control's expected place in the tab order, so a control added to
  // the window needs a row there to be checked here.
  for (const shared::PlacedCase& c : shared::CalendarControls(calendar)) {
    settings.push_back(Is(std::string(c.name) + ": tab order", c.control.TabOrder(), c.tabOrder));
  }
  ExpectAll(settings);
}

TEST_F(FormSettingsTest, SplashWindow) {
  TSplashForm splash;
  std::vector<Setting> settings;
  for (const shared::InkedLabel& label : shared::SplashLabels(splash)) {
    // The copy gives the additions below a std::string to start from, and names the label in a
    // failure by the caption it should have, even when the held caption is wrong.
    const std::string where = label.caption;
    settings.push_back(Is(where + ": caption", label.label.Caption(), std::string(label.caption)));
    settings.push_back(Is(where + ": ink", label.label.Font().Color, label.ink));
  }
  ExpectAll(settings);
}

TEST_F(FormSettingsTest, CalculatorWindowAndItsMenu) {
  TForm1 form;
  std::vector<Setting> settings = {
      Is("caption", form.Caption(), std::string("Ombrelix")),
  };
  for (const shared::LabelCase& label : shared::CalculatorLabels(form)) {
    const std::string where = label.caption;
    settings.push_back(Is(where + ": caption", label.label.Caption(), std::string(label.caption)));
    settings.push_back(Is(where + ": font", label.label.Font().Name, std::string("Arial")));
    settings.push_back(Is(where + ": font height", label.label.Font().Height, label.fontHeight));
    settings.push_back(Is(where + ": bold", label.label.Font().Bold, true));
  }
  // One flag decides two settings in opposite ways: a field for input is a tab stop and can be
  // edited, while a field for results is read-only and passed over by Tab. With input false the
  // expected pair is TabStop false and ReadOnly true.
  for (const shared::FieldCase& field : shared::CalculatorFields(form)) {
    const std::string where = field.name;
    settings.push_back(Is(where + ": a tab stop", field.edit.TabStop(), field.input));
    settings.push_back(Is(where + ": read-only", field.edit.ReadOnly(), !field.input));
    settings.push_back(Is(where + ": background", field.edit.Color(), field.background));
    settings.push_back(Is(where + ": font", field.edit.Font().Name, std::string("Arial")));
    settings.push_back(Is(where + ": font height", field.edit.Font().Height, 12));
    settings.push_back(Is(where + ": bold", field.edit.Font().Bold, true));
  }
  const std::vector<TMenuItem*>& items = form.PopupMenu1.Items();
  std::vector<std::string> captions;
  // The captions are gathered in menu order while each item's state is checked, for the comparison
  // of the whole list after the loop.
  for (const TMenuItem* item : items) {
    captions.push_back(item->Caption);
    settings.push_back(Is(item->Caption + ": unchecked", item->Checked, false));
    settings.push_back(Is(item->Caption + ": enabled", item->Enabled, true));
  }
  // Comparing the whole list catches what checks per item cannot: an item that is missing, added
  // or in another place.
  settings.push_back(Is("the menu's items", captions, shared::kMenuCaptions));
  ExpectAll(settings);
}

}  // namespace
}  // namespace ombrelix
