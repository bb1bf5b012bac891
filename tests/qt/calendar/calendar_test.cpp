// The calendar window on the Qt backend, created for real and driven with
// real clicks and keys through its window: its settings, the panels after
// each activation, the spin buttons' steps and auto-repeat, the error box
// at the ends of the range, the grid's keys and clicks, closing by OK and
// Enter, its painting and its hint.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <map>

#include <functional>
#include <string>
#include <vector>

#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/portable/month_grid.h"
#include "platform/portable/readable_color.h"
#include "platform/portable/spin_repeat.h"
#include "platform/ui/application.h"
#include "platform/ui/clock.h"
#include "tests/qt/support/qttest.h"
#include "tests/shared/calendar_cases.h"

namespace ombrelix {
namespace {

using qttest::PollUntil;
using qttest::PressKey;
using qttest::WidgetOf;
using shared::FixClock;
using shared::MonthsBetween;

QRect ToQRect(const TBounds& b) {
  return QRect(b.Left, b.Top, b.Width, b.Height);
}

Qt::Key QtKeyOf(GridKey key) {
  switch (key) {
    case GridKey::Left:
      return Qt::Key_Left;
    case GridKey::Right:
      return Qt::Key_Right;
    case GridKey::Up:
      return Qt::Key_Up;
    case GridKey::Down:
      return Qt::Key_Down;
    case GridKey::Home:
      return Qt::Key_Home;
    case GridKey::End:
      return Qt::Key_End;
    case GridKey::PageUp:
      return Qt::Key_PageUp;
    case GridKey::PageDown:
      return Qt::Key_PageDown;
    default:
      break;
  }
  return Qt::Key_unknown;
}

// The middle of a spin button's upper or lower half.
QPoint HalfPoint(const TSpinButton& spin, SpinHalf half) {
  const QWidget* widget = WidgetOf(spin);
  const int quarter = widget->height() / 4;
  return QPoint(widget->width() / 2, half == SpinHalf::Up ? quarter : widget->height() - quarter);
}

// Another program's window takes the activation: a window that is no
// form stands in for it, and the program hears what the platform tells it
// when the focus leaves all of its windows.
bool LeaveForAnotherProgram(QWidget& otherProgram) {
  otherProgram.resize(50, 50);
  otherProgram.show();
  if (!qttest::Activate(&otherProgram)) return false;
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(qApp, &deactivate);
  return true;
}

class CalendarTest : public ::testing::Test {
 protected:
  // As start-up makes them: the calculator is the main window, which takes
  // the activation back when the calendar closes.
  void SetUp() override {
    FixClock(shared::kCalendarNow);
    main_ = &Application.CreateForm(Form1);
    calendar_ = &Application.CreateForm(CalendarForm);
    main_->Show();
    ASSERT_TRUE(PollUntil([this] { return Main()->isActiveWindow(); }));
  }

  void TearDown() override {
    Application.DestroyForms();
    Form1 = nullptr;
    CalendarForm = nullptr;
    SetLocalTimeSourceForTesting(nullptr);
    qttest::Settle();
  }

  void ShowCalendar() {
    calendar_->Show();
    ASSERT_TRUE(PollUntil([this] { return Window()->isActiveWindow(); }, 3000));
  }

  QWidget* Main() const { return WidgetOf(*main_); }
  QWidget* Window() const { return WidgetOf(*calendar_); }
  QWidget* Grid() const { return WidgetOf(calendar_->Calendar1); }
  Date Selected() const { return calendar_->Calendar1.SelectedDate(); }

  void ExpectPanels(const char* month, const char* year, const char* date) const {
    EXPECT_EQ(calendar_->Panel1.Caption(), month);
    EXPECT_EQ(calendar_->Panel2.Caption(), year);
    EXPECT_EQ(calendar_->Panel3.Caption(), date);
    EXPECT_EQ(calendar_->DateText, date);
    // Screen readers read the panels by their captions.
    EXPECT_EQ(WidgetOf(calendar_->Panel3)->accessibleName().toStdString(), date);
  }

  void Click(const TSpinButton& spin, SpinHalf half) {
    qttest::ClickAt(WidgetOf(spin), HalfPoint(spin, half));
  }

