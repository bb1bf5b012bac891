#include "tests/win/support/wintest.h"

// After windows.h, which it needs.
#include <oleacc.h>

#include <algorithm>
#include <map>
#include <utility>

namespace ombrelix::wintest {
namespace {

QueueDrainer& CurrentDrainer() {
  static QueueDrainer drainer;
  return drainer;
}

// False when WM_QUIT came: it is left in the queue for the real loop.
bool DrainQueue() {
  if (CurrentDrainer()) {
    CurrentDrainer()();
    return true;
  }
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

INPUT MouseInput(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

// The extra information an input event carries to its message
// (GetMessageExtraInfo): a tag and a running number.
constexpr ULONG_PTR kMarkTag = 0x4F4D0000;
constexpr ULONG_PTR kMarkTagMask = 0xFFFF0000;

ULONG_PTR NextMark() {
  static ULONG_PTR count = 0;
  count = (count + 1) & ~kMarkTagMask;
  return kMarkTag | count;
}

thread_local ULONG_PTR lastTakenMark = 0;

bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// Sees every message this thread takes from its queue, whichever loop
// takes it (ours, a modal loop, a message box's).
LRESULT CALLBACK NoteTakenMark(int code, WPARAM removal, LPARAM param) {
  if (code == HC_ACTION && removal == PM_REMOVE &&
      IsInputMessage(reinterpret_cast<const MSG*>(param)->message)) {
    const auto extra = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    if ((extra & kMarkTagMask) == kMarkTag) lastTakenMark = extra;
  }
  return CallNextHookEx(nullptr, code, removal, param);
}

void WatchTakenMarks() {
  thread_local HHOOK hook =
      SetWindowsHookExA(WH_GETMESSAGE, &NoteTakenMark, nullptr, GetCurrentThreadId());
  if (hook == nullptr) ADD_FAILURE() << "no message hook: " << GetLastError();
}

// Sends the events with the last one marked; pumps until this thread has
// taken the marked one, then until idle.
void SendAndTake(std::vector<INPUT> inputs, const char* what) {
  if (inputs.empty()) return;
  WatchTakenMarks();
  const ULONG_PTR mark = NextMark();
  if (inputs.back().type == INPUT_KEYBOARD) {
    inputs.back().ki.dwExtraInfo = mark;
  } else {
    inputs.back().mi.dwExtraInfo = mark;
  }
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) {
    ADD_FAILURE() << what << ": SendInput sent " << sent << " of " << inputs.size() << " events";
    return;
  }
  if (!PollUntil([mark] { return lastTakenMark == mark; })) {
    ADD_FAILURE() << what << " never reached this thread's queue (foreground window "
                  << GetForegroundWindow() << ", focus " << GetFocus() << ")";
  }
  PumpUntilIdle();
}

std::vector<INPUT> ChordInputs(std::initializer_list<WORD> chord) {
  std::vector<INPUT> inputs;
  for (WORD vk : chord) inputs.push_back(KeyInput(vk, false));
  for (auto it = std::rbegin(chord); it != std::rend(chord); ++it) {
    inputs.push_back(KeyInput(*it, true));
  }
  return inputs;
}

// The pixels of a client rectangle, copied out of the window's DC.
std::vector<COLORREF> CapturePixels(HWND window, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::vector<COLORREF> pixels;
  if (width <= 0 || height <= 0) return pixels;

  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* bgra = static_cast<const BYTE*>(bits);
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int i = 0; i < width * height; ++i) {
      pixels.push_back(RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(window, source);
  return pixels;
}

// An icon drawn on white, for comparing two icons by their looks.
std::vector<COLORREF> IconPixels(HICON icon) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all = {0, 0, 32, 32};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(memory, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(memory, x, y));
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

struct BoxSearch {
  DWORD process;
  HWND owner;
  HWND found;
};

BOOL CALLBACK FindBoxProc(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window)) return TRUE;
  if (ClassOf(window) != "#32770") return TRUE;
  if (FindWindowExA(window, nullptr, "Button", nullptr) == nullptr) return TRUE;
  if (search->owner != nullptr && GetWindow(window, GW_OWNER) != search->owner) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK ReadBoxChildProc(HWND child, LPARAM param) {
  auto* info = reinterpret_cast<MessageBoxInfo*>(param);
  const std::string kind = ClassOf(child);
  if (kind == "Static") {
    if ((StyleOf(child) & SS_TYPEMASK) == SS_ICON) {
      info->icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    } else {
      const std::string text = TextOf(child);
      if (!text.empty()) info->text += text;
    }
  } else if (kind == "Button" && IsWindowVisible(child)) {
    info->buttons.push_back(TextOf(child));
  }
  return TRUE;
}

std::function<void()>& PendingStep() {
  static std::function<void()> step;
  return step;
}

void CALLBACK RunPendingStep(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::function<void()> step = std::move(PendingStep());
  PendingStep() = nullptr;
  if (step) step();
}

}  // namespace

void DuringModal(std::function<void()> step) {
  PendingStep() = std::move(step);
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &RunPendingStep);
}

void SetQueueDrainer(QueueDrainer drainer) { CurrentDrainer() = std::move(drainer); }

void PumpUntilIdle(DWORD quietMs, DWORD maxMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (!DrainQueue()) return;
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= maxMs) return;
    const DWORD wait = std::min(quietMs, maxMs - elapsed);
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT) == WAIT_TIMEOUT) return;
  }
}

bool PollUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return condition();
    PumpUntilIdle(10, 50);
  }
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return condition();
    Sleep(10);
  }
}

::testing::AssertionResult TextBecomes(HWND window, const std::string& expected, DWORD timeoutMs) {
  return Becomes([window] { return TextOf(window); }, expected, timeoutMs);
}

