// The calculator window, created for real and driven with real keys and
// clicks; everything is read back from the windows.
#include <gtest/gtest.h>

#include <cstring>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "tests/shared/calculator_cases.h"
#include "tests/shared/table_locale.h"
#include "tests/win/menu/watch.h"
#include "tests/win/support/wintest.h"

namespace ombrelix {
namespace {

using wintest::ClientCenter;
using wintest::PressKey;
using wintest::PressKeys;
using wintest::SelectionOf;
using wintest::TextOf;
using wintest::TypeText;

HWND HandleOf(const TWinControl& control) {
  return static_cast<HWND>(control.Handle());
}

COLORREF ToColorRef(TColor color) {
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

void UseLocale(shared::TableLocaleSource::Table table) {
  SetLocaleSourceForTesting(std::make_unique<shared::TableLocaleSource>(std::move(table)));
}

// The font a control was given: face, character height, weight.
struct FontOf {
  explicit FontOf(HWND control) {
    LOGFONTA log = {};
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    if (font != nullptr) GetObjectA(font, sizeof log, &log);
    face = log.lfFaceName;
    height = -log.lfHeight;
    bold = log.lfWeight >= FW_BOLD;
  }
  std::string face;
  int height;
  bool bold;
};

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseLocale(shared::DollarLocale());
    ReloadRegionalSettingsFromSystem();
    form_ = std::make_unique<TForm1>();
    form_->Show();
    ASSERT_TRUE(wintest::BringToFront(Window()));
    wintest::PumpUntilIdle();
  }

  void TearDown() override {
    form_.reset();
    wintest::PumpUntilIdle();
  }

  HWND Window() const { return HandleOf(*form_); }
  HWND Amount() const { return HandleOf(form_->Edit1); }
  HWND Rate() const { return HandleOf(form_->Edit2); }
  std::string Tax() const { return TextOf(HandleOf(form_->Edit3)); }
  std::string Total() const { return TextOf(HandleOf(form_->Edit4)); }

  // Polls for both result texts, then checks each.
  void ExpectResults(const std::string& tax, const std::string& total) const {
    wintest::PollUntil([&] { return Tax() == tax && Total() == total; });
    EXPECT_EQ(Tax(), tax);
    EXPECT_EQ(Total(), total);
  }

  // Polls for the focus, which moves through the layer's own messages.
  static ::testing::AssertionResult FocusIs(HWND control) { return wintest::FocusBecomes(control); }
  static bool AllSelected(HWND edit) {
    const wintest::Selection selection = SelectionOf(edit);
    return selection.start == 0 && selection.end == TextOf(edit).size();
  }

  std::unique_ptr<TForm1> form_;
};

TEST_F(CalculatorTest, WindowSettingsReadBack) {
  EXPECT_EQ(TextOf(Window()), "Ombrelix");

  // Shown, the window manager may nudge the position (see the hidden test
  // below), but not the fixed size.
  RECT client;
  GetClientRect(Window(), &client);
  EXPECT_EQ(client.right, shared::kCalculatorClient.Width);
  EXPECT_EQ(client.bottom, shared::kCalculatorClient.Height);

  const LONG style = wintest::StyleOf(Window());
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the border must not be sizeable";

  for (const shared::FieldCase& field : shared::CalculatorFields(*form_)) {
    SCOPED_TRACE(field.name);
    const HWND edit = HandleOf(field.edit);
    EXPECT_EQ(wintest::ClassOf(edit), "Edit");
    const RECT rect = wintest::RectInParent(edit);
    EXPECT_EQ(rect.left, field.rect.Left);
    EXPECT_EQ(rect.top, field.rect.Top);
    EXPECT_EQ(rect.right, field.rect.Right);
    EXPECT_EQ(rect.bottom, field.rect.Bottom);
    EXPECT_EQ(TextOf(edit), "0.00");
    const FontOf font(edit);
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.height, 12);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ((wintest::StyleOf(edit) & WS_TABSTOP) != 0, field.input);
    EXPECT_EQ((wintest::StyleOf(edit) & ES_READONLY) != 0, !field.input);
    RECT inside;
    GetClientRect(edit, &inside);
    EXPECT_EQ(wintest::DominantColour(edit, inside), ToColorRef(field.background));
  }