  // The grid's client area lies inside its two-pixel sunken edge.
  void ClickDayCell(GridCell cell) {
    const GridRect r = calendar_->Calendar1.Geometry().CellRect(cell);
    qttest::ClickAt(Grid(), QPoint(2 + (r.Left + r.Right) / 2, 2 + (r.Top + r.Bottom) / 2));
  }

  TForm1* main_ = nullptr;
  TCalendarForm* calendar_ = nullptr;
};

TEST_F(CalendarTest, WindowSettingsAndControlsReadBack) {
  EXPECT_FALSE(Window()->isVisible()) << "created hidden";
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Ombrelix:  Calendar");
  EXPECT_EQ(Window()->pos(), QPoint(4, 133));
  // The client area the Windows frame leaves of 435 x 317.
  EXPECT_EQ(Window()->size(), QSize(427, 290));
  EXPECT_NE(Window()->minimumSize(), Window()->maximumSize()) << "a resizable frame";
  const Qt::WindowFlags flags = Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
      << "no caption buttons at all";

  for (const shared::PlacedCase& c : shared::CalendarControls(*calendar_)) {
    EXPECT_EQ(WidgetOf(c.control)->geometry(), ToQRect(c.bounds)) << c.name;
  }
  EXPECT_EQ(WidgetOf(calendar_->SpinButton1)->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(WidgetOf(calendar_->SpinButton2)->focusPolicy(), Qt::NoFocus);
  // The button's text, which screen readers read, is its caption.
  EXPECT_EQ(qobject_cast<QAbstractButton*>(WidgetOf(calendar_->BitBtn1))->text().toStdString(),
            "OK");
  EXPECT_EQ(WidgetOf(calendar_->BitBtn1)->toolTip().toStdString(), "Close Calendar");

  // The sunken edge takes two pixels a side (the cells' formula from what
  // it leaves is the layer's, tested over the fake).
  const TRect client = calendar_->Calendar1.ClientRect();
  EXPECT_EQ(client.Width(), 317 - 4);
  EXPECT_EQ(client.Height(), 120 - 4);
}

TEST_F(CalendarTest, EveryActivationFromTheProgramJumpsToToday) {
  ShowCalendar();
  ExpectPanels("June", "1996", "6/19/1996");
  EXPECT_EQ(QApplication::focusWidget(), Grid());

  Click(calendar_->SpinButton1, SpinHalf::Up);
  ExpectPanels("July", "1996", "7/19/1996");
  EXPECT_EQ(QApplication::focusWidget(), Grid()) << "the spin button takes no focus";

  // To the main window and back: today again.
  ASSERT_TRUE(qttest::Activate(Main()));
  ASSERT_TRUE(qttest::Activate(Window()));
  EXPECT_EQ(Selected(), shared::kCalendarToday);
  ExpectPanels("June", "1996", "6/19/1996");

  // Closed and shown again on another day: that day.
  PressKey(Qt::Key_Return);
  ASSERT_FALSE(Window()->isVisible());
  FixClock(LocalTime{2000, 2, 29, 23, 59, 59, 999});
  ShowCalendar();
  ExpectPanels("February", "2000", "2/29/2000");
}

TEST_F(CalendarTest, ComingBackFromAnotherProgramKeepsTheMonthShown) {
  ShowCalendar();
  Click(calendar_->SpinButton2, SpinHalf::Up);
  ASSERT_EQ(Selected(), (Date{1997, 6, 19}));
  QWidget otherProgram;
  ASSERT_TRUE(LeaveForAnotherProgram(otherProgram));
  ASSERT_TRUE(qttest::Activate(Window()));
  EXPECT_EQ(Selected(), (Date{1997, 6, 19}));
  ExpectPanels("June", "1997", "6/19/1997");
  EXPECT_EQ(QApplication::focusWidget(), Grid());
}

TEST_F(CalendarTest, SpinButtonHalvesStepByMonthAndYear) {
  ShowCalendar();
  calendar_->Calendar1.SetSelectedDate(shared::kSpinStart);
  for (const shared::SpinStep& step : shared::CalendarSpinSteps(*calendar_)) {
    Click(step.spin, step.half);
    EXPECT_EQ(Selected(), step.after) << step.month << " " << step.year;
    EXPECT_EQ(calendar_->Panel1.Caption(), step.month);
    EXPECT_EQ(calendar_->Panel2.Caption(), step.year);
  }
  EXPECT_FALSE(calendar_->SpinButton1.IsPressed());
}

// Each click of a spin button with the time since a start, in ms.
class SpinClicks {
 public:
  struct Click {
    SpinHalf half;
    qint64 at;
  };

  explicit SpinClicks(TSpinButton& spin)
      : spin_(spin), up_(spin.OnUpClick), down_(spin.OnDownClick) {
    clock_.start();
    spin.OnUpClick = [this] { Note(SpinHalf::Up, up_); };
    spin.OnDownClick = [this] { Note(SpinHalf::Down, down_); };
  }
  ~SpinClicks() {
    spin_.OnUpClick = up_;
    spin_.OnDownClick = down_;
  }
  SpinClicks(const SpinClicks&) = delete;
  SpinClicks& operator=(const SpinClicks&) = delete;

  size_t Count() const { return clicks_.size(); }
  const std::vector<Click>& All() const { return clicks_; }
  qint64 Now() const { return clock_.elapsed(); }

 private:
  void Note(SpinHalf half, const std::function<void()>& handler) {
    clicks_.push_back(Click{half, clock_.elapsed()});
    if (handler) handler();
  }

  TSpinButton& spin_;
  std::function<void()> up_;
  std::function<void()> down_;
  QElapsedTimer clock_;
  std::vector<Click> clicks_;
};

// Lets the events of `periods` repeat periods be handled.
void LetRepeatPeriodsPass(int periods) {
  QTest::qWait(static_cast<int>(periods * SpinRepeat::kRepeatMs));
}

// What the repeat promises, in a form no slowness of the machine can break
// (a late timer only makes clicks later): the first repeat not before 400 ms
// after the press, the n-th not before 100 ms periods more, and none after
// the release. A fixed 650 ms wait counted them, which a loaded machine
// made wrong.
TEST_F(CalendarTest, AHeldSpinButtonRepeatsWhileThePointerStaysOnIt) {
  ShowCalendar();
  TSpinButton& spin = calendar_->SpinButton1;
  QWidget* widget = WidgetOf(spin);
  const Date start = Selected();
  std::vector<SpinClicks::Click> all;
  {
    SpinClicks clicks(spin);
    const qint64 pressed = clicks.Now();  // no later than the press itself
    qttest::PressAt(widget, HalfPoint(spin, SpinHalf::Up));
    ASSERT_TRUE(qttest::PollUntil([&] { return clicks.Count() >= 5; }))
        << "the press and four repeats";
    EXPECT_EQ(spin.SunkenHalf(), SpinHalf::Up);
    qttest::ReleaseAt(widget, HalfPoint(spin, SpinHalf::Up));
    EXPECT_FALSE(spin.IsPressed());
    const size_t released = clicks.Count();
    LetRepeatPeriodsPass(5);
    EXPECT_EQ(clicks.Count(), released) << "no repeat after the release";
    all = clicks.All();
    for (size_t i = 1; i < all.size(); ++i) {
      SCOPED_TRACE("repeat " + std::to_string(i));
      EXPECT_EQ(all[i].half, SpinHalf::Up);
      // The spin button's clock and this one count whole milliseconds from
      // different starts: one of rounding between them.
      EXPECT_GE(all[i].at - pressed + 1,
                static_cast<qint64>(SpinRepeat::kFirstDelayMs + (i - 1) * SpinRepeat::kRepeatMs));
    }
  }
  EXPECT_EQ(MonthsBetween(start, Selected()), static_cast<int>(all.size()));

  // Pressed on the lower half, then moved onto the upper one: no repeats
  // while off the pressed half, and none for the half it moved to.
  const Date before = Selected();
  SpinClicks clicks(spin);
  qttest::PressAt(widget, HalfPoint(spin, SpinHalf::Down));
  EXPECT_EQ(MonthsBetween(before, Selected()), -1);
  qttest::MoveTo(widget, HalfPoint(spin, SpinHalf::Up));
  EXPECT_EQ(spin.SunkenHalf(), std::nullopt);
  QTest::qWait(static_cast<int>(SpinRepeat::kFirstDelayMs + 3 * SpinRepeat::kRepeatMs));
  EXPECT_EQ(clicks.Count(), 1u);
  EXPECT_EQ(MonthsBetween(before, Selected()), -1);
  qttest::ReleaseAt(widget, HalfPoint(spin, SpinHalf::Up));
}

TEST_F(CalendarTest, StepsPastTheRangeShowTheErrorBoxAndKeepTheDate) {
  ShowCalendar();
  for (const shared::RangeEnd& end : shared::CalendarRangeEnds(*calendar_)) {
    calendar_->Calendar1.SetSelectedDate(end.start);
    qttest::MessageBoxCloser closer;
    Click(end.spin, end.half);
    const qttest::MessageBoxInfo box = closer.Wait();
    EXPECT_EQ(box.text.toStdString(), "Invalid argument to date encode.") << end.what;
    EXPECT_EQ(box.caption.toStdString(), "Ombrelix") << end.what;
    EXPECT_EQ(box.icon, QMessageBox::Critical) << end.what;
    EXPECT_EQ(box.owner, Window()) << end.what;
    EXPECT_EQ(Selected(), end.start) << end.what;
    EXPECT_FALSE(end.spin.IsPressed()) << end.what << ": the press ended with the error";
    EXPECT_EQ(qttest::FindMessageBox(), nullptr) << end.what << ": one box, no repeats";
    EXPECT_TRUE(PollUntil([this] { return Window()->isActiveWindow(); })) << end.what;
  }

  // Back from year 1 does nothing at all.
  calendar_->Calendar1.SetSelectedDate(Date{1, 3, 1});
  Click(calendar_->SpinButton2, SpinHalf::Down);
  EXPECT_EQ(qttest::FindMessageBox(), nullptr);
  EXPECT_EQ(Selected(), (Date{1, 3, 1}));
  ExpectPanels("March", "1", "3/1/0001");
}

TEST_F(CalendarTest, EnterClosesEscapeDoesNothingTabSkipsSpinsAndPanels) {
  ShowCalendar();
  ASSERT_EQ(QApplication::focusWidget(), Grid());
  PressKey(Qt::Key_Escape);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Selected(), shared::kCalendarToday);

  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(calendar_->BitBtn1));
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Grid());

