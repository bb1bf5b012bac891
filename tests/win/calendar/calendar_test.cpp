// The calendar window, created for real and driven with real clicks and
// keys: its settings, the panels after each activation, the spin buttons'
// steps and auto-repeat, the error box at the ends of the range, the grid's
// keys and clicks, and closing by OK and Enter. The clock is fixed at
// 19 June 1996, a Wednesday; that June starts on a Saturday.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/portable/month_grid.h"
#include "platform/portable/spin_repeat.h"
#include "platform/ui/application.h"
#include "platform/ui/clock.h"
#include "platform/win32/hint_window.h"
#include "tests/shared/calendar_cases.h"
#include "tests/win/support/wintest.h"

#include <commctrl.h>
#include <oleacc.h>

namespace ombrelix {

// Dates in failure messages as the panels show them.
void PrintTo(const Date& date, std::ostream* out) {
  *out << date.Month << "/" << date.Day << "/" << date.Year;
}

namespace {

using shared::FixClock;
using shared::MonthsBetween;
using wintest::Becomes;
using wintest::PollUntil;
using wintest::PressKey;
using wintest::TextOf;

HWND HandleOf(const TWinControl& control) {
  return static_cast<HWND>(control.Handle());
}

int S(int pixelsAt96) {
  return ScaleToScreen(pixelsAt96);
}

constexpr Date kToday = shared::kCalendarToday;

WORD VirtualKeyOf(GridKey key) {
  switch (key) {
    case GridKey::Left:
      return VK_LEFT;
    case GridKey::Right:
      return VK_RIGHT;
    case GridKey::Up:
      return VK_UP;
    case GridKey::Down:
      return VK_DOWN;
    case GridKey::Home:
      return VK_HOME;
    case GridKey::End:
      return VK_END;
    case GridKey::PageUp:
      return VK_PRIOR;
    case GridKey::PageDown:
      return VK_NEXT;
    default:
      break;
  }
  return 0;
}

LONG SystemRoleOf(shared::SpokenRole role) {
  switch (role) {
    case shared::SpokenRole::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case shared::SpokenRole::SpinButton:
      return ROLE_SYSTEM_SPINBUTTON;
    case shared::SpokenRole::Table:
      return ROLE_SYSTEM_TABLE;
    case shared::SpokenRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
  }
  return 0;
}

// The middle of a spin button's upper or lower half.
POINT HalfPoint(const TSpinButton& spin, SpinHalf half) {
  RECT r;
  GetClientRect(HandleOf(spin), &r);
  const int quarter = r.bottom / 4;
  return POINT{r.right / 2, half == SpinHalf::Up ? quarter : r.bottom - quarter};
}

// Every click of a spin button, with the time it came and how many of the
// button's timer messages the thread had taken by then (a hook sees them,
// whichever loop takes them). The form's own handlers still run.
class SpinClicks {
 public:
  struct Click {
    SpinHalf half;
    DWORD at;
    int timerMessages;
  };

