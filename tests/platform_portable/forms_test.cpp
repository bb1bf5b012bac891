// The forms' own rules, which need no backend, run once over the fake of
// the backend's primitives: what the calendar window does with the date
// and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/portable/readable_color.h"
#include "platform/ui/application.h"
#include "platform/ui/clock.h"
#include "tests/platform_portable/form_fixture.h"
#include "tests/platform_portable/headless.h"
#include "tests/platform_portable/recording_canvas.h"
#include "tests/shared/calendar_cases.h"

namespace ombrelix {
namespace {

class CalendarFormTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    SetLocalTimeSourceForTesting([] { return shared::kCalendarNow; });
    main_ = std::make_unique<TForm1>();
    calendar_ = std::make_unique<TCalendarForm>();
    main_->Show();
  }
  void TearDown() override {
    calendar_.reset();
    main_.reset();
    SetLocalTimeSourceForTesting(nullptr);
    FormFixture::TearDown();
  }

  void ExpectPanels(const char* month, const char* year, const char* date) const {
    EXPECT_EQ(calendar_->Panel1.Caption(), month);
    EXPECT_EQ(calendar_->Panel2.Caption(), year);
    EXPECT_EQ(calendar_->Panel3.Caption(), date);
    EXPECT_EQ(calendar_->DateText, date);
  }
  Date Selected() const { return calendar_->Calendar1.SelectedDate(); }

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TCalendarForm> calendar_;
};

TEST_F(CalendarFormTest, AClockWithoutAValidDateKeepsTheGridsDate) {
  calendar_->Calendar1.SetSelectedDate(Date{2001, 3, 3});
  SetLocalTimeSourceForTesting([] { return LocalTime{2001, 2, 30, 0, 0, 0, 0}; });
  calendar_->Show();
  EXPECT_TRUE(headless::ErrorBoxes().empty());
  ExpectPanels("March", "2001", "3/3/2001");
}

TEST_F(CalendarFormTest, SettersIgnoreValuesThatGiveNoDate) {
  int changes = 0;
  calendar_->Calendar1.OnChange = [&] { ++changes; };
  calendar_->Calendar1.SetSelectedDate(Date{1996, 1, 31});
  EXPECT_EQ(changes, 1);
  struct Ignored {
    std::function<void(TCalendar&)> set;
    const char* what;
  };
  const Ignored ignored[] = {
      {[](TCalendar& c) { c.SetMonth(2); }, "month without the 31st"},
      {[](TCalendar& c) { c.SetMonth(13); }, "month 13"},
      {[](TCalendar& c) { c.SetMonth(0); }, "month 0"},
      {[](TCalendar& c) { c.SetDay(32); }, "day 32"},
      {[](TCalendar& c) { c.SetDay(0); }, "day 0"},
      {[](TCalendar& c) { c.SetYear(0); }, "year 0"},
      {[](TCalendar& c) { c.SetYear(10000); }, "year 10000"},
  };
  for (const Ignored& i : ignored) {
    i.set(calendar_->Calendar1);
    EXPECT_EQ(Selected(), (Date{1996, 1, 31})) << i.what;
  }
  EXPECT_EQ(changes, 1) << "nothing ignored fires OnChange";
  calendar_->Calendar1.SetYear(2004);
  calendar_->Calendar1.SetMonth(3);
  calendar_->Calendar1.SetDay(1);
  EXPECT_EQ(Selected(), (Date{2004, 3, 1}));
  EXPECT_EQ(changes, 4);
  EXPECT_THROW(calendar_->Calendar1.SetSelectedDate(Date{1997, 2, 29}), Error);
  EXPECT_EQ(Selected(), (Date{2004, 3, 1}));
}


