// Driving real windows from an in-process test: pumping the queue until it
// is idle, polling for a state, real key and mouse input, message boxes
// closed from a second thread, and reading windows back. Nothing here waits
// a fixed time for a state: every wait polls for what it needs, with a limit
// generous enough for a slow, busy machine.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ombrelix::wintest {

// How long a poll waits before the state it waits for counts as missing.
// Only a failing test waits that long.
constexpr DWORD kPatienceMs = 20000;

// Handles every message waiting in the queue, then returns. The default
// translates and dispatches each; a window layer with its own message
// filtering installs its own (for example its ProcessMessages).
using QueueDrainer = std::function<void()>;
void SetQueueDrainer(QueueDrainer drainer);

// Dispatches everything queued, then keeps waiting (MsgWaitForMultipleObjects)
// until no message has come for quietMs, or maxMs have passed in all. A
// pump, not a wait: what a test expects afterwards it polls for.
void PumpUntilIdle(DWORD quietMs = 40, DWORD maxMs = 3000);

// Pumps until condition() holds; false when timeoutMs pass first.
bool PollUntil(const std::function<bool()>& condition, DWORD timeoutMs = kPatienceMs);

// The same without pumping, for a thread other than the windows' own.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = kPatienceMs);

// Pumps until read() returns `expected`; the failure names the last value
// read. For example EXPECT_TRUE(Becomes([&] { return Selected(); }, date)).
template <typename Read, typename Expected>
::testing::AssertionResult Becomes(const Read& read, const Expected& expected,
                                   DWORD timeoutMs = kPatienceMs) {
  auto last = read();
  if (PollUntil([&] { return (last = read()) == expected; }, timeoutMs)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "still " << ::testing::PrintToString(last) << " after " << timeoutMs << " ms; expected "
         << ::testing::PrintToString(expected);
}

// Pumps until the window's text is `expected`.
::testing::AssertionResult TextBecomes(HWND window, const std::string& expected,
                                       DWORD timeoutMs = kPatienceMs);
// Pumps until the focus is on `window`.
::testing::AssertionResult FocusBecomes(HWND window, DWORD timeoutMs = kPatienceMs);

// Runs `step` once from inside the modal loop that the next ShowModal
// starts, through a thread timer that the loop dispatches. The step may run
// before the modal window is up: it polls for the state it needs.
void DuringModal(std::function<void()> step);

// --- Input ---------------------------------------------------------------

// Makes `window` the foreground window so that SendInput reaches it, and
// waits until it is; false when the system refuses.
bool BringToFront(HWND window);

// Input through SendInput reaches the queue when the system gets to it,
// which on a busy machine may be late. So the input helpers that pump mark
// their last event and pump until this thread has taken it from its queue
// and dispatched it, then until idle; a mark that never arrives (the input
// went to another thread) fails the test.

// A key press: each key of the chord goes down in order and up in reverse
// (for example {VK_SHIFT, VK_TAB}).
void PressKeys(std::initializer_list<WORD> chord);
// The same without pumping or waiting, for a thread other than the windows'
// own.
void SendKeys(std::initializer_list<WORD> chord);
void PressKey(WORD vk);
// Types printable ASCII text key by key (with Shift where the layout needs
// it), each key taken and dispatched before the next.
void TypeText(std::string_view text);

// The lParam that a real WM_KEYDOWN / WM_KEYUP of vk carries (repeat count
// 1, scan code, extended flag, previous state, transition state).
LPARAM KeyLParam(WORD vk, bool up);
// A keystroke posted straight to `target` as WM_KEYDOWN and WM_KEYUP with
// real lParams; the pump's TranslateMessage makes the WM_CHAR.
void PostKey(HWND target, WORD vk);

// Puts the pointer on a point of the window's client area and sends a
// mouse move there.
void MoveMouseTo(HWND window, POINT client);
// One mouse button event at the pointer (MOUSEEVENTF_LEFTDOWN, ...UP, ...).
void MouseButton(DWORD flags);
// A left click (down and up) at a point of the window's client area.
void ClickAt(HWND window, POINT client);
POINT ClientCenter(HWND window);

// --- Reading windows back -----------------------------------------------

std::string TextOf(HWND window);
std::string ClassOf(HWND window);
struct Selection {
  DWORD start;
  DWORD end;
};
Selection SelectionOf(HWND edit);
// Client rectangle in screen coordinates.
RECT ClientRectOnScreen(HWND window);
// Window rectangle in the parent's client coordinates.
RECT RectInParent(HWND child);
LONG StyleOf(HWND window);
LONG ExStyleOf(HWND window);
// A pixel of the window's client area as painted now (COLORREF, 0x00BBGGRR).
COLORREF PixelAt(HWND window, POINT client);
// The colour most pixels of the client rectangle `area` have.
COLORREF DominantColour(HWND window, RECT area);

// --- What a screen reader reads ------------------------------------------

// The window's client object as a screen reader asks for it
// (AccessibleObjectFromWindow with OBJID_CLIENT), and its name, value and
// role; result is the first failure, S_OK when all three could be asked.
struct AccessibleRead {
  HRESULT result = E_FAIL;
  std::string name;   // empty when there is none
  std::string value;  // empty when there is none
  std::string description;  // empty when there is none
  LONG role = 0;
};
AccessibleRead ReadAccessible(HWND window);

// --- Message boxes -------------------------------------------------------

struct MessageBoxInfo {
  HWND window = nullptr;  // null: no box appeared
  HWND owner = nullptr;
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;  // captions of the visible buttons
  HICON icon = nullptr;              // the box's icon, null when none
};

// A visible message box (#32770) of this process, owned by `owner` when
// that is not null; null when there is none.
HWND FindMessageBox(HWND owner = nullptr);
MessageBoxInfo ReadMessageBox(HWND box);
bool IsStopIcon(HICON icon);

// Waits on a second thread for a message box of this process, reads it and
// presses its button `button`, while the test's thread is blocked in the
// box's modal loop. Wait() joins and returns what was read.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(DWORD timeoutMs = kPatienceMs, int button = IDOK);
  ~MessageBoxCloser();
  MessageBoxCloser(const MessageBoxCloser&) = delete;
  MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

  MessageBoxInfo Wait();

 private:
  std::thread thread_;
  MessageBoxInfo info_;
};

}  // namespace ombrelix::wintest