  explicit SpinClicks(TSpinButton& spin)
      : spin_(spin), window_(HandleOf(spin)), up_(spin.OnUpClick), down_(spin.OnDownClick) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, &NoteTimer, nullptr, GetCurrentThreadId());
    EXPECT_NE(hook_, nullptr);
    spin.OnUpClick = [this] { Note(SpinHalf::Up, up_); };
    spin.OnDownClick = [this] { Note(SpinHalf::Down, down_); };
  }
  ~SpinClicks() {
    spin_.OnUpClick = up_;
    spin_.OnDownClick = down_;
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  SpinClicks(const SpinClicks&) = delete;
  SpinClicks& operator=(const SpinClicks&) = delete;

  size_t Count() const { return clicks_.size(); }
  const std::vector<Click>& All() const { return clicks_; }
  int TimerMessages() const { return timerMessages_; }

 private:
  void Note(SpinHalf half, const std::function<void()>& handler) {
    clicks_.push_back(Click{half, GetTickCount(), timerMessages_});
    if (handler) handler();
  }

  static LRESULT CALLBACK NoteTimer(int code, WPARAM removal, LPARAM param) {
    const auto* msg = reinterpret_cast<const MSG*>(param);
    if (code == HC_ACTION && removal == PM_REMOVE && current_ != nullptr &&
        msg->message == WM_TIMER && msg->hwnd == current_->window_) {
      ++current_->timerMessages_;
    }
    return CallNextHookEx(nullptr, code, removal, param);
  }

  static inline SpinClicks* current_ = nullptr;
  TSpinButton& spin_;
  HWND window_;
  std::function<void()> up_;
  std::function<void()> down_;
  HHOOK hook_ = nullptr;
  std::vector<Click> clicks_;
  int timerMessages_ = 0;
};

int ownTicks = 0;
void CALLBACK CountOwnTick(HWND, UINT, UINT_PTR, DWORD) {
  ++ownTicks;
}

// Pumps until a timer of the test's own, at the repeat's period, has ticked
// `periods` times: a repeat timer still running would have come as often.
// Counted, not timed, so a slow machine only makes it take longer.
void LetRepeatPeriodsPass(int periods) {
  ownTicks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, SpinRepeat::kRepeatMs, &CountOwnTick);
  ASSERT_NE(timer, 0u);
  EXPECT_TRUE(PollUntil([periods] { return ownTicks >= periods; }));
  KillTimer(nullptr, timer);
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixClock(shared::kCalendarNow);
    main_ = std::make_unique<TForm1>();
    calendar_ = std::make_unique<TCalendarForm>();
    main_->Show();
    ASSERT_TRUE(wintest::BringToFront(Main()));
  }

  void TearDown() override {
    calendar_.reset();
    main_.reset();
    SetLocalTimeSourceForTesting(nullptr);
    wintest::PumpUntilIdle();
  }

  void ShowCalendar() {
    calendar_->Show();
    ASSERT_TRUE(PollUntil([this] { return GetActiveWindow() == Window(); }));
    wintest::PumpUntilIdle();
  }

  HWND Main() const { return HandleOf(*main_); }
  HWND Window() const { return HandleOf(*calendar_); }
  HWND Grid() const { return HandleOf(calendar_->Calendar1); }
  Date Selected() const { return calendar_->Calendar1.SelectedDate(); }

  struct Panels {
    std::string month, year, date;
  };
  Panels Shown() const {
    return Panels{TextOf(HandleOf(calendar_->Panel1)), TextOf(HandleOf(calendar_->Panel2)),
                  TextOf(HandleOf(calendar_->Panel3))};
  }
  // Polls for the three texts, then checks each.
  void ExpectPanels(const char* month, const char* year, const char* date) const {
    PollUntil([&] {
      const Panels now = Shown();
      return now.month == month && now.year == year && now.date == date;
    });
    const Panels shown = Shown();
    EXPECT_EQ(shown.month, month);
    EXPECT_EQ(shown.year, year);
    EXPECT_EQ(shown.date, date);
    EXPECT_EQ(calendar_->DateText, date);
  }

  void Click(const TSpinButton& spin, SpinHalf half) {
    wintest::ClickAt(HandleOf(spin), HalfPoint(spin, half));
  }

  void ClickDayCell(int row, int column) {
    const GridRect cell = calendar_->Calendar1.Geometry().CellRect(GridCell{row, column});
    wintest::ClickAt(Grid(), POINT{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  }

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TCalendarForm> calendar_;
};

TEST_F(CalendarTest, WindowSettingsAndControlsReadBack) {
  EXPECT_FALSE(IsWindowVisible(Window())) << "created hidden";
  EXPECT_EQ(TextOf(Window()), "Ombrelix:  Calendar");
  RECT outer;
  GetWindowRect(Window(), &outer);
  EXPECT_EQ(outer.left, S(4));
  EXPECT_EQ(outer.top, S(133));
  EXPECT_EQ(outer.right - outer.left, S(435));
  EXPECT_EQ(outer.bottom - outer.top, S(317));

  // A resizable frame without system menu, caption buttons or scroll bars.
  const LONG style = wintest::StyleOf(Window());
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_HSCROLL | WS_VSCROLL));

  for (const shared::PlacedCase& c : shared::CalendarControls(*calendar_)) {
    const RECT r = wintest::RectInParent(HandleOf(c.control));
    EXPECT_EQ(r.left, S(c.bounds.Left)) << c.name;
    EXPECT_EQ(r.top, S(c.bounds.Top)) << c.name;
    EXPECT_EQ(r.right - r.left, S(c.bounds.Width)) << c.name;
    EXPECT_EQ(r.bottom - r.top, S(c.bounds.Height)) << c.name;
  }
  EXPECT_EQ(TextOf(HandleOf(calendar_->BitBtn1)), "OK");
  EXPECT_EQ(Shown().month, "") << "the panels start empty";

  // The sunken border takes two pixels a side; the cells follow the formula.
  EXPECT_TRUE(wintest::ExStyleOf(Grid()) & WS_EX_CLIENTEDGE);
  RECT client;
  GetClientRect(Grid(), &client);
  EXPECT_EQ(client.right, S(317) - 4);
  EXPECT_EQ(client.bottom, S(120) - 4);
  const GridGeometry geometry = calendar_->Calendar1.Geometry();
  EXPECT_EQ(geometry.ColumnWidth, (client.right - 6) / 7);
  EXPECT_EQ(geometry.RowHeight, (client.bottom - 6) / 7);
}