// The grid's step chords walk the spin buttons' steps: the same dates, the
// same panels, and the spin buttons' values (what screen readers say of
// them) follow the month and year as words.
TEST_F(CalendarFormTest, TheGridsStepChordsDoWhatTheSpinButtonsDo) {
  calendar_->Show();
  calendar_->Calendar1.SetSelectedDate(shared::kSpinStart);
  EXPECT_EQ(calendar_->SpinButton1.AccessibleValue(), "January");
  EXPECT_EQ(calendar_->SpinButton2.AccessibleValue(), "1996");
  for (const shared::SpinStep& step : shared::CalendarSpinSteps(*calendar_)) {
    const shared::StepChord chord = shared::ChordOf(*calendar_, step.spin, step.half);
    SCOPED_TRACE(testing::Message() << step.month << " " << step.year);
    calendar_->Calendar1.KeyDown(GridKeyWith(chord.key, true, chord.control, false));
    EXPECT_EQ(Selected(), step.after);
    EXPECT_EQ(calendar_->Panel1.Caption(), step.month);
    EXPECT_EQ(calendar_->Panel2.Caption(), step.year);
    EXPECT_EQ(calendar_->SpinButton1.AccessibleValue(), step.month);
    EXPECT_EQ(calendar_->SpinButton2.AccessibleValue(), step.year);
  }
  EXPECT_TRUE(headless::ErrorBoxes().empty());
  // Both spin buttons tell the chords that stand in for them.
  EXPECT_EQ(calendar_->SpinButton1.Describe().Description,
            "In the calendar: Shift+Page Up, Shift+Page Down");
  EXPECT_EQ(calendar_->SpinButton2.Describe().Description,
            "In the calendar: Ctrl+Shift+Page Up, Ctrl+Shift+Page Down");
}

// Guards against a chord past the grid's range failing otherwise than the
// spin button does: the same error box, the date and panels unchanged; a
// year back from year 1 does nothing.
TEST_F(CalendarFormTest, StepChordsPastTheRangeGiveTheSpinButtonsError) {
  calendar_->Show();
  for (const shared::RangeEnd& end : shared::CalendarRangeEnds(*calendar_)) {
    SCOPED_TRACE(end.what);
    headless::Reset();
    calendar_->Calendar1.SetSelectedDate(end.start);
    const std::string month = calendar_->Panel1.Caption();
    const shared::StepChord chord = shared::ChordOf(*calendar_, end.spin, end.half);
    // The backend's catch around each event.
    Application.Guard([&] {
      calendar_->Calendar1.KeyDown(GridKeyWith(chord.key, true, chord.control, false));
    });
    EXPECT_EQ(headless::ErrorBoxes(), std::vector<std::string>{"Invalid argument to date encode."});
    EXPECT_EQ(Selected(), end.start);
    EXPECT_EQ(calendar_->Panel1.Caption(), month);
  }
  headless::Reset();
  calendar_->Calendar1.SetSelectedDate(Date{1, 3, 5});
  Application.Guard([&] {
    calendar_->Calendar1.KeyDown(GridKeyWith(GridKey::PageUp, true, true, false));
  });
  EXPECT_TRUE(headless::ErrorBoxes().empty());
  EXPECT_EQ(Selected(), (Date{1, 3, 5}));
}

// Every text a window's controls draw, with the colour under its middle:
// the last fill there before it, else the control's own background.
struct ShownText {
  std::string Text;
  TColor Color;
  TColor Background;
};

void CollectTexts(TWinControl& control, std::vector<ShownText>& texts) {
  RecordingCanvas canvas;
  control.PaintClient(canvas);
  for (std::size_t i = 0; i < canvas.ops.size(); ++i) {
    const DrawOp& text = canvas.ops[i];
    if (text.kind != DrawOp::Text || text.text.empty()) continue;
    const int x = (text.rect.Left + text.rect.Right) / 2;
    const int y = (text.rect.Top + text.rect.Bottom) / 2;
    TColor background = control.Color();
    for (std::size_t j = 0; j < i; ++j) {
      const DrawOp& fill = canvas.ops[j];
      if (fill.kind == DrawOp::Fill && x >= fill.rect.Left && x < fill.rect.Right &&
          y >= fill.rect.Top && y < fill.rect.Bottom) {
        background = fill.color;
      }
    }
    texts.push_back({text.text, text.color, background});
  }
  for (TWinControl* child : control.Children()) CollectTexts(*child, texts);
}

Rgb Shown(TColor color) {
  const std::optional<int> index = SystemColorIndex(color);
  return index ? headless::SystemColors(*index) : RgbOf(color);
}

