#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/locale_sources.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "tests/win/support/wintest.h"

namespace ombrelix {
namespace {

using wintest::FocusBecomes;
using wintest::MessageBoxCloser;
using wintest::PollUntil;
using wintest::PumpUntilIdle;

HWND H(WindowHandle handle) {
  return static_cast<HWND>(handle);
}

TFormSettings TestFormSettings() {
  TFormSettings s;
  s.Caption = "Layer test";
  s.BorderStyle = bsSingle;
  s.BorderIcons = biSystemMenu | biMinimize;
  s.Left = 100;
  s.Top = 50;
  s.ClientWidth = 200;
  s.ClientHeight = 120;
  s.Color = clRed;
  return s;
}

TEditSettings Field(TBounds bounds, TColor color, int tabOrder, bool input) {
  TEditSettings s;
  s.Bounds = bounds;
  s.Text = "0.00";
  s.Color = color;
  s.Font = TFont{"Arial", 12, true, false, clBlack};
  s.ReadOnly = !input;
  s.TabStop = input;
  s.TabOrder = tabOrder;
  s.AutoSize = false;
  return s;
}

TLabelSettings LabelAt(int left, int top, const char* text) {
  TLabelSettings s;
  s.Bounds = {left, top, 0, 0};
  s.Caption = text;
  s.Font = TFont{"Arial", 12, true, false, clWhite};
  return s;
}

// Two input fields (tab order 0 and 1), a read-only field that is no tab
// stop, and a label; Enter in an input field moves on like Tab.
class TestForm : public TForm {
 public:
  TestForm()
      : TForm(TestFormSettings()),
        Label1(*this, LabelAt(8, 7, "Amount")),
        Edit1(*this, Field({60, 4, 100, 20}, clWhite, 0, true)),
        Edit2(*this, Field({60, 28, 55, 20}, clWhite, 1, true)),
        Edit3(*this, Field({60, 52, 100, 20}, clAqua, 2, false)) {
    auto enterMovesOn = [this](char& key) {
      if (key == '\r') {
        key = 0;
        SendNextDialogControl();
      }
    };
    Edit1.OnKeyPress = enterMovesOn;
    Edit2.OnKeyPress = enterMovesOn;
    Edit1.OnExit = [this] {
      ++exits;
      if (failExit) throw Error("'" + Edit1.Text() + "' is not a valid floating point value");
    };
    OnActivate = [this] { ++activations; };
  }

  TLabel Label1;
  TEdit Edit1;
  TEdit Edit2;
  TEdit Edit3;
  int exits = 0;
  int activations = 0;
  bool failExit = false;
};

class WindowLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Application.Initialize();
    Application.SetTitle("Ombrelix");
    wintest::SetQueueDrainer([] { ProcessMessages(); });
  }

  void SetUp() override {
    form = std::make_unique<TestForm>();
    form->Show();
    ASSERT_TRUE(PollUntil([&] { return form->Edit1.Focused(); })) << "no focus on opening";
    PumpUntilIdle();
  }

  void TearDown() override {
    form.reset();
    PumpUntilIdle();
  }

  static bool AllSelected(const TEdit& edit) {
    const auto sel = wintest::SelectionOf(H(edit.Handle()));
    return sel.start == 0 && sel.end == edit.Text().size();
  }
  static bool NothingSelected(const TEdit& edit) {
    const auto sel = wintest::SelectionOf(H(edit.Handle()));
    return sel.start == sel.end;
  }
  void Key(const TEdit& from, WORD vk) {
    wintest::PostKey(H(from.Handle()), vk);
    PumpUntilIdle();
  }

  std::unique_ptr<TestForm> form;
};

TEST_F(WindowLayerTest, OpeningSelectsTheFirstFieldAndFiresOnActivate) {
  EXPECT_TRUE(AllSelected(form->Edit1));
  EXPECT_EQ(form->activations, 1);
  EXPECT_EQ(GetActiveWindow(), H(form->Handle()));
}