TEST_F(CalendarTest, EveryActivationFromTheProgramJumpsToToday) {
  ShowCalendar();
  ExpectPanels("June", "1996", "6/19/1996");
  EXPECT_EQ(GetFocus(), Grid());

  Click(calendar_->SpinButton1, SpinHalf::Up);
  ExpectPanels("July", "1996", "7/19/1996");
  EXPECT_EQ(GetFocus(), Grid()) << "the spin button takes no focus";

  // To the main window and back: today again.
  ASSERT_TRUE(wintest::BringToFront(Main()));
  ASSERT_TRUE(wintest::BringToFront(Window()));
  EXPECT_TRUE(Becomes([this] { return Selected(); }, kToday));
  ExpectPanels("June", "1996", "6/19/1996");

  // Closed and shown again on another day: that day.
  PressKey(VK_RETURN);
  ASSERT_TRUE(PollUntil([this] { return !IsWindowVisible(Window()); }));
  FixClock(LocalTime{2000, 2, 29, 23, 59, 59, 999});
  ShowCalendar();
  ExpectPanels("February", "2000", "2/29/2000");
}

TEST_F(CalendarTest, ComingBackFromAnotherProgramKeepsTheMonthShown) {
  ShowCalendar();
  Click(calendar_->SpinButton2, SpinHalf::Up);
  ASSERT_TRUE(Becomes([this] { return Selected(); }, Date{1997, 6, 19}));

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  char command[] = "notepad.exe";
  ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  WaitForInputIdle(process.hProcess, wintest::kPatienceMs);
  HWND other = nullptr;
  PollUntil([&] {
    HWND foreground = GetForegroundWindow();
    DWORD owner = 0;
    GetWindowThreadProcessId(foreground, &owner);
    if (owner == process.dwProcessId) other = foreground;
    return other != nullptr;
  });
  if (other) {
    ASSERT_TRUE(wintest::BringToFront(Window()));
    wintest::PumpUntilIdle();
    EXPECT_EQ(Selected(), (Date{1997, 6, 19}));
    ExpectPanels("June", "1997", "6/19/1997");
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, wintest::kPatienceMs);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!other) GTEST_SKIP() << "the other program's window never came to the front";
}