  PressKey(Qt::Key_Return);
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(PollUntil([this] { return Main()->isActiveWindow(); }, 3000));

  // Closed by a click on OK as well, and ready to be shown again.
  ShowCalendar();
  QWidget* ok = WidgetOf(calendar_->BitBtn1);
  qttest::ClickAt(ok, ok->rect().center());
  EXPECT_FALSE(Window()->isVisible());
}

TEST_F(CalendarTest, ShownModallyOKAndEnterEndTheLoop) {
  for (bool byEnter : {false, true}) {
    qttest::DuringModal([&] {
      EXPECT_EQ(QApplication::activeModalWidget(), Window());
      ExpectPanels("June", "1996", "6/19/1996");
      if (byEnter) {
        PressKey(Qt::Key_Return);
      } else {
        QWidget* ok = WidgetOf(calendar_->BitBtn1);
        qttest::ClickAt(ok, ok->rect().center());
      }
    });
    EXPECT_EQ(calendar_->ShowModal(), mrOk) << (byEnter ? "Enter" : "OK");
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(CalendarTest, GridKeysMoveTheSelectionWithinTheMonth) {
  ShowCalendar();
  for (const shared::GridMove& m : shared::kGridMoves) {
    calendar_->Calendar1.SetDay(m.from);
    PressKey(QtKeyOf(m.key));
    EXPECT_EQ(Selected(), (Date{1996, 6, m.to})) << m.from << " key " << static_cast<int>(m.key);
  }
  calendar_->Calendar1.SetDay(19);
  PressKey(Qt::Key_Right);
  ExpectPanels("June", "1996", "6/20/1996");
}

// Shift+Page Up/Down and Ctrl+Shift+Page Up/Down pressed in the grid walk
// the spin buttons' steps; Page Up and Page Down with Ctrl alone still move
// within the month.
TEST_F(CalendarTest, StepChordsInTheGridDoWhatTheSpinButtonsDo) {
  ShowCalendar();
  calendar_->Calendar1.SetSelectedDate(shared::kSpinStart);
  for (const shared::SpinStep& step : shared::CalendarSpinSteps(*calendar_)) {
    const shared::StepChord chord = shared::ChordOf(*calendar_, step.spin, step.half);
    PressKey(QtKeyOf(chord.key),
             chord.control ? Qt::ShiftModifier | Qt::ControlModifier : Qt::ShiftModifier);
    EXPECT_EQ(Selected(), step.after) << step.month << " " << step.year;
    EXPECT_EQ(calendar_->Panel1.Caption(), step.month);
    EXPECT_EQ(calendar_->Panel2.Caption(), step.year);
  }
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  calendar_->Calendar1.SetSelectedDate(shared::kCalendarToday);
  PressKey(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (Date{1996, 6, 5}));
  PressKey(Qt::Key_PageDown, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(Selected(), (Date{1996, 6, 26}));
}

// Past the range's ends a chord gives the spin buttons' error box and
// keeps the date.
TEST_F(CalendarTest, StepChordsPastTheRangeShowTheErrorBox) {
  ShowCalendar();
  for (const shared::RangeEnd& end : shared::CalendarRangeEnds(*calendar_)) {
    calendar_->Calendar1.SetSelectedDate(end.start);
    const shared::StepChord chord = shared::ChordOf(*calendar_, end.spin, end.half);
    qttest::MessageBoxCloser closer;
    PressKey(QtKeyOf(chord.key),
             chord.control ? Qt::ShiftModifier | Qt::ControlModifier : Qt::ShiftModifier);
    const qttest::MessageBoxInfo box = closer.Wait();
    EXPECT_EQ(box.text.toStdString(), "Invalid argument to date encode.") << end.what;
    EXPECT_EQ(box.caption.toStdString(), "Ombrelix") << end.what;
    EXPECT_EQ(Selected(), end.start) << end.what;
    EXPECT_EQ(qttest::FindMessageBox(), nullptr) << end.what << ": one box";
    EXPECT_TRUE(PollUntil([this] { return Window()->isActiveWindow(); })) << end.what;
  }
}

TEST_F(CalendarTest, ClicksSelectDayCellsOnly) {
  ShowCalendar();
  for (const shared::CellClick& click : shared::kCellClicks) {
    ClickDayCell(click.cell);
    EXPECT_EQ(Selected(), (Date{1996, 6, click.selected}))
        << click.cell.Row << "," << click.cell.Column;
  }
  ExpectPanels("June", "1996", "6/30/1996");
  EXPECT_EQ(QApplication::focusWidget(), Grid());
}

TEST_F(CalendarTest, PaintsTheGridPanelsAndWindow) {
  ShowCalendar();
  const QPalette palette = QApplication::palette();
  const GridGeometry geometry = calendar_->Calendar1.Geometry();
  const MonthLayout layout = calendar_->Calendar1.Layout();
  const GridRect selected = geometry.CellRect(layout.CellOf(19));
  const GridRect header = geometry.CellRect(GridCell{0, 0});
  const GridRect empty = geometry.CellRect(GridCell{1, 0});
  // Cells lie inside the two-pixel edge.
  EXPECT_EQ(qttest::PixelAt(Grid(), QPoint(2 + selected.Left + 2, 2 + selected.Top + 2)).rgb(),
            palette.color(QPalette::Highlight).rgb());
  EXPECT_EQ(qttest::PixelAt(Grid(), QPoint(2 + header.Left + 2, 2 + header.Top + 2)).rgb(),
            palette.color(QPalette::Button).rgb());
  EXPECT_EQ(
      qttest::PixelAt(Grid(), QPoint(2 + (empty.Left + empty.Right) / 2, 2 + empty.Top + 3)).rgb(),
      palette.color(QPalette::Base).rgb());
  EXPECT_EQ(qttest::PixelAt(Grid(), QPoint(0, 50)).rgb(), palette.color(QPalette::Dark).rgb())
      << "the sunken edge";
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(5, 5)).rgb(), QColor(0xFF, 0, 0).rgb());
  QWidget* panel = WidgetOf(calendar_->Panel1);
  EXPECT_EQ(qttest::PixelAt(panel, QPoint(0, 5)).rgb(), palette.color(QPalette::Light).rgb())
      << "raised outer bevel";
  EXPECT_EQ(qttest::PixelAt(panel, QPoint(1, 5)).rgb(), palette.color(QPalette::Dark).rgb())
      << "lowered inner bevel";
  EXPECT_EQ(qttest::PixelAt(panel, QPoint(3, 3)).rgb(), palette.color(QPalette::Button).rgb());
}

// The contrast of a text with its background in a picture of a widget's
// area: the most common colour there is the background, the text's colour
// the pixel that stands out from it most.
double TextContrast(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb background = 0;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      most = count;
      background = colour;
    }
  }
  const Rgb under{qRed(background), qGreen(background), qBlue(background)};
  double best = 1;
  for (const auto& entry : counts) {
    const Rgb text{qRed(entry.first), qGreen(entry.first), qBlue(entry.first)};
    best = std::max(best, ContrastRatio(text, under));
  }
  return best;
}

