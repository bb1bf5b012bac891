// The calculator's pop-up menu and its four commands, on the real windows:
// the menu is opened by real right-clicks and keys, read from a second
// thread while it is up (captions, order, check marks), and answered with
// keys; the results are read back from the windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "platform/ui/shell.h"
#include "tests/shared/calculator_cases.h"
#include "tests/win/menu/watch.h"
#include "tests/win/support/wintest.h"

namespace ombrelix {
namespace {

using menutest::MenuItemRead;

HWND HandleOf(const TWinControl& control) {
  return static_cast<HWND>(control.Handle());
}

bool IsTopmost(HWND window) {
  return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Pumps until the window is in the topmost band or out of it.
::testing::AssertionResult TopmostBecomes(HWND window, bool topmost) {
  return wintest::Becomes([window] { return IsTopmost(window); }, topmost);
}

std::string ProgramDirectory() {
  const std::string program = ProgramFileName();
  return program.substr(0, program.find_last_of('\\') + 1);
}

std::string ReadmePath() {
  return ProgramDirectory() + "README.TXT";
}

// The keys that choose the menu's item `index` (0 is the first).
std::vector<WORD> ChooseKeys(int index) {
  std::vector<WORD> keys(static_cast<size_t>(index) + 1, VK_DOWN);
  keys.push_back(VK_RETURN);
  return keys;
}

std::atomic<int> beeps{0};
BOOL WINAPI CountingBeep(UINT) {
  ++beeps;
  return TRUE;
}

struct ShellCall {
  int count = 0;
  HWND owner = nullptr;
  bool verbGiven = false;
  std::string file, parameters;
  bool directoryGiven = false;
  int show = -1;
};
ShellCall shellCall;
using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
ShellExecuteFunction realShellExecute = nullptr;
HINSTANCE WINAPI RecordingShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                       LPCSTR directory, INT show) {
  ++shellCall.count;
  shellCall.owner = owner;
  shellCall.verbGiven = verb != nullptr;
  shellCall.file = file ? file : "";
  shellCall.parameters = parameters ? parameters : "";
  shellCall.directoryGiven = directory != nullptr && *directory != '\0';
  shellCall.show = show;
  return realShellExecute(owner, verb, file, parameters, directory, show);
}

// The launcher looks the shell's entry up when a file is opened; the lookup
// hands it the recorder, which passes the call on.
using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
GetProcAddressFunction realGetProcAddress = nullptr;
FARPROC WINAPI LookingUpShellExecute(HMODULE module, LPCSTR name) {
  const FARPROC found = realGetProcAddress(module, name);
  if (found && !IS_INTRESOURCE(name) && std::strcmp(name, "ShellExecuteA") == 0) {
    realShellExecute =
        reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void (*)()>(found));
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&RecordingShellExecute));
  }
  return found;
}