TEST_F(CalendarTest, SpinButtonHalvesStepByMonthAndYear) {
  ShowCalendar();
  calendar_->Calendar1.SetSelectedDate(shared::kSpinStart);
  for (const shared::SpinStep& step : shared::CalendarSpinSteps(*calendar_)) {
    Click(step.spin, step.half);
    EXPECT_TRUE(Becomes([this] { return Selected(); }, step.after));
    EXPECT_TRUE(wintest::TextBecomes(HandleOf(calendar_->Panel1), step.month));
    EXPECT_TRUE(wintest::TextBecomes(HandleOf(calendar_->Panel2), step.year));
  }
  EXPECT_FALSE(calendar_->SpinButton1.IsPressed());
}

// What the repeat promises, in a form no slowness of the machine can break
// (a late timer only makes clicks later): the first repeat not before 400 ms
// after the press, the n-th not before 100 ms periods more, at most one
// click per timer message (ticks missed are dropped, not fired in a burst),
// and none after the release.
TEST_F(CalendarTest, AHeldSpinButtonRepeatsOnItsPeriodsUntilReleased) {
  ShowCalendar();
  TSpinButton& spin = calendar_->SpinButton1;
  SpinClicks clicks(spin);
  wintest::MoveMouseTo(HandleOf(spin), HalfPoint(spin, SpinHalf::Up));
  const DWORD pressed = GetTickCount();  // no later than the press itself
  wintest::MouseButton(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PollUntil([&] { return clicks.Count() >= 5; })) << "the press and four repeats";
  EXPECT_EQ(spin.SunkenHalf(), SpinHalf::Up);

  // The thread kept from its queue for several periods, as a loaded machine
  // may keep it (the stall is the case tested, not a wait): the late tick
  // clicks once, and the repeats go on.
  const size_t beforeStall = clicks.Count();
  Sleep(5 * SpinRepeat::kRepeatMs);
  ASSERT_TRUE(PollUntil([&] { return clicks.Count() >= beforeStall + 2; }));

  wintest::MouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_FALSE(spin.IsPressed());
  EXPECT_EQ(spin.SunkenHalf(), std::nullopt);
  const size_t released = clicks.Count();
  LetRepeatPeriodsPass(5);
  EXPECT_EQ(clicks.Count(), released) << "no repeat after the release";

  const std::vector<SpinClicks::Click>& all = clicks.All();
  for (size_t i = 1; i < all.size(); ++i) {
    SCOPED_TRACE("repeat " + std::to_string(i));
    EXPECT_EQ(all[i].half, SpinHalf::Up);
    EXPECT_GE(all[i].at - pressed, SpinRepeat::kFirstDelayMs + (i - 1) * SpinRepeat::kRepeatMs);
    EXPECT_GT(all[i].timerMessages, all[i - 1].timerMessages) << "two clicks in one timer message";
  }
  EXPECT_EQ(MonthsBetween(kToday, Selected()), static_cast<int>(all.size()));
}

// Pressed on the lower half and moved onto the upper one: the repeat clock
// runs on but clicks nothing, for neither half; back on the pressed half the
// repeats resume.
TEST_F(CalendarTest, AHeldSpinButtonClicksNothingWhileThePointerIsOffThePressedHalf) {
  ShowCalendar();
  TSpinButton& spin = calendar_->SpinButton1;
  const HWND window = HandleOf(spin);
  SpinClicks clicks(spin);
  wintest::MoveMouseTo(window, HalfPoint(spin, SpinHalf::Down));
  wintest::MouseButton(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PollUntil([&] { return clicks.Count() >= 1; })) << "the press clicks at once";

  wintest::MoveMouseTo(window, HalfPoint(spin, SpinHalf::Up));
  EXPECT_TRUE(spin.IsPressed());
  EXPECT_EQ(spin.SunkenHalf(), std::nullopt);
  const size_t whenOff = clicks.Count();
  const int ticks = clicks.TimerMessages();
  EXPECT_TRUE(PollUntil([&] { return clicks.TimerMessages() >= ticks + 3; }))
      << "the repeat clock stopped while the pointer was off";
  EXPECT_EQ(clicks.Count(), whenOff);

  wintest::MoveMouseTo(window, HalfPoint(spin, SpinHalf::Down));
  EXPECT_EQ(spin.SunkenHalf(), SpinHalf::Down);
  EXPECT_TRUE(PollUntil([&] { return clicks.Count() >= whenOff + 2; }));
  wintest::MouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_FALSE(spin.IsPressed());
  for (const SpinClicks::Click& click : clicks.All()) EXPECT_EQ(click.half, SpinHalf::Down);
  EXPECT_EQ(MonthsBetween(kToday, Selected()), -static_cast<int>(clicks.Count()));
}

