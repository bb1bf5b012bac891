// The hook DLL of ombrelix-probe watch-start. Installed for every thread of
// the desktop, it is loaded into the programs that run meanwhile and called
// in their own threads after each window procedure returns. On the first
// untitled top-level window of the watched program to become visible it
// tells the probe and waits in the program's thread until the probe says go:
// a window that is up for a few milliseconds only is seen however late the
// probe gets a processor.
#include "watch_hook.h"

#include <cwctype>

namespace {

using ombrelix_probe::WatchShared;

bool Untitled(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION;
}

bool IsWatchedImage(const WatchShared& watch) {
  if (watch.pid) return watch.pid == GetCurrentProcessId();
  if (!watch.exe[0]) return true;
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  const wchar_t* name = path;
  for (const wchar_t* c = path; *c; ++c) {
    if (*c == L'\\' || *c == L'/') name = c + 1;
  }
  for (int i = 0;; ++i) {
    if (std::towlower(name[i]) != watch.exe[i]) return false;
    if (!name[i]) return true;
  }
}

void Report(HWND hwnd) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, ombrelix_probe::kWatchMapping);
  if (!mapping) return;  // no watch going on
  auto* watch = static_cast<WatchShared*>(
      MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(WatchShared)));
  HANDLE shown = OpenEventW(EVENT_MODIFY_STATE, FALSE, ombrelix_probe::kShownEvent);
  HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, ombrelix_probe::kGoEvent);
  HANDLE probe = watch ? OpenProcess(SYNCHRONIZE, FALSE, watch->probePid) : nullptr;
  if (watch && shown && go && probe && watch->probePid != GetCurrentProcessId() &&
      IsWatchedImage(*watch) && InterlockedCompareExchange(&watch->claimed, 1, 0) == 0) {
    watch->hwnd = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hwnd));
    watch->windowPid = GetCurrentProcessId();
    watch->windowTid = GetCurrentThreadId();
    SetEvent(shown);
    // Until the probe says go, or is gone: a probe that died must not stop
    // the program for good.
    const HANDLE ends[] = {go, probe};
    WaitForMultipleObjects(2, ends, FALSE, INFINITE);
  }
  if (probe) CloseHandle(probe);
  if (go) CloseHandle(go);
  if (shown) CloseHandle(shown);
  if (watch) UnmapViewOfFile(watch);
  CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK WatchHook(int code, WPARAM wParam,
                                                            LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // Both ShowWindow and SetWindowPos(SWP_SHOWWINDOW) send this once the
    // window is visible.
    if (call->message == WM_WINDOWPOSCHANGED) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
      HWND hwnd = call->hwnd;
      if ((pos->flags & SWP_SHOWWINDOW) && GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow() &&
          IsWindowVisible(hwnd) && Untitled(hwnd))
        Report(hwnd);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