TEST_F(WindowLayerTest, TabEnterAndNextDialogControlWalkTheTabStops) {
  Key(form->Edit1, VK_TAB);
  EXPECT_TRUE(FocusBecomes(H(form->Edit2.Handle())));
  EXPECT_TRUE(AllSelected(form->Edit2));
  EXPECT_EQ(form->exits, 1);

  // Enter is swallowed by the key handler: nothing inserted, the focus moves
  // on, skipping the read-only field and wrapping to the first.
  Key(form->Edit2, VK_RETURN);
  EXPECT_TRUE(FocusBecomes(H(form->Edit1.Handle())));
  EXPECT_EQ(form->Edit2.Text(), "0.00");
  EXPECT_TRUE(AllSelected(form->Edit1));

  SendMessageA(H(form->Handle()), WM_NEXTDLGCTL, 1, 0);  // backward, wrapping
  EXPECT_TRUE(FocusBecomes(H(form->Edit2.Handle())));
  EXPECT_TRUE(AllSelected(form->Edit2));
  SendMessageA(H(form->Handle()), WM_NEXTDLGCTL, 0, 0);
  EXPECT_TRUE(FocusBecomes(H(form->Edit1.Handle())));
  EXPECT_EQ(form->exits, 2);  // left Edit1 by Tab only, once before
}