// Guards against the calendar going unreadable on a dark desktop (maroon
// text on near-black panels, black day numbers on a dark grey grid): each
// text of a fixed colour stands out 4.5:1 from its background (the
// selected day is the desktop's own pair, its highlight colours); the
// picture is kept for a person to look at.
TEST_F(CalendarTest, EveryTextReadsUnderADarkPalette) {
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(42, 42, 42));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Light, QColor(74, 74, 74));
  dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
  dark.setColor(QPalette::Dark, QColor(35, 35, 35));
  dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  QApplication::setPalette(dark);
  ShowCalendar();
  Window()->update();
  qttest::Settle();
  const QImage picture = Window()->grab().toImage();
  picture.save(QStringLiteral("calendar-dark-palette.png"));
  const auto areaOf = [this](const TWinControl& control, QRect inside) {
    const QPoint origin = WidgetOf(control)->mapTo(Window(), QPoint(0, 0));
    return inside.translated(origin);
  };
  const GridGeometry geometry = calendar_->Calendar1.Geometry();
  const MonthLayout layout = calendar_->Calendar1.Layout();
  const auto cellArea = [&](GridCell cell) {
    const GridRect r = geometry.CellRect(cell);
    return areaOf(calendar_->Calendar1, QRect(2 + r.Left, 2 + r.Top, r.Right - r.Left, r.Bottom - r.Top));
  };
  struct Text {
    const char* what;
    QRect area;
  };
  const Text texts[] = {
      {"month panel", areaOf(calendar_->Panel1, QRect(4, 4, 133, 33))},
      {"year panel", areaOf(calendar_->Panel2, QRect(4, 4, 133, 33))},
      {"date panel", areaOf(calendar_->Panel3, QRect(4, 4, 91, 19))},
      {"grid header", cellArea(GridCell{0, 0})},
      {"a day", cellArea(layout.CellOf(18))},
  };
  for (const Text& text : texts) {
    const double contrast = TextContrast(picture, text.area);
    std::printf("%s: contrast %.2f\n", text.what, contrast);
    EXPECT_GE(contrast, kReadableContrast) << text.what;
  }
  QApplication::setPalette(light);
}