TEST_F(CalendarTest, StepsPastTheRangeShowTheErrorBoxAndKeepTheDate) {
  ShowCalendar();
  for (const shared::RangeEnd& end : shared::CalendarRangeEnds(*calendar_)) {
    calendar_->Calendar1.SetSelectedDate(end.start);
    wintest::MessageBoxCloser closer;
    Click(end.spin, end.half);
    const wintest::MessageBoxInfo box = closer.Wait();
    EXPECT_EQ(box.text, "Invalid argument to date encode.") << end.what;
    EXPECT_EQ(box.caption, "Ombrelix") << end.what;
    EXPECT_TRUE(wintest::IsStopIcon(box.icon)) << end.what;
    EXPECT_EQ(box.owner, Window()) << end.what;
    wintest::PumpUntilIdle();
    EXPECT_EQ(Selected(), end.start) << end.what;
    EXPECT_FALSE(end.spin.IsPressed()) << end.what << ": the press ended with the error";
    EXPECT_EQ(wintest::FindMessageBox(), nullptr) << end.what << ": one box, no repeats";
  }

  // Back from year 1 does nothing at all.
  calendar_->Calendar1.SetSelectedDate(Date{1, 3, 1});
  Click(calendar_->SpinButton2, SpinHalf::Down);
  EXPECT_EQ(wintest::FindMessageBox(), nullptr);
  EXPECT_EQ(Selected(), (Date{1, 3, 1}));
  ExpectPanels("March", "1", "3/1/0001");
}

TEST_F(CalendarTest, EnterClosesEscapeDoesNothingTabSkipsSpinsAndPanels) {
  ShowCalendar();
  ASSERT_EQ(GetFocus(), Grid());
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindowVisible(Window()));
  EXPECT_EQ(Selected(), kToday);

  PressKey(VK_TAB);
  EXPECT_TRUE(wintest::FocusBecomes(HandleOf(calendar_->BitBtn1)));
  PressKey(VK_TAB);
  EXPECT_TRUE(wintest::FocusBecomes(Grid()));

  PressKey(VK_RETURN);
  EXPECT_TRUE(PollUntil([this] { return !IsWindowVisible(Window()); }));
  EXPECT_TRUE(PollUntil([this] { return GetActiveWindow() == Main(); }));

  // Closed by a click on OK as well, and ready to be shown again.
  ShowCalendar();
  wintest::ClickAt(HandleOf(calendar_->BitBtn1),
                   wintest::ClientCenter(HandleOf(calendar_->BitBtn1)));
  EXPECT_TRUE(PollUntil([this] { return !IsWindowVisible(Window()); }));
}