TEST_F(WindowLayerTest, ShiftTabGoesBackward) {
  ASSERT_TRUE(wintest::BringToFront(H(form->Handle())));
  wintest::PressKeys({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(PollUntil([&] { return form->Edit2.Focused(); }));
  EXPECT_TRUE(AllSelected(form->Edit2));
}

TEST_F(WindowLayerTest, AClickPlacesTheCaretWithoutSelecting) {
  Key(form->Edit1, VK_TAB);
  HWND edit1 = H(form->Edit1.Handle());
  const LPARAM at = MAKELPARAM(10, 8);
  PostMessageA(edit1, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(edit1, WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(FocusBecomes(edit1));
  EXPECT_TRUE(NothingSelected(form->Edit1));
  EXPECT_EQ(form->exits, 1);
}

TEST_F(WindowLayerTest, KeyPressCanSwallowOrPassACharacter) {
  form->Edit1.OnKeyPress = [](char& key) {
    if (key == 'x') key = 0;
  };
  form->Edit1.SetText("");
  PostMessageA(H(form->Edit1.Handle()), WM_CHAR, 'x', 1);
  PostMessageA(H(form->Edit1.Handle()), WM_CHAR, '7', 1);
  EXPECT_TRUE(wintest::TextBecomes(H(form->Edit1.Handle()), "7"));
}

TEST_F(WindowLayerTest, SetTextFiresOnChange) {
  int changes = 0;
  form->Edit3.OnChange = [&] { ++changes; };
  form->Edit3.SetText("$6.00");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form->Edit3.Text(), "$6.00");
}

// The error box interrupts the focus move: the new field has the focus but
// no selection, and the next Tab is normal again.
TEST_F(WindowLayerTest, FailingExitShowsTheErrorBoxAndCutsTheEntryShort) {
  form->Edit1.SetText("abc");
  form->failExit = true;
  const int activationsBefore = form->activations;
  MessageBoxCloser closer;
  Key(form->Edit1, VK_TAB);
  const wintest::MessageBoxInfo box = closer.Wait();
  ASSERT_NE(box.window, nullptr) << "no error box";
  EXPECT_EQ(box.text, "'abc' is not a valid floating point value.");
  EXPECT_EQ(box.caption, "Ombrelix");
  EXPECT_EQ(box.owner, H(form->Handle()));
  EXPECT_TRUE(wintest::IsStopIcon(box.icon));

  EXPECT_TRUE(PollUntil([&] { return GetActiveWindow() == H(form->Handle()); }));
  EXPECT_TRUE(FocusBecomes(H(form->Edit2.Handle())));
  EXPECT_TRUE(NothingSelected(form->Edit2));
  EXPECT_EQ(form->activations, activationsBefore) << "the box is no window of the program's forms";

  form->failExit = false;
  Key(form->Edit2, VK_TAB);
  EXPECT_TRUE(FocusBecomes(H(form->Edit1.Handle())));
  EXPECT_TRUE(AllSelected(form->Edit1));
}

TEST_F(WindowLayerTest, AnExceptionInAnyHandlerEndsInTheErrorBox) {
  form->Edit2.OnChange = [] { throw Error("Floating point overflow"); };
  MessageBoxCloser closer;
  PostMessageA(H(form->Handle()), WM_NULL, 0, 0);
  form->Edit2.SetText("1e5000");
  const wintest::MessageBoxInfo box = closer.Wait();
  EXPECT_EQ(box.text, "Floating point overflow.");
  EXPECT_EQ(form->Edit2.Text(), "1e5000");
}

TEST_F(WindowLayerTest, FieldColoursComeFromTheReflectedColourMessages) {
  struct Case {
    const TEdit* edit;
    UINT message;
    COLORREF background;
  };
  const Case cases[] = {
      {&form->Edit1, WM_CTLCOLOREDIT, RGB(255, 255, 255)},
      {&form->Edit3, WM_CTLCOLORSTATIC, RGB(0, 255, 255)},  // read-only: aqua
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    const LRESULT brush = SendMessageA(H(form->Handle()), c.message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(c.edit->Handle()));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetBkColor(dc), c.background);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    LOGBRUSH log{};
    GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof log, &log);
    EXPECT_EQ(log.lbColor, c.background);
  }
  DeleteDC(dc);
  EXPECT_EQ(wintest::DominantColour(H(form->Handle()), RECT{0, 100, 200, 120}), RGB(255, 0, 0));
}

TEST_F(WindowLayerTest, GeometryAndFontsScaleWithTheScreenDpi) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(Application.ScreenDpi(), dpi);
  const auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };

  RECT client{};
  GetClientRect(H(form->Handle()), &client);
  EXPECT_EQ(client.right, scale(200));
  EXPECT_EQ(client.bottom, scale(120));
  // Read before showing: once shown, the window manager places it.
  form.reset();
  TestForm hidden;
  RECT window{};
  GetWindowRect(H(hidden.Handle()), &window);
  EXPECT_EQ(window.left, scale(100));
  EXPECT_EQ(window.top, scale(50));
  const RECT edit = wintest::RectInParent(H(hidden.Edit2.Handle()));
  EXPECT_EQ(edit.left, scale(60));
  EXPECT_EQ(edit.top, scale(28));
  EXPECT_EQ(edit.right - edit.left, scale(55));
  EXPECT_EQ(edit.bottom - edit.top, scale(20));

  HFONT font = reinterpret_cast<HFONT>(SendMessageA(H(hidden.Edit1.Handle()), WM_GETFONT, 0, 0));
  LOGFONTA log{};
  ASSERT_TRUE(GetObjectA(font, sizeof log, &log));
  EXPECT_EQ(log.lfHeight, -scale(12));
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_STREQ(log.lfFaceName, "Arial");
}