QAccessible::Role QtRoleOf(shared::SpokenRole role) {
  switch (role) {
    case shared::SpokenRole::StaticText:
      return QAccessible::StaticText;
    case shared::SpokenRole::SpinButton:
      return QAccessible::SpinBox;
    case shared::SpokenRole::Table:
      return QAccessible::Table;
    case shared::SpokenRole::PushButton:
      return QAccessible::Button;
  }
  return QAccessible::NoRole;
}

// Told as Qt can tell it: the grid's date and its keys as its
// description, which screen readers read after the name; a spin button's
// month or year as its text (what a screen reader speaks of a spin
// button), its keys as its description; OK's hint is its description.
std::string QtDescription(const shared::SpokenCase& r) {
  std::string told = r.role == shared::SpokenRole::SpinButton ? "" : r.value;
  if (*r.description) told += (told.empty() ? "" : ". ") + std::string(r.description);
  return told;
}

TEST_F(CalendarTest, ScreenReadersHearNamesValuesAndRoles) {
  ShowCalendar();
  for (const shared::SpokenCase& r : shared::CalendarSpoken(*calendar_)) {
    SCOPED_TRACE(r.name);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(WidgetOf(r.control));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), r.name);
    EXPECT_EQ(read->role(), QtRoleOf(r.role));
    // A button's description is its hint, as for every button in Qt.
    if (r.role != shared::SpokenRole::PushButton) {
      EXPECT_EQ(read->text(QAccessible::Description).toStdString(), QtDescription(r));
    }
    if (r.role == shared::SpokenRole::SpinButton) {
      QAccessibleTextInterface* text = read->textInterface();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), r.value);
    }
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(WidgetOf(calendar_->BitBtn1))
                ->text(QAccessible::Description)
                .toStdString(),
            "Close Calendar");
  // A key move: the value follows. (Whether watchers hear of it needs the
  // desktop's accessibility bus, which the offscreen platform has not.)
  PressKey(Qt::Key_Right);
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  EXPECT_EQ(grid->text(QAccessible::Description).toStdString(),
            std::string("6/20/1996. ") + shared::kGridKeysSpoken);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(WidgetOf(calendar_->Panel3))
                ->text(QAccessible::Name)
                .toStdString(),
            "6/20/1996");
}