TEST_F(CalendarTest, ShownModallyOKAndEnterEndTheLoop) {
  for (bool byEnter : {false, true}) {
    wintest::DuringModal([&] {
      ASSERT_TRUE(PollUntil([&] { return GetActiveWindow() == Window(); }));
      EXPECT_FALSE(IsWindowEnabled(Main()));
      ExpectPanels("June", "1996", "6/19/1996");
      if (byEnter) {
        PressKey(VK_RETURN);
      } else {
        wintest::ClickAt(HandleOf(calendar_->BitBtn1),
                         wintest::ClientCenter(HandleOf(calendar_->BitBtn1)));
      }
    });
    EXPECT_EQ(calendar_->ShowModal(), mrOk) << (byEnter ? "Enter" : "OK");
    EXPECT_FALSE(IsWindowVisible(Window()));
    EXPECT_TRUE(IsWindowEnabled(Main()));
  }
}

TEST_F(CalendarTest, GridKeysMoveTheSelectionWithinTheMonth) {
  ShowCalendar();
  for (const shared::GridMove& m : shared::kGridMoves) {
    calendar_->Calendar1.SetDay(m.from);
    PressKey(VirtualKeyOf(m.key));
    EXPECT_TRUE(Becomes([this] { return Selected(); }, Date{1996, 6, m.to}))
        << m.from << " key " << static_cast<int>(m.key);
  }
  calendar_->Calendar1.SetDay(19);
  PressKey(VK_RIGHT);
  ExpectPanels("June", "1996", "6/20/1996");
}

// Presses a step chord in the grid: Shift, with Ctrl for a year, and Page
// Up or Page Down, as real key input.
void PressChord(const shared::StepChord& chord) {
  if (chord.control) {
    wintest::PressKeys({VK_CONTROL, VK_SHIFT, VirtualKeyOf(chord.key)});
  } else {
    wintest::PressKeys({VK_SHIFT, VirtualKeyOf(chord.key)});
  }
}

// Shift+Page Up/Down and Ctrl+Shift+Page Up/Down pressed in the grid walk
// the spin buttons' steps; Page Up with Ctrl alone still moves within the
// month.
TEST_F(CalendarTest, StepChordsInTheGridDoWhatTheSpinButtonsDo) {
  ShowCalendar();
  calendar_->Calendar1.SetSelectedDate(shared::kSpinStart);
  for (const shared::SpinStep& step : shared::CalendarSpinSteps(*calendar_)) {
    PressChord(shared::ChordOf(*calendar_, step.spin, step.half));
    EXPECT_TRUE(Becomes([this] { return Selected(); }, step.after))
        << step.month << " " << step.year;
    EXPECT_EQ(calendar_->Panel1.Caption(), step.month);
    EXPECT_EQ(calendar_->Panel2.Caption(), step.year);
    EXPECT_EQ(wintest::ReadAccessible(HandleOf(calendar_->SpinButton1)).value, step.month);
    EXPECT_EQ(wintest::ReadAccessible(HandleOf(calendar_->SpinButton2)).value, step.year);
  }
  EXPECT_EQ(GetFocus(), Grid());
  calendar_->Calendar1.SetSelectedDate(kToday);
  wintest::PressKeys({VK_CONTROL, VK_PRIOR});
  EXPECT_TRUE(Becomes([this] { return Selected(); }, Date{1996, 6, 5}));
}

// Past the range's ends a chord gives the spin buttons' error box and
// keeps the date.
TEST_F(CalendarTest, StepChordsPastTheRangeShowTheErrorBox) {
  ShowCalendar();
  for (const shared::RangeEnd& end : shared::CalendarRangeEnds(*calendar_)) {
    calendar_->Calendar1.SetSelectedDate(end.start);
    wintest::MessageBoxCloser closer;
    PressChord(shared::ChordOf(*calendar_, end.spin, end.half));
    const wintest::MessageBoxInfo box = closer.Wait();
    EXPECT_EQ(box.text, "Invalid argument to date encode.") << end.what;
    EXPECT_EQ(box.caption, "Ombrelix") << end.what;
    EXPECT_EQ(box.owner, Window()) << end.what;
    wintest::PumpUntilIdle();
    EXPECT_EQ(Selected(), end.start) << end.what;
    EXPECT_EQ(wintest::FindMessageBox(), nullptr) << end.what << ": one box";
  }
}