TEST_F(WindowLayerTest, FormStyleFollowsBorderAndIcons) {
  const LONG style = wintest::StyleOf(H(form->Handle()));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & (WS_HSCROLL | WS_VSCROLL));

  TFormSettings bare;
  bare.BorderStyle = bsSizeable;
  bare.BorderIcons = 0;
  TForm noButtons(bare);
  const LONG bareStyle = wintest::StyleOf(H(noButtons.Handle()));
  EXPECT_TRUE(bareStyle & WS_THICKFRAME);
  EXPECT_FALSE(bareStyle & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

TEST_F(WindowLayerTest, LabelsAreStaticWindowsTheMousePassesThrough) {
  HWND label = H(form->Label1.Handle());
  EXPECT_EQ(wintest::ClassOf(label), "Static");
  EXPECT_EQ(wintest::TextOf(label), "Amount");
  EXPECT_EQ(SendMessageA(label, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  const RECT r = wintest::RectInParent(label);
  EXPECT_GT(r.right - r.left, 0);  // sized to its text
  EXPECT_GT(r.bottom - r.top, 0);
  EXPECT_EQ(wintest::DominantColour(label, RECT{0, 0, r.right - r.left, r.bottom - r.top}),
            RGB(255, 0, 0));
}

// A splash window: shown without the activation, so it keeps the place and
// the bare frame it asked for.
TEST_F(WindowLayerTest, ShowInactiveLeavesTheActivationAndThePlace) {
  TFormSettings s;
  s.BorderStyle = bsNone;
  s.BorderIcons = 0;
  s.Position = poScreenCenter;
  s.ClientWidth = 313;
  s.ClientHeight = 158;
  TForm splash(s);
  splash.ShowInactive();
  splash.Repaint();
  PumpUntilIdle();
  HWND hwnd = H(splash.Handle());
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetActiveWindow(), H(form->Handle()));
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - ScaleToScreen(313)) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - ScaleToScreen(158)) / 2);
  EXPECT_EQ(rect.right - rect.left, ScaleToScreen(313));
}

class RecordingMenu : public TPopupMenuBase {
 public:
  void Popup(int x, int y) override { at = POINT{x, y}; }
  std::optional<POINT> at;
};

TEST_F(WindowLayerTest, ContextMenuOpensOnTheFormAndFromTheKeyboard) {
  RecordingMenu menu;
  form->PopupMenu = &menu;
  SendMessageA(H(form->Handle()), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->Handle()),
               MAKELPARAM(300, 200));
  ASSERT_TRUE(menu.at);
  EXPECT_EQ(menu.at->x, 300);
  EXPECT_EQ(menu.at->y, 200);
  menu.at.reset();
  SendMessageA(H(form->Handle()), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->Handle()), -1);
  EXPECT_TRUE(menu.at);
  // From the keyboard in a field: the form's menu, not the field's.
  menu.at.reset();
  HWND edit = H(form->Edit1.Handle());
  SendMessageA(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), -1);
  EXPECT_TRUE(menu.at);
  form->PopupMenu = nullptr;
}

// Another form of the program shown and hidden: coming back counts as an
// activation; the focus returns to where it was without a selection.
TEST_F(WindowLayerTest, ActivationFromAnotherFormRestoresFocusAndFiresOnActivate) {
  Key(form->Edit1, VK_TAB);
  HWND edit2 = H(form->Edit2.Handle());
  SendMessageA(edit2, EM_SETSEL, 1, 1);
  const int before = form->activations;

  TFormSettings other = TestFormSettings();
  other.Left = 400;
  TForm second(other);
  second.Show();
  ASSERT_TRUE(PollUntil([&] { return GetActiveWindow() == H(second.Handle()); }));
  second.Hide();
  ASSERT_TRUE(PollUntil([&] { return GetActiveWindow() == H(form->Handle()); }));
  EXPECT_TRUE(FocusBecomes(edit2));
  EXPECT_TRUE(NothingSelected(form->Edit2));
  EXPECT_EQ(form->activations, before + 1);
}

struct FindWindowOf {
  DWORD process;
  HWND found = nullptr;
};

BOOL CALLBACK TakeVisibleWindowOf(HWND hwnd, LPARAM data) {
  auto* find = reinterpret_cast<FindWindowOf*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != find->process || !IsWindowVisible(hwnd)) return TRUE;
  find->found = hwnd;
  return FALSE;
}