// Guards against a new month going unheard: the focused day's cell is
// named by its date with the month in words, and a step to the same day of
// another month, where the cell keeps its place and number, makes it a
// new object, which screen readers present (they pass over a focus move
// to the object they are on, and over a cell's name change). The spin
// buttons' texts follow as words too.
TEST_F(CalendarTest, ANewMonthIsHeardAsWords) {
  ShowCalendar();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  ASSERT_NE(grid, nullptr);
  QAccessibleInterface* before = grid->focusChild();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->text(QAccessible::Name).toStdString(), "19 June 1996");
  const QAccessible::Id beforeId = QAccessible::uniqueId(before);
  // 19 June to 19 July 1996: the 19th keeps its index among the days.
  PressKey(Qt::Key_PageDown, Qt::ShiftModifier);
  QAccessibleInterface* after = grid->focusChild();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->text(QAccessible::Name).toStdString(), "19 July 1996");
  EXPECT_NE(QAccessible::uniqueId(after), beforeId);
  EXPECT_EQ(grid->text(QAccessible::Name).toStdString(), "Calendar, 19 July 1996");
  QAccessibleTextInterface* month =
      QAccessible::queryAccessibleInterface(WidgetOf(calendar_->SpinButton1))->textInterface();
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text(0, month->characterCount()).toStdString(), "July");
  PressKey(Qt::Key_PageDown, Qt::ShiftModifier | Qt::ControlModifier);
  QAccessibleTextInterface* year =
      QAccessible::queryAccessibleInterface(WidgetOf(calendar_->SpinButton2))->textInterface();
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->text(0, year->characterCount()).toStdString(), "1997");
  EXPECT_EQ(grid->focusChild()->text(QAccessible::Name).toStdString(), "19 July 1997");
  // A day move within the month keeps the cells the screen reader knows.
  const QAccessible::Id cell20 = QAccessible::uniqueId(grid->child(19));
  PressKey(Qt::Key_Right);
  EXPECT_EQ(QAccessible::uniqueId(grid->focusChild()), cell20);
}

TEST_F(CalendarTest, OKShowsItsHintWhileThePointerRestsOnIt) {
  ShowCalendar();
  QWidget* ok = WidgetOf(calendar_->BitBtn1);
  qttest::MoveTo(ok, ok->rect().center());
  EXPECT_TRUE(PollUntil([] { return QToolTip::isVisible(); }, 4000));
  EXPECT_EQ(QToolTip::text().toStdString(), "Close Calendar");
  // Closed by Enter under the pointer: the hint does not outlive the window.
  PressKey(Qt::Key_Return);
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(PollUntil([] { return !QToolTip::isVisible(); }, 3000));
}

}  // namespace
}  // namespace ombrelix