  for (const shared::LabelCase& label : shared::CalculatorLabels(*form_)) {
    SCOPED_TRACE(label.caption);
    const HWND window = HandleOf(label.label);
    EXPECT_EQ(TextOf(window), label.caption);
    const RECT rect = wintest::RectInParent(window);
    EXPECT_EQ(rect.left, label.topLeft.X);
    EXPECT_EQ(rect.top, label.topLeft.Y);
    const FontOf font(window);
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.height, label.fontHeight);
    EXPECT_TRUE(font.bold);
    RECT inside;
    GetClientRect(window, &inside);
    EXPECT_EQ(wintest::DominantColour(window, inside), RGB(255, 0, 0)) << "the label's background";
    // The caption is drawn in white on the red.
    bool white = false;
    for (int y = inside.top; y < inside.bottom && !white; ++y) {
      for (int x = inside.left; x < inside.right && !white; ++x) {
        white = wintest::PixelAt(window, POINT{x, y}) == RGB(255, 255, 255);
      }
    }
    EXPECT_TRUE(white);
  }

  // The strip below the Total field is bare window background.
  const TRect strip = shared::kCalculatorBareStrip;
  EXPECT_EQ(
      wintest::DominantColour(Window(), RECT{strip.Left, strip.Top, strip.Right, strip.Bottom}),
      RGB(255, 0, 0));
}

// Regression: all four fields were named "%", the label made last.
TEST_F(CalculatorTest, ScreenReadersNameEachFieldByTheLabelBesideIt) {
  for (const shared::FieldCase& field : shared::CalculatorFields(*form_)) {
    SCOPED_TRACE(field.spoken);
    const wintest::AccessibleRead read = wintest::ReadAccessible(HandleOf(field.edit));
    EXPECT_EQ(read.result, S_OK);
    EXPECT_EQ(read.name, field.spoken);
    EXPECT_EQ(read.value, "0.00");
  }
}

TEST(CalculatorWindow, CreatedHiddenAtItsPlaceOnTheScreen) {
  TForm1 form;
  const HWND window = HandleOf(form);
  EXPECT_FALSE(IsWindowVisible(window));
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 447);
  EXPECT_EQ(outer.top, 22);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 165);
  EXPECT_EQ(client.bottom, 117);
}