// Guards against the calendar (maroon on near-black panels, black day
// numbers on a dark grey grid) going unreadable under a dark desktop
// palette where a fixed text colour meets a system colour, and against the
// designed colours changing on the default one. Fixed on fixed (white on
// the red calculator, on the silver About box) and the desktop's own pairs
// stay as they are.
TEST_F(CalendarFormTest, EveryTextReadsOnADarkDesktopAndIsAsDesignedOnTheDefault) {
  calendar_->Show();
  TAboutBox about;
  const std::vector<TForm*> windows = {main_.get(), calendar_.get(), &about};
  for (const bool dark : {false, true}) {
    headless::UseDarkDesktop(dark);
    for (TForm* window : windows) {
      std::vector<ShownText> texts;
      CollectTexts(*window, texts);
      EXPECT_FALSE(texts.empty()) << window->Caption();
      for (const ShownText& text : texts) {
        const double contrast = ContrastRatio(Shown(text.Color), Shown(text.Background));
        SCOPED_TRACE(window->Caption() + ": \"" + text.Text + "\", contrast " +
                     std::to_string(contrast) + (dark ? ", dark" : ", default"));
        const bool fixedOnSystem =
            !SystemColorIndex(text.Color) && SystemColorIndex(text.Background);
        if (dark && fixedOnSystem) {
          EXPECT_GE(contrast, kReadableContrast);
        } else if (!SystemColorIndex(text.Color)) {
          // As designed: one of the fixed colours the windows are made of.
          const TColor designed[] = {clBlack, clMaroon, clWhite, clGray};
          EXPECT_NE(std::find(std::begin(designed), std::end(designed), text.Color),
                    std::end(designed));
        }
      }
    }
  }
}

using MainFormTest = CalendarFormTest;

// The browser's backend found the Stay-on-Top item by its caption, which
// another language changes; the form keeps its own item's mark and state.
TEST_F(MainFormTest, TheStayOnTopMarkFollowsTheSystemAndTheItemSaysWhyItIsMissing) {
  headless::ChooseInNextMenu(0);
  ASSERT_TRUE(main_->ContextMenuRequested(TPoint{10, 10}));
  ASSERT_TRUE(main_->StayonTop1.Checked);
  ASSERT_TRUE(main_->Topmost());
  EXPECT_TRUE(headless::MenusOpened().back().Available[0]);
  // The user closed the floating window.
  headless::EndTopmost(*main_);
  EXPECT_FALSE(main_->StayonTop1.Checked);
  EXPECT_FALSE(main_->Topmost());
  // Chosen again, it floats again.
  headless::ChooseInNextMenu(0);
  main_->ContextMenuRequested(TPoint{10, 10});
  EXPECT_TRUE(main_->StayonTop1.Checked);
  EXPECT_TRUE(main_->Topmost());

  headless::RefuseTopmost("No window can stay above the others here");
  TForm1 refused;
  EXPECT_EQ(refused.StayonTop1.Unavailable, "No window can stay above the others here");
  refused.Show();
  refused.ContextMenuRequested(TPoint{10, 10});
  EXPECT_EQ(headless::MenusOpened().back().Available,
            (std::vector<bool>{false, true, true, true}));
}

TEST(ReadableColorTest, ContrastAndTheDarkBackgroundsOnly) {
  EXPECT_NEAR(ContrastRatio(Rgb{0, 0, 0}, Rgb{255, 255, 255}), 21.0, 1e-3);
  EXPECT_NEAR(ContrastRatio(Rgb{128, 0, 0}, Rgb{192, 192, 192}), 6.02, 0.01);
  struct Case {
    const char* what;
    Rgb text, background, shown;
  };
  const Case cases[] = {
      {"maroon on the default button face: as designed", {128, 0, 0}, {192, 192, 192}, {128, 0, 0}},
      {"white on silver, below 4.5 but light: as designed", {255, 255, 255}, {192, 192, 192},
       {255, 255, 255}},
      {"maroon on a dark button face: lightened", {128, 0, 0}, {53, 53, 53}, {207, 159, 159}},
      {"black on a dark grid: lightened", {0, 0, 0}, {42, 42, 42}, {159, 159, 159}},
      {"white on a dark grid reads already", {255, 255, 255}, {42, 42, 42}, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    const Rgb shown = ReadableOn(c.text, c.background);
    EXPECT_EQ(shown, c.shown) << c.what << ": " << shown.Red << "," << shown.Green << ","
                              << shown.Blue;
    if (!(shown == c.text)) {
      EXPECT_GE(ContrastRatio(shown, c.background), kReadableContrast) << c.what;
    }
  }
}

}  // namespace
}  // namespace ombrelix