// Coming back from another program is no entry: the focus returns without a
// selection and OnActivate stays quiet.
TEST_F(WindowLayerTest, ReturningFromAnotherProgramSelectsNothingAndIsNoActivation) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION other{};
  char command[] = "notepad.exe";
  ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &other));
  WaitForInputIdle(other.hProcess, wintest::kPatienceMs);
  FindWindowOf find{other.dwProcessId};
  PollUntil([&] {
    EnumWindows(&TakeVisibleWindowOf, reinterpret_cast<LPARAM>(&find));
    return find.found != nullptr;
  });

  Key(form->Edit1, VK_TAB);
  HWND edit2 = H(form->Edit2.Handle());
  SendMessageA(edit2, EM_SETSEL, 1, 1);
  const int activations = form->activations;
  const int exits = form->exits;
  if (find.found) {
    EXPECT_TRUE(wintest::BringToFront(find.found));
    EXPECT_TRUE(wintest::BringToFront(H(form->Handle())));
    ASSERT_TRUE(PollUntil([&] { return GetFocus() == edit2; }));
    PumpUntilIdle();
  }
  TerminateProcess(other.hProcess, 0);
  // Gone with its window before the next test shows its form.
  WaitForSingleObject(other.hProcess, wintest::kPatienceMs);
  CloseHandle(other.hThread);
  CloseHandle(other.hProcess);
  ASSERT_NE(find.found, nullptr) << "the other program showed no window";
  const auto sel = wintest::SelectionOf(edit2);
  EXPECT_EQ(sel.start, 1u);
  EXPECT_EQ(sel.end, 1u);
  EXPECT_EQ(form->activations, activations);
  EXPECT_EQ(form->exits, exits);
}

TEST_F(WindowLayerTest, ShowModalDisablesTheOthersUntilTheResultIsSet) {
  TFormSettings s = TestFormSettings();
  s.BorderStyle = bsDialog;
  s.Left = 300;
  TForm dialog(s);
  bool ownerDisabled = false;
  dialog.OnActivate = [&] {
    ownerDisabled = !IsWindowEnabled(H(form->Handle()));
    dialog.SetModalResult(mrOk);
  };
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(H(form->Handle())));
  EXPECT_FALSE(IsWindowVisible(H(dialog.Handle())));

  // Closed by its close box: cancelled.
  dialog.OnActivate = [&] { PostMessageA(H(dialog.Handle()), WM_CLOSE, 0, 0); };
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_TRUE(PollUntil([&] { return GetActiveWindow() == H(form->Handle()); }));
}

TEST_F(WindowLayerTest, SettingsChangeBroadcastReloadsRegionalSettings) {
  const std::string january = Regional().MonthNames[0];
  auto source = std::make_unique<TableLocaleSource>();
  source->Set(LocaleItem::CurrencySymbol, "EUR");
  source->Set(LocaleItem::Decimal, ",");
  SetLocaleSourceForTesting(std::move(source));
  DWORD_PTR result = 0;
  SendMessageTimeoutA(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"),
                      SMTO_NORMAL, 5000, &result);
  PumpUntilIdle();
  EXPECT_EQ(Regional().CurrencySymbol, "EUR");
  EXPECT_EQ(Regional().DecimalPoint, ",");
  EXPECT_EQ(Regional().MonthNames[0], january) << "the name tables stay";
  SetLocaleSourceForTesting(nullptr);
  ReloadRegionalSettingsFromSystem();
}

// Runs last: the first form created through the application is the main
// form, and closing it ends Run.
TEST(ApplicationRunTest, ClosingTheMainFormEndsTheLoopUnlessOnCloseRefuses) {
  TestForm* main = nullptr;
  Application.CreateForm(main);
  ASSERT_EQ(Application.MainForm(), main);
  int closes = 0;
  main->OnClose = [&](TCloseAction& action) { action = ++closes == 1 ? caNone : caFree; };
  HWND hwnd = H(main->Handle());
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(Application.Run(), 0);
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(IsWindow(hwnd)) << "the application destroys its forms";
  EXPECT_EQ(Application.MainForm(), nullptr);
}

}  // namespace
}  // namespace ombrelix