TEST_F(CalculatorTest, EnterAndTabMoveBetweenTheInputFieldsSelectingAll) {
  ASSERT_TRUE(FocusIs(Amount())) << "the window opens in Amount";
  EXPECT_TRUE(AllSelected(Amount()));

  TypeText("100");
  EXPECT_TRUE(wintest::TextBecomes(Amount(), "100"));
  PressKey(VK_RETURN);
  ASSERT_TRUE(FocusIs(Rate()));
  EXPECT_TRUE(AllSelected(Rate()));
  EXPECT_EQ(TextOf(Amount()), "100") << "Enter inserts nothing";
  ExpectResults("$0.00", "$100.00");

  TypeText("6");
  ExpectResults("$6.00", "$106.00");
  PressKey(VK_RETURN);
  ASSERT_TRUE(FocusIs(Amount())) << "Enter wraps from Tax Rate to Amount";
  EXPECT_TRUE(AllSelected(Amount()));
  EXPECT_EQ(TextOf(Rate()), "6");

  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Rate())) << "Tab skips nothing but the result fields";
  EXPECT_TRUE(AllSelected(Rate()));
  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Amount())) << "Tab passes over Tax and Total";
  EXPECT_TRUE(AllSelected(Amount()));
  PressKeys({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(FocusIs(Rate()));
  EXPECT_TRUE(AllSelected(Rate()));
}

TEST_F(CalculatorTest, ClickPlacesTheCaretWithoutSelectingAndLeavingAmountRecomputes) {
  ASSERT_TRUE(FocusIs(Amount()));
  TypeText("50");

  wintest::ClickAt(Rate(), POINT{3, ClientCenter(Rate()).y});
  ASSERT_TRUE(FocusIs(Rate()));
  const wintest::Selection selection = SelectionOf(Rate());
  EXPECT_EQ(selection.start, selection.end) << "a click selects nothing";
  ExpectResults("$0.00", "$50.00");

  wintest::ClickAt(Amount(), ClientCenter(Amount()));
  ASSERT_TRUE(FocusIs(Amount()));
  const wintest::Selection back = SelectionOf(Amount());
  EXPECT_EQ(back.start, back.end);
}

TEST_F(CalculatorTest, AmountTypingChangesNothingRateTypingRecomputesEveryKeystroke) {
  ASSERT_TRUE(FocusIs(Amount()));
  std::string typed;
  for (char c : std::string("19.99")) {
    TypeText(std::string(1, c));
    typed += c;
    // Once the key shows, whatever it set off has run.
    EXPECT_TRUE(wintest::TextBecomes(Amount(), typed));
    EXPECT_EQ(Tax(), "0.00") << "after '" << c << "' in Amount";
    EXPECT_EQ(Total(), "0.00");
  }
  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Rate()));

  std::string rate;
  for (const shared::RateStep& step : shared::kRateSteps) {
    SCOPED_TRACE(std::string("after '") + step.key + "' in Tax Rate");
    TypeText(std::string(1, step.key));
    rate += step.key;
    EXPECT_TRUE(wintest::TextBecomes(Rate(), rate));
    ExpectResults(step.tax, step.total);
  }
  EXPECT_EQ(TextOf(Rate()), "8.25");
}

TEST_F(CalculatorTest, EmptiedRateShowsTheErrorBoxAndKeepsTheResults) {
  ASSERT_TRUE(FocusIs(Amount()));
  TypeText("100");
  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Rate()));
  TypeText("6");
  ASSERT_TRUE(wintest::TextBecomes(HandleOf(form_->Edit3), "$6.00"));

  wintest::MessageBoxCloser closer;
  PressKey(VK_BACK);
  const wintest::MessageBoxInfo box = closer.Wait();
  ASSERT_NE(box.window, nullptr) << "no error box";
  EXPECT_EQ(box.caption, "Ombrelix");
  EXPECT_EQ(box.text, "'' is not a valid floating point value.");
  EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(wintest::IsStopIcon(box.icon));
  EXPECT_EQ(box.owner, Window());

  EXPECT_TRUE(wintest::PollUntil([this] { return GetActiveWindow() == Window(); }))
      << "the calculator is active again";
  EXPECT_TRUE(FocusIs(Rate()));
  EXPECT_EQ(TextOf(Rate()), "");
  EXPECT_EQ(Tax(), "$6.00") << "a failed computation leaves the results";
  EXPECT_EQ(Total(), "$106.00");

  TypeText("7");
  ExpectResults("$7.00", "$107.00");
}

TEST_F(CalculatorTest, InvalidAmountIsReportedAtEveryRateKeystroke) {
  ASSERT_TRUE(FocusIs(Amount()));
  TypeText("abc");
  {
    wintest::MessageBoxCloser closer;
    PressKey(VK_TAB);
    EXPECT_EQ(closer.Wait().text, "'abc' is not a valid floating point value.");
  }
  ASSERT_TRUE(FocusIs(Rate()));
  PressKey(VK_END);
  for (char c : std::string("x5")) {
    // The amount is read first, so even an invalid rate reports the amount.
    wintest::MessageBoxCloser closer;
    TypeText(std::string(1, c));
    EXPECT_EQ(closer.Wait().text, "'abc' is not a valid floating point value.") << c;
  }
  EXPECT_EQ(Tax(), "0.00");
  EXPECT_EQ(Total(), "0.00");
}