std::string FromBstr(BSTR text) {
  std::string narrow;
  for (UINT i = 0; text && i < SysStringLen(text); ++i) narrow += static_cast<char>(text[i]);
  return narrow;
}

// The name and value changes of the client objects, in order.
std::vector<std::pair<DWORD, HWND>> valueChanges;
void CALLBACK RecordValueChange(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                DWORD, DWORD) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) valueChanges.emplace_back(event, window);
}

// The controls painted by us have no name for the system: each gives its
// own, and the grid's value is the selected date.
TEST_F(CalendarTest, ScreenReadersReadEachControlAndTheGridsDate) {
  ShowCalendar();
  for (const shared::SpokenCase& r : shared::CalendarSpoken(*calendar_)) {
    SCOPED_TRACE(r.name);
    const wintest::AccessibleRead read = wintest::ReadAccessible(HandleOf(r.control));
    EXPECT_EQ(read.result, S_OK);
    EXPECT_EQ(read.name, r.name);
    EXPECT_EQ(read.value, r.value);
    EXPECT_EQ(read.role, SystemRoleOf(r.role));
    if (r.role != shared::SpokenRole::PushButton) {
      EXPECT_EQ(read.description, r.description);
    }
  }

  // A key move: the name and value follow, and whoever watches hears of
  // both (a reader that speaks only name changes of the focused object too).
  valueChanges.clear();
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                      &RecordValueChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  PressKey(VK_RIGHT);
  const auto heard = [](DWORD event, HWND window) {
    return std::find(valueChanges.begin(), valueChanges.end(), std::make_pair(event, window)) !=
           valueChanges.end();
  };
  EXPECT_TRUE(PollUntil([&] {
    return heard(EVENT_OBJECT_NAMECHANGE, Grid()) && heard(EVENT_OBJECT_VALUECHANGE, Grid());
  }));
  UnhookWinEvent(hook);
  EXPECT_EQ(wintest::ReadAccessible(Grid()).name, "Calendar, 20 June 1996");
  EXPECT_EQ(wintest::ReadAccessible(Grid()).value, "6/20/1996");
  EXPECT_EQ(wintest::ReadAccessible(HandleOf(calendar_->Panel3)).name, "6/20/1996");
}