::testing::AssertionResult FocusBecomes(HWND window, DWORD timeoutMs) {
  return Becomes([] { return GetFocus(); }, window, timeoutMs);
}

bool BringToFront(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  return PollUntil([window] { return GetForegroundWindow() == window; });
}

void SendKeys(std::initializer_list<WORD> chord) {
  std::vector<INPUT> inputs = ChordInputs(chord);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressKeys(std::initializer_list<WORD> chord) {
  SendAndTake(ChordInputs(chord), "a key press");
}

void PressKey(WORD vk) { PressKeys({vk}); }

void TypeText(std::string_view text) {
  for (char c : text) {
    const SHORT scan = VkKeyScanA(c);
    const WORD vk = LOBYTE(scan);
    if (HIBYTE(scan) & 1) {
      PressKeys({VK_SHIFT, vk});
    } else {
      PressKey(vk);
    }
  }
}

LPARAM KeyLParam(WORD vk, bool up) {
  const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  LPARAM lparam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (IsExtendedKey(vk)) lparam |= 1 << 24;
  if (up) lparam |= (1u << 30) | (1u << 31);
  return lparam;
}

void PostKey(HWND target, WORD vk) {
  PostMessageA(target, WM_KEYDOWN, vk, KeyLParam(vk, false));
  PostMessageA(target, WM_KEYUP, vk, KeyLParam(vk, true));
  PumpUntilIdle();
}

void MoveMouseTo(HWND window, POINT client) {
  POINT screen = client;
  ClientToScreen(window, &screen);
  // A pixel short, then a move of one pixel: a move of nothing is no move.
  SetCursorPos(screen.x - 1, screen.y);
  INPUT move = MouseInput(MOUSEEVENTF_MOVE);
  move.mi.dx = 1;
  SendAndTake({move}, "a mouse move");
}

void MouseButton(DWORD flags) {
  SendAndTake({MouseInput(flags)}, "a mouse button");
}

void ClickAt(HWND window, POINT client) {
  MoveMouseTo(window, client);
  // The release only once the press is handled, as a hand does it: a press
  // that opens a message box would otherwise have the box's loop drop the
  // release meant for the window the box disables.
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  MouseButton(MOUSEEVENTF_LEFTUP);
}

POINT ClientCenter(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return POINT{client.right / 2, client.bottom / 2};
}

std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

Selection SelectionOf(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return Selection{start, end};
}

RECT ClientRectOnScreen(HWND window) {
  RECT rect;
  GetClientRect(window, &rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT RectInParent(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
LONG ExStyleOf(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

COLORREF PixelAt(HWND window, POINT client) {
  const RECT one = {client.x, client.y, client.x + 1, client.y + 1};
  const std::vector<COLORREF> pixels = CapturePixels(window, one);
  return pixels.empty() ? CLR_INVALID : pixels.front();
}

COLORREF DominantColour(HWND window, RECT area) {
  std::map<COLORREF, int> counts;
  for (COLORREF pixel : CapturePixels(window, area)) ++counts[pixel];
  auto best = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return best == counts.end() ? CLR_INVALID : best->first;
}

namespace {

std::string Narrow(BSTR text) {
  if (text == nullptr) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(std::max(size, 1)), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(narrow.size() - 1);
  return narrow;
}

}  // namespace

AccessibleRead ReadAccessible(HWND window) {
  static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  AccessibleRead read;
  if (FAILED(com)) {
    read.result = com;
    return read;
  }
  IAccessible* object = nullptr;
  read.result =
      AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object));
  if (FAILED(read.result)) return read;
  VARIANT self = {};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  BSTR value = nullptr;
  BSTR description = nullptr;
  VARIANT role = {};
  for (HRESULT asked : {object->get_accName(self, &name), object->get_accValue(self, &value),
                        object->get_accRole(self, &role)}) {
    if (FAILED(asked) && SUCCEEDED(read.result)) read.result = asked;
  }
  // Not every object has one; its absence is no failure.
  object->get_accDescription(self, &description);
  read.name = Narrow(name);
  read.value = Narrow(value);
  read.description = Narrow(description);
  SysFreeString(description);
  if (role.vt == VT_I4) read.role = role.lVal;
  SysFreeString(name);
  SysFreeString(value);
  VariantClear(&role);
  object->Release();
  return read;
}

HWND FindMessageBox(HWND owner) {
  BoxSearch search = {GetCurrentProcessId(), owner, nullptr};
  EnumWindows(FindBoxProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

MessageBoxInfo ReadMessageBox(HWND box) {
  MessageBoxInfo info;
  info.window = box;
  info.owner = GetWindow(box, GW_OWNER);
  info.caption = TextOf(box);
  EnumChildWindows(box, ReadBoxChildProc, reinterpret_cast<LPARAM>(&info));
  return info;
}

bool IsStopIcon(HICON icon) {
  if (icon == nullptr) return false;
  HICON stop = LoadIconA(nullptr, IDI_HAND);
  return icon == stop || IconPixels(icon) == IconPixels(stop);
}

MessageBoxCloser::MessageBoxCloser(DWORD timeoutMs, int button) {
  thread_ = std::thread([this, timeoutMs, button] {
    HWND box = nullptr;
    if (!WaitFor([&box] { return (box = FindMessageBox()) != nullptr; }, timeoutMs)) return;
    info_ = ReadMessageBox(box);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    WaitFor([box] { return !IsWindow(box); }, timeoutMs);
  });
}

MessageBoxCloser::~MessageBoxCloser() {
  if (thread_.joinable()) thread_.join();
}

MessageBoxInfo MessageBoxCloser::Wait() {
  if (thread_.joinable()) thread_.join();
  return info_;
}

}  // namespace ombrelix::wintest