// The error box cuts the entry into Tax Rate short; the following moves
// must not stay broken.
TEST_F(CalculatorTest, EnterInAnInvalidAmountLeavesTaxRateFocusedButUnselected) {
  ASSERT_TRUE(FocusIs(Amount()));
  TypeText("abc");
  wintest::MessageBoxCloser closer;
  PressKey(VK_RETURN);
  EXPECT_EQ(closer.Wait().text, "'abc' is not a valid floating point value.");

  ASSERT_TRUE(FocusIs(Rate()));
  const wintest::Selection selection = SelectionOf(Rate());
  EXPECT_EQ(selection.start, selection.end) << "no select-all after the error";
  EXPECT_EQ(TextOf(Rate()), "0.00");

  PressKey(VK_RETURN);
  ASSERT_TRUE(FocusIs(Amount()));
  EXPECT_TRUE(AllSelected(Amount()));
  TypeText("20");
  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Rate()));
  EXPECT_TRUE(AllSelected(Rate()));
  EXPECT_TRUE(wintest::TextBecomes(HandleOf(form_->Edit4), "$20.00"));
}

TEST_F(CalculatorTest, RegionalSettingsChangeShowsAtTheNextComputation) {
  ASSERT_TRUE(FocusIs(Amount()));
  TypeText("100");
  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Rate()));
  TypeText("6");
  ASSERT_TRUE(wintest::TextBecomes(HandleOf(form_->Edit4), "$106.00"));

  UseLocale(shared::EuroLocale());
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"),
                      SMTO_ABORTIFHUNG, 2000, &ignored);
  wintest::PumpUntilIdle();
  EXPECT_EQ(Total(), "$106.00") << "the fields wait for the next computation";

  // With "," as the decimal point the old rate text no longer reads.
  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Amount()));
  PressKey(VK_TAB);
  ASSERT_TRUE(FocusIs(Rate()));
  TypeText("6");
  ExpectResults("6,00 EUR", "106,00 EUR");

  wintest::MessageBoxCloser closer;
  TypeText(".");
  EXPECT_EQ(closer.Wait().text, "'6.' is not a valid floating point value.");
}

// Puts `text` on the clipboard as the program's own ANSI text.
void SetClipboardText(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  EXPECT_NE(SetClipboardData(CF_TEXT, memory), nullptr);
  CloseClipboard();
}

std::atomic<int> beeps{0};
BOOL WINAPI CountingBeep(UINT) {
  ++beeps;
  return TRUE;
}

// A 1 MB paste: the field takes what the system's edit control takes with
// no limit set (the Linux program's fields take as much), and the rest is
// not dropped in silence: one beep per cut.
TEST_F(CalculatorTest, ALongPasteKeepsWhatTheFieldTakesAndBeeps) {
  void* realBeep =
      menutest::ReplaceImport("user32.dll", "MessageBeep", reinterpret_cast<void*>(&CountingBeep));
  ASSERT_NE(realBeep, nullptr);
  beeps = 0;
  SetClipboardText(std::string(1000000, '7'));
  SetFocus(Amount());
  SendMessageA(Amount(), EM_SETSEL, 0, -1);
  PressKeys({VK_CONTROL, 'V'});
  wintest::PumpUntilIdle();
  EXPECT_EQ(GetWindowTextLengthA(Amount()), shared::kFieldCapacity);
  EXPECT_EQ(beeps, 1) << "the cut paste";
  TypeText("7");
  wintest::PumpUntilIdle();
  EXPECT_EQ(GetWindowTextLengthA(Amount()), shared::kFieldCapacity);
  EXPECT_EQ(beeps, 2) << "a character typed into the full field";
  SetClipboardText("12");
  SendMessageA(Amount(), EM_SETSEL, 0, -1);
  PressKeys({VK_CONTROL, 'V'});
  wintest::PumpUntilIdle();
  EXPECT_EQ(GetWindowTextLengthA(Amount()), 2);
  EXPECT_EQ(beeps, 2) << "a paste that fits";
  menutest::ReplaceImport("user32.dll", "MessageBeep", realBeep);
}

}  // namespace
}  // namespace ombrelix