struct NotepadSearch {
  HWND found = nullptr;
};
BOOL CALLBACK FindNotepadProc(HWND window, LPARAM param) {
  if (!IsWindowVisible(window) || menutest::ClassOf(window) != "Notepad") return TRUE;
  char title[512] = {};
  GetWindowTextA(window, title, sizeof title);  // another process: its caption only
  if (std::string(title).find("README") == std::string::npos) return TRUE;
  reinterpret_cast<NotepadSearch*>(param)->found = window;
  return FALSE;
}
HWND FindReadmeNotepad() {
  NotepadSearch search;
  EnumWindows(FindNotepadProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class MenuCommandsTest : public ::testing::Test {
 protected:
  // The windows as start-up makes them: the main window first, then the
  // About box and the calendar window, all owned by the application.
  void SetUp() override {
    beeps = 0;
    DeleteFileA(ReadmePath().c_str());
    Application.CreateForm(Form1);
    Application.CreateForm(AboutBox);
    Application.CreateForm(CalendarForm);
    Form1->Show();
    ASSERT_TRUE(wintest::BringToFront(Window()));
    wintest::PumpUntilIdle();
  }

  void TearDown() override {
    Application.DestroyForms();
    Form1 = nullptr;
    AboutBox = nullptr;
    CalendarForm = nullptr;
    DeleteFileA(ReadmePath().c_str());
    wintest::PumpUntilIdle();
  }

  HWND Window() const { return HandleOf(*Form1); }

  // Opens the menu with `open` on this thread; a second thread reads it
  // while it is up and answers it with `keys`, then runs `afterwards`
  // (for windows the chosen command opens). Returns the items read.
  std::vector<MenuItemRead> RunMenu(const std::function<void()>& open, std::vector<WORD> keys,
                                    std::function<void()> afterwards = {}) {
    std::vector<MenuItemRead> items;
    menutest::Script script([&] {
      HWND menu = nullptr;
      if (!menutest::WaitFor([&] { return (menu = menutest::FindPopupMenu()) != nullptr; })) return;
      items = menutest::ReadPopupMenu(menu);
      for (WORD key : keys) menutest::PostKeys(menu, {key});
      menutest::WaitFor([&] { return !IsWindow(menu) || !IsWindowVisible(menu); });
      if (afterwards) afterwards();
    });
    open();
    EXPECT_TRUE(wintest::PollUntil([&] { return script.Done(); }, 20000));
    script.Wait();
    wintest::PumpUntilIdle();
    return items;
  }

  std::vector<MenuItemRead> RightClickMenu(POINT client, std::vector<WORD> keys,
                                           std::function<void()> afterwards = {}) {
    return RunMenu([&] { menutest::RightClickAt(Window(), client); }, std::move(keys),
                   std::move(afterwards));
  }

  // On the window's background, below the Total field.
  std::vector<MenuItemRead> Choose(int index, std::function<void()> afterwards = {}) {
    return RightClickMenu(Background(), ChooseKeys(index), std::move(afterwards));
  }
  std::vector<MenuItemRead> ReadAndDismiss() { return RightClickMenu(Background(), {VK_ESCAPE}); }

  static POINT Background() { return POINT{ScaleToScreen(80), ScaleToScreen(108)}; }
};

std::vector<std::string> Captions(const std::vector<MenuItemRead>& items) {
  std::vector<std::string> captions;
  for (const MenuItemRead& item : items) captions.push_back(item.caption);
  return captions;
}

TEST_F(MenuCommandsTest, RightClickOnTheBackgroundOrALabelOpensTheFourItems) {
  const HWND label = HandleOf(Form1->Label1);
  RECT labelRect = wintest::RectInParent(label);
  const POINT onLabel{(labelRect.left + labelRect.right) / 2,
                      (labelRect.top + labelRect.bottom) / 2};
  for (POINT at : {Background(), onLabel}) {
    const std::vector<MenuItemRead> items = RightClickMenu(at, {VK_ESCAPE});
    EXPECT_EQ(Captions(items), shared::kMenuCaptions);
    for (const MenuItemRead& item : items) {
      EXPECT_FALSE(item.checked) << item.caption;
      EXPECT_FALSE(item.grayed) << item.caption;
    }
  }
  // Dismissed: nothing ran.
  EXPECT_FALSE(IsTopmost(Window()));
  EXPECT_FALSE(IsWindowVisible(HandleOf(*CalendarForm)));
}

// What the window receives for Shift+F10 or the menu key (a context-menu
// request without a point) opens the menu at the focused field.
TEST_F(MenuCommandsTest, KeyboardRequestOpensTheMenuAtTheFocusedField) {
  const HWND amount = HandleOf(Form1->Edit1);
  ASSERT_TRUE(wintest::PollUntil([&] { return GetFocus() == amount; }));
  RECT menuRect{};
  menutest::Script script([&] {
    HWND menu = nullptr;
    if (!menutest::WaitFor([&] { return (menu = menutest::FindPopupMenu()) != nullptr; })) return;
    GetWindowRect(menu, &menuRect);
    menutest::PostKeys(menu, {VK_ESCAPE});
  });
  PostMessageA(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Window()), -1);
  EXPECT_TRUE(wintest::PollUntil([&] { return script.Done(); }, 20000));
  script.Wait();
  POINT corner{0, 0};
  ClientToScreen(amount, &corner);
  EXPECT_EQ(menuRect.left, corner.x);
  EXPECT_EQ(menuRect.top, corner.y);
}

// The focus is always in a field, whose own edit menu would otherwise take
// these keys: keyboard users reach the commands only this way.
TEST_F(MenuCommandsTest, ShiftF10AndTheMenuKeyInAFieldOpenTheFourItems) {
  const HWND amount = HandleOf(Form1->Edit1);
  ASSERT_TRUE(wintest::BringToFront(Window()));
  ASSERT_TRUE(wintest::PollUntil([&] { return GetFocus() == amount; }));
  const std::vector<MenuItemRead> byShiftF10 =
      RunMenu([] { wintest::SendKeys({VK_SHIFT, VK_F10}); }, {VK_ESCAPE});
  EXPECT_EQ(Captions(byShiftF10), shared::kMenuCaptions);
  ASSERT_TRUE(wintest::PollUntil([&] { return GetFocus() == amount; }));
  const std::vector<MenuItemRead> byMenuKey =
      RunMenu([] { wintest::SendKeys({VK_APPS}); }, {VK_ESCAPE});
  EXPECT_EQ(Captions(byMenuKey), shared::kMenuCaptions);
}

// Regression: the first right-click into a field selected its text but
// offered Cut and Copy greyed, as if nothing were selected.
TEST_F(MenuCommandsTest, RightClickIntoAnUnfocusedFieldOffersCutAndCopyOfTheTextItSelects) {
  ASSERT_TRUE(wintest::PollUntil([&] { return GetFocus() == HandleOf(Form1->Edit1); }));
  for (const shared::MenuField& f : shared::RightClickFields(*Form1)) {
    const HWND field = HandleOf(f.field);
    SCOPED_TRACE(f.name);
    ASSERT_NE(GetFocus(), field);
    const std::vector<MenuItemRead> items =
        RunMenu([&] { menutest::RightClickAt(field, wintest::ClientCenter(field)); }, {VK_ESCAPE});
    const auto grayed = [&items](UINT command) {
      for (const MenuItemRead& item : items) {
        if (item.command == command) return item.grayed;
      }
      ADD_FAILURE() << "no item " << command;
      return true;
    };
    EXPECT_EQ(grayed(WM_CUT), !f.cut);
    EXPECT_FALSE(grayed(WM_COPY));
    EXPECT_EQ(GetFocus(), field);
    const wintest::Selection selection = wintest::SelectionOf(field);
    EXPECT_EQ(selection.start, 0u);
    EXPECT_EQ(selection.end, menutest::TextOf(field).size());
  }
}

TEST_F(MenuCommandsTest, StayOnTopTwiceEntersAndLeavesTheTopmostBandWithTheCheckMark) {
  Choose(0);
  EXPECT_TRUE(TopmostBecomes(Window(), true));
  EXPECT_TRUE(Form1->StayonTop1.Checked);

  const std::vector<MenuItemRead> second = Choose(0);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_TRUE(second[0].checked);  // as it was shown before the second choice
  EXPECT_TRUE(TopmostBecomes(Window(), false));

  const std::vector<MenuItemRead> after = ReadAndDismiss();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_FALSE(after[0].checked);
  EXPECT_FALSE(IsTopmost(Window()));
}

TEST_F(MenuCommandsTest, AboutLeavesTheBandWhileOpenOnlyWhenStayOnTopIsChecked) {
  const HWND about = HandleOf(*AboutBox);
  for (bool stayOnTop : {true, false}) {
    SCOPED_TRACE(stayOnTop ? "checked" : "unchecked");
    if (stayOnTop) Choose(0);
    ASSERT_TRUE(TopmostBecomes(Window(), stayOnTop));

    bool aboutShown = false;
    bool topmostDuring = true;
    bool mainEnabledDuring = true;
    Choose(2, [&] {
      aboutShown = menutest::WaitFor([&] { return IsWindowVisible(about) != FALSE; });
      topmostDuring = !menutest::WaitFor([&] { return !IsTopmost(Window()); });
      mainEnabledDuring = !menutest::WaitFor([&] { return !IsWindowEnabled(Window()); });
      PostMessageA(about, WM_CLOSE, 0, 0);
      menutest::WaitFor([&] { return !IsWindowVisible(about); });
    });
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(topmostDuring);
    EXPECT_FALSE(mainEnabledDuring);  // modal
    EXPECT_TRUE(TopmostBecomes(Window(), stayOnTop));
    EXPECT_EQ(Form1->StayonTop1.Checked, stayOnTop);
    if (stayOnTop) Choose(0);
  }
}

TEST_F(MenuCommandsTest, CalendarShowsTheCalendarWindowModelessly) {
  Choose(1);
  const HWND calendar = HandleOf(*CalendarForm);
  EXPECT_TRUE(wintest::PollUntil([&] { return IsWindowVisible(calendar) != FALSE; }));
  EXPECT_TRUE(IsWindowEnabled(Window()));
  CalendarForm->Hide();
}

TEST_F(MenuCommandsTest, ViewReadmeWithoutTheFileBeepsThenShowsTheNoticeAndNothingElse) {
  void* realBeep =
      menutest::ReplaceImport("user32.dll", "MessageBeep", reinterpret_cast<void*>(&CountingBeep));
  ASSERT_NE(realBeep, nullptr);
  for (WORD key : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
    beeps = 0;
    int beepsWhenShown = -1;
    std::string text;
    bool closed = false;
    Choose(3, [&] {
      HWND notice = nullptr;
      if (!menutest::WaitFor([&] {
            notice = menutest::FindOwnWindow("Ombrelix", Window());
            return notice && GetForegroundWindow() == notice;
          })) {
        return;
      }
      beepsWhenShown = beeps;
      for (HWND child : menutest::ChildrenOf(notice)) {
        if (menutest::ClassOf(child) == "Static") text = menutest::TextOf(child);
      }
      wintest::SendKeys({key});
      closed = menutest::WaitFor([&] { return !IsWindowVisible(notice); });
    });
    EXPECT_EQ(beepsWhenShown, 1);
    EXPECT_EQ(text, "The README.TXT file was not found in the program directory.");
    EXPECT_TRUE(closed);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(FindReadmeNotepad(), nullptr);
    EXPECT_TRUE(wintest::PollUntil([&] { return GetForegroundWindow() == Window(); }));
  }
  menutest::ReplaceImport("user32.dll", "MessageBeep", realBeep);
}

// With Stay-on-Top on, the notice was put in the band while hidden, which
// activated it before it opened: the focus stayed on its window, not on OK.
TEST_F(MenuCommandsTest, TheNoticeOpensWithTheFocusOnOKWithStayOnTopOnOrOff) {
  const DWORD thread = GetCurrentThreadId();
  for (bool stayOnTop : {true, false}) {
    SCOPED_TRACE(stayOnTop ? "checked" : "unchecked");
    if (stayOnTop) Choose(0);
    ASSERT_TRUE(TopmostBecomes(Window(), stayOnTop));
    std::string focusClass;
    std::string focusText;
    Choose(3, [&] {
      HWND notice = nullptr;
      if (!menutest::WaitFor([&] {
            notice = menutest::FindOwnWindow("Ombrelix", Window());
            return notice && GetForegroundWindow() == notice;
          })) {
        return;
      }
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      menutest::WaitFor([&] {
        return GetGUIThreadInfo(thread, &info) && info.hwndFocus && info.hwndFocus != notice;
      });
      if (info.hwndFocus) {
        focusClass = menutest::ClassOf(info.hwndFocus);
        focusText = menutest::TextOf(info.hwndFocus);
      }
      wintest::SendKeys({VK_RETURN});
      menutest::WaitFor([&] { return !IsWindowVisible(notice); });
    });
    EXPECT_EQ(focusClass, "Button");
    EXPECT_EQ(focusText, "OK");
    if (stayOnTop) Choose(0);
  }
}

// Every window of the program shows the program's icon in its caption, on
// the taskbar and in Alt+Tab: the window's own (WM_GETICON), small and
// large, and its class's.
TEST_F(MenuCommandsTest, EveryWindowHasTheProgramsIconSmallAndLarge) {
  const struct {
    const char* name;
    HWND window;
  } windows[] = {{"main", Window()},
                 {"About", HandleOf(*AboutBox)},
                 {"calendar", HandleOf(*CalendarForm)}};
  const auto sizeOf = [](HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return SIZE{0, 0};
    BITMAP bitmap{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return SIZE{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
  };
  const SIZE largeSize{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
  const SIZE smallSize{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    const auto big = reinterpret_cast<HICON>(SendMessageA(w.window, WM_GETICON, ICON_BIG, 0));
    const auto little =
        reinterpret_cast<HICON>(SendMessageA(w.window, WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(sizeOf(big).cx, largeSize.cx);
    EXPECT_EQ(sizeOf(big).cy, largeSize.cy);
    EXPECT_EQ(sizeOf(little).cx, smallSize.cx);
    EXPECT_EQ(sizeOf(little).cy, smallSize.cy);
    EXPECT_NE(GetClassLongPtrA(w.window, GCLP_HICON), 0u);
    EXPECT_NE(GetClassLongPtrA(w.window, GCLP_HICONSM), 0u);
  }
}

TEST_F(MenuCommandsTest, ViewReadmeOpensTheFileInNotepadThroughTheShell) {
  {
    HANDLE file = CreateFileA(ReadmePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const char text[] = "Ombrelix\r\n";
    DWORD written = 0;
    WriteFile(file, text, sizeof text - 1, &written, nullptr);
    CloseHandle(file);
  }
  void* realBeep =
      menutest::ReplaceImport("user32.dll", "MessageBeep", reinterpret_cast<void*>(&CountingBeep));
  ASSERT_NE(realBeep, nullptr);
  shellCall = ShellCall{};
  realShellExecute = nullptr;
  realGetProcAddress = reinterpret_cast<GetProcAddressFunction>(menutest::ReplaceImport(
      "kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&LookingUpShellExecute)));
  ASSERT_NE(realGetProcAddress, nullptr);

  Choose(3);
  menutest::ReplaceImport("kernel32.dll", "GetProcAddress",
                          reinterpret_cast<void*>(realGetProcAddress));
  menutest::ReplaceImport("user32.dll", "MessageBeep", realBeep);

  EXPECT_EQ(shellCall.count, 1);
  EXPECT_EQ(shellCall.owner, Window());
  EXPECT_FALSE(shellCall.verbGiven);
  EXPECT_EQ(shellCall.file, "NOTEPAD.EXE");
  EXPECT_EQ(shellCall.parameters, ReadmePath());  // unquoted
  EXPECT_FALSE(shellCall.directoryGiven);
  EXPECT_EQ(shellCall.show, SW_SHOW);
  EXPECT_EQ(beeps, 0);

  HWND notepad = nullptr;
  EXPECT_TRUE(wintest::PollUntil([&] { return (notepad = FindReadmeNotepad()) != nullptr; }));
  if (notepad) {
    PostMessageA(notepad, WM_CLOSE, 0, 0);
    wintest::PollUntil([&] { return !IsWindow(notepad); });
  }
  EXPECT_EQ(menutest::FindOwnWindow("Ombrelix", Window()), nullptr);  // no notice
}

}  // namespace
}  // namespace ombrelix
