// The hook DLL of ombrelix-probe watch-start. Installed for every thread of
// the desktop, it is loaded into the programs that run meanwhile and called
// in their own threads after each window procedure returns. On the first
// untitled top-level window of the watched program to become visible it
// tells the probe and waits in the program's thread until the probe says go:
// a window that is up for a few milliseconds only is seen however late the
// probe gets a processor. While the probe holds the program, the thread
// stops again after each message it sends itself that leaves the window
// fully drawn (or hidden), until the probe lets it take one more step or
// lets go: the window can be photographed whole, however busy the machine.
#include "watch_hook.h"

#include <cwctype>
#include <initializer_list>

namespace {

using ombrelix_probe::WatchShared;

// The watch as the watched thread sees it, from its first stop on.
struct Watch {
  HANDLE mapping = nullptr;
  WatchShared* shared = nullptr;
  HANDLE shown = nullptr;
  HANDLE stopped = nullptr;
  HANDLE go = nullptr;
  HANDLE probe = nullptr;
  DWORD thread = 0;
  HWND window = nullptr;
  bool over = false;

  void Close() {
    for (HANDLE h : {probe, go, stopped, shown}) {
      if (h) CloseHandle(h);
    }
    if (shared) UnmapViewOfFile(shared);
    if (mapping) CloseHandle(mapping);
    *this = Watch{};
  }

  // Until the probe says go, or is gone: a probe that died must not stop
  // the program for good.
  void WaitForGo() {
    const HANDLE ends[] = {go, probe};
    if (WaitForMultipleObjects(2, ends, FALSE, INFINITE) != WAIT_OBJECT_0) over = true;
  }
};

Watch watch;

bool Untitled(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION;
}

BOOL CALLBACK CheckDrawn(HWND hwnd, LPARAM drawn) {
  if (IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(drawn) = false;
    return FALSE;
  }
  return TRUE;
}

// Nothing of the window or its children is waiting to be painted.
bool Drawn(HWND hwnd) {
  bool drawn = !GetUpdateRect(hwnd, nullptr, FALSE);
  if (drawn) EnumChildWindows(hwnd, CheckDrawn, reinterpret_cast<LPARAM>(&drawn));
  return drawn;
}

bool IsWatchedImage(const WatchShared& shared) {
  if (shared.pid) return shared.pid == GetCurrentProcessId();
  if (!shared.exe[0]) return true;
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  const wchar_t* name = path;
  for (const wchar_t* c = path; *c; ++c) {
    if (*c == L'\\' || *c == L'/') name = c + 1;
  }
  for (int i = 0;; ++i) {
    if (static_cast<wchar_t>(std::towlower(name[i])) != shared.exe[i]) return false;
    if (!name[i]) return true;
  }
}

// A window of this process shown: the splash, when it is the watch's first.
void Shown(HWND hwnd) {
  Watch w;
  w.mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, ombrelix_probe::kWatchMapping);
  if (!w.mapping) return;  // no watch going on
  w.shared = static_cast<WatchShared*>(
      MapViewOfFile(w.mapping, FILE_MAP_WRITE, 0, 0, sizeof(WatchShared)));
  w.shown = OpenEventW(EVENT_MODIFY_STATE, FALSE, ombrelix_probe::kShownEvent);
  w.stopped = OpenEventW(EVENT_MODIFY_STATE, FALSE, ombrelix_probe::kStoppedEvent);
  w.go = OpenEventW(SYNCHRONIZE, FALSE, ombrelix_probe::kGoEvent);
  w.probe = w.shared ? OpenProcess(SYNCHRONIZE, FALSE, w.shared->probePid) : nullptr;
  if (!w.shared || !w.shown || !w.stopped || !w.go || !w.probe ||
      w.shared->probePid == GetCurrentProcessId() || !IsWatchedImage(*w.shared) ||
      InterlockedCompareExchange(&w.shared->claimed, 1, 0) != 0) {
    w.Close();
    return;
  }
  w.shared->hwnd = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hwnd));
  w.shared->windowPid = GetCurrentProcessId();
  w.shared->windowTid = w.thread = GetCurrentThreadId();
  w.window = hwnd;
  watch = w;
  SetEvent(watch.shown);
  watch.WaitForGo();
}

// After a later message of the watched thread: one more stop while held,
// once there is something to see.
void Step() {
  const bool seeable = !IsWindowVisible(watch.window) || Drawn(watch.window);
  if (seeable && InterlockedCompareExchange(&watch.shared->holding, 0, 0)) {
    SetEvent(watch.stopped);
    watch.WaitForGo();
  }
  if (watch.over || !InterlockedCompareExchange(&watch.shared->holding, 0, 0)) {
    watch.Close();
    watch.over = true;
  }
}

// How many window procedures of this thread are running: a stop is made
// only between them, never within one (a window half painted, its update
// region taken at BeginPaint, looks drawn).
// Counted per thread, in a TLS slot.
DWORD depthSlot = TLS_OUT_OF_INDEXES;

int Depth() {
  return static_cast<int>(reinterpret_cast<INT_PTR>(TlsGetValue(depthSlot)));
}

void AddDepth(int change) {
  TlsSetValue(depthSlot, reinterpret_cast<void*>(static_cast<INT_PTR>(Depth() + change)));
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    depthSlot = TlsAlloc();
    if (depthSlot == TLS_OUT_OF_INDEXES) return FALSE;
  } else if (reason == DLL_PROCESS_DETACH) {
    TlsFree(depthSlot);
  }
  return TRUE;
}

extern "C" __declspec(dllexport) LRESULT CALLBACK WatchCallHook(int code, WPARAM wParam,
                                                                LPARAM lParam) {
  if (code == HC_ACTION) AddDepth(1);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK WatchHook(int code, WPARAM wParam,
                                                            LPARAM lParam) {
  if (code == HC_ACTION && Depth() > 0) AddDepth(-1);
  if (code == HC_ACTION && !watch.over) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (watch.thread) {
      // Only what the thread sends itself: a message from another thread
      // would keep that thread waiting too.
      if (wParam && watch.thread == GetCurrentThreadId() && Depth() == 0) Step();
    } else if (call->message == WM_WINDOWPOSCHANGED) {
      // Both ShowWindow and SetWindowPos(SWP_SHOWWINDOW) send this once the
      // window is visible.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
      HWND hwnd = call->hwnd;
      if ((pos->flags & SWP_SHOWWINDOW) && GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow() &&
          IsWindowVisible(hwnd) && Untitled(hwnd))
        Shown(hwnd);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
