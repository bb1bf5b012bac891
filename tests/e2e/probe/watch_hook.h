// What ombrelix-probe's watch-start and its hook DLL share: the hook runs in
// the watched program's window thread, at the moment its first untitled
// top-level window is shown, and keeps that thread there until the probe
// has looked (and, to photograph the window, suspended the thread).
#pragma once

#include <windows.h>

namespace ombrelix_probe {

// One watch per Wine server (the tests hold the desktop one at a time).
inline constexpr wchar_t kWatchMapping[] = L"OmbrelixProbeWatch";
// Set by the hook when the window is shown; the probe sets the other one
// when the program may go on.
inline constexpr wchar_t kShownEvent[] = L"OmbrelixProbeWatchShown";
inline constexpr wchar_t kGoEvent[] = L"OmbrelixProbeWatchGo";
inline constexpr char kHookProcName[] = "WatchHook";
inline constexpr wchar_t kHookDll[] = L"ombrelix-probe-hook.dll";

struct WatchShared {
  DWORD probePid;
  DWORD pid;         // the program's process, 0 for any with the image name
  wchar_t exe[260];  // the program's image name, lower case; empty for any
  LONG claimed;      // 1 once a window has been reported: the first one only
  DWORD hwnd;        // what the hook saw
  DWORD windowPid;
  DWORD windowTid;
};

}  // namespace ombrelix_probe