// Guards against spin buttons only a mouse could use: each offers its two
// halves as push buttons whose default action steps as a click does, and
// the window itself reads as the system's own frame.
TEST_F(CalendarTest, ScreenReadersStepTheSpinButtonsAndReadTheWindow) {
  ShowCalendar();
  const wintest::AccessibleRead window = wintest::ReadAccessible(HandleOf(*calendar_));
  EXPECT_EQ(window.name, "Ombrelix:  Calendar");
  EXPECT_EQ(window.role, ROLE_SYSTEM_CLIENT);
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(HandleOf(calendar_->SpinButton1),
                                       static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  LONG children = 0;
  EXPECT_EQ(object->get_accChildCount(&children), S_OK);
  EXPECT_EQ(children, 2);
  //   child | name | month after its default action
  const struct {
    LONG child;
    const char* name;
    const char* month;
  } halves[] = {{1, "Increase", "July"}, {2, "Decrease", "June"}};
  for (const auto& half : halves) {
    SCOPED_TRACE(half.name);
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = half.child;
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(child, &name), S_OK);
    EXPECT_EQ(FromBstr(name), half.name);
    SysFreeString(name);
    VARIANT role{};
    EXPECT_EQ(object->get_accRole(child, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    BSTR action = nullptr;
    EXPECT_EQ(object->get_accDefaultAction(child, &action), S_OK);
    EXPECT_EQ(FromBstr(action), "Press");
    SysFreeString(action);
    EXPECT_EQ(object->accDoDefaultAction(child), S_OK);
    EXPECT_TRUE(PollUntil([&] { return calendar_->Panel1.Caption() == half.month; }));
  }
  EXPECT_EQ(Selected(), (Date{1996, 6, 19}));
  EXPECT_FALSE(calendar_->SpinButton1.IsPressed()) << "one step, no repeat";
  object->Release();
}

// A screen reader may keep an object longer than the window lives.
TEST_F(CalendarTest, AnObjectHeldPastItsWindowAnswersAsDisconnected) {
  ASSERT_EQ(wintest::ReadAccessible(Grid()).result, S_OK);
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(Grid(), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
            S_OK);
  calendar_.reset();
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(self, &name), RPC_E_DISCONNECTED);
  EXPECT_EQ(name, nullptr);
  VARIANT role{};
  EXPECT_EQ(object->get_accRole(self, &role), RPC_E_DISCONNECTED);
  object->Release();
}

TEST_F(CalendarTest, ClicksSelectDayCellsOnly) {
  ShowCalendar();
  for (const shared::CellClick& click : shared::kCellClicks) {
    ClickDayCell(click.cell.Row, click.cell.Column);
    EXPECT_TRUE(Becomes([this] { return Selected(); }, Date{1996, 6, click.selected}))
        << click.cell.Row << "," << click.cell.Column;
  }
  ExpectPanels("June", "1996", "6/30/1996");
  EXPECT_EQ(GetFocus(), Grid());
}

TEST_F(CalendarTest, PaintsTheGridPanelsAndWindow) {
  ShowCalendar();
  calendar_->Repaint();
  const GridGeometry geometry = calendar_->Calendar1.Geometry();
  const MonthLayout layout = calendar_->Calendar1.Layout();
  const GridRect selected = geometry.CellRect(layout.CellOf(19));
  const GridRect header = geometry.CellRect(GridCell{0, 0});
  const GridRect empty = geometry.CellRect(GridCell{1, 0});
  EXPECT_EQ(wintest::PixelAt(Grid(), POINT{selected.Left + 2, selected.Top + 2}),
            GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(wintest::PixelAt(Grid(), POINT{header.Left + 2, header.Top + 2}),
            GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(wintest::PixelAt(Grid(), POINT{(empty.Left + empty.Right) / 2, empty.Top + 3}),
            GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(wintest::PixelAt(Window(), POINT{5, 5}), RGB(0xFF, 0, 0));
  RECT panel;
  GetClientRect(HandleOf(calendar_->Panel1), &panel);
  EXPECT_EQ(wintest::PixelAt(HandleOf(calendar_->Panel1), POINT{0, 5}),
            GetSysColor(COLOR_BTNHIGHLIGHT))
      << "raised outer bevel";
  EXPECT_EQ(wintest::PixelAt(HandleOf(calendar_->Panel1), POINT{1, 5}),
            GetSysColor(COLOR_BTNSHADOW))
      << "lowered inner bevel";
  EXPECT_EQ(wintest::PixelAt(HandleOf(calendar_->Panel1), POINT{3, 3}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CalendarTest, OKShowsItsHintWhileThePointerRestsOnIt) {
  ShowCalendar();
  const HWND tip = HintWindowOf(calendar_->BitBtn1);
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(IsWindowVisible(tip));
  const HWND ok = HandleOf(calendar_->BitBtn1);
  wintest::MoveMouseTo(ok, wintest::ClientCenter(ok));
  EXPECT_TRUE(PollUntil([tip] { return IsWindowVisible(tip) != FALSE; }));
  char text[80] = {};
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = Window();
  tool.uId = reinterpret_cast<UINT_PTR>(ok);
  tool.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, "Close Calendar");
  // Closed by Enter under the pointer: the hint does not outlive the window.
  PressKey(VK_RETURN);
  EXPECT_TRUE(PollUntil([this] { return !IsWindowVisible(Window()); }));
  EXPECT_TRUE(PollUntil([tip] { return !IsWindowVisible(tip); }));
}

}  // namespace
}  // namespace ombrelix
