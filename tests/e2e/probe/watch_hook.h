// What ombrelix-probe's watch-start and its hook DLL share: the hook runs in
// the watched program's window thread, stops it when its first untitled
// top-level window is shown until the probe has looked, and, while the
// probe holds the program, again after each message the thread sends
// itself: the program goes on one message at a time, however busy the
// machine.
#pragma once

#include <windows.h>

namespace ombrelix_probe {

// One watch per Wine server (the tests hold the desktop one at a time).
inline constexpr wchar_t kWatchMapping[] = L"OmbrelixProbeWatch";
// Set by the hook when the window is shown, and when the held program has
// stopped again; the probe sets go when it may go on.
inline constexpr wchar_t kShownEvent[] = L"OmbrelixProbeWatchShown";
inline constexpr wchar_t kStoppedEvent[] = L"OmbrelixProbeWatchStopped";
inline constexpr wchar_t kGoEvent[] = L"OmbrelixProbeWatchGo";
// WH_CALLWNDPROC and WH_CALLWNDPROCRET.
inline constexpr char kCallHookName[] = "WatchCallHook";
inline constexpr char kHookProcName[] = "WatchHook";
inline constexpr wchar_t kHookDll[] = L"ombrelix-probe-hook.dll";

struct WatchShared {
  DWORD probePid;
  DWORD pid;         // the program's process, 0 for any with the image name
  wchar_t exe[260];  // the program's image name, lower case; empty for any
  LONG claimed;      // 1 once a window has been reported: the first one only
  LONG holding;      // 1 while the program is to stop after each message
  DWORD hwnd;        // what the hook saw
  DWORD windowPid;
  DWORD windowTid;
};

}  // namespace ombrelix_probe
