// ombrelix-probe: looks at another process's windows from outside and drives
// them with messages, for the end-to-end tests and the start-up figures.
//
// Every answer is one line: a kind word, then tab-separated key=value fields.
// Texts are UTF-8 with backslash, tab, CR, LF and other control characters
// escaped (\\, \t, \r, \n, \xNN), so a line never breaks inside a field.
// Handles are written 0x%08x and read back in any C base.
//
// Exit codes: 0 done, 1 not found or timed out, 2 bad usage, 3 a call failed.
#include <windows.h>
// After <windows.h>, which they build on.
#include <fcntl.h>
#include <io.h>
#include <oleacc.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "watch_hook.h"

namespace {

// Cross-process calls must not hang the probe when the target is stuck.
constexpr UINT kSendTimeoutMs = 5000;

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string Hex(std::uintptr_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(value));
  return text;
}

std::string HandleText(HWND hwnd) {
  return Hex(reinterpret_cast<std::uintptr_t>(hwnd));
}

// One output line, built field by field.
class Line {
 public:
  explicit Line(const char* kind) : text_(kind) {}
  Line& Add(const char* key, const std::string& value) {
    text_ += '\t';
    text_ += key;
    text_ += '=';
    text_ += value;
    return *this;
  }
  Line& Add(const char* key, long long value) { return Add(key, std::to_string(value)); }
  Line& AddText(const char* key, const std::string& value) { return Add(key, Escaped(value)); }
  Line& AddRect(const char* key, const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", r.left, r.top, r.right - r.left,
                  r.bottom - r.top);
    return Add(key, std::string(text));
  }
  void Print() const {
    std::fputs(text_.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }

 private:
  std::string text_;
};

// Waits while answering messages sent to the probe's own thread: Wine gives
// it an IME window, and a program that broadcasts at start-up would wait
// for a probe that merely slept.
void Pause(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

// WM_GETTEXT, since GetWindowText does not read other processes' controls.
std::string TextOf(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &length))
    return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_NORMAL, kSendTimeoutMs, &copied))
    return {};
  text.resize(std::min<std::size_t>(copied, length));
  return Utf8(text);
}

std::string ClassOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return Utf8(name);
}

RECT ClientOnScreen(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  OffsetRect(&r, origin.x, origin.y);
  return r;
}

// Image names by process id. A snapshot costs the server much work, so one
// is taken only for a process not named before, and at most every 50 ms:
// polling must not slow down the program it watches. A process that has
// only just started may have no name yet; it is asked again later.
std::string ProcessName(DWORD pid) {
  static std::map<DWORD, std::string> names;
  static ULONGLONG lastSnapshot = 0;
  auto known = names.find(pid);
  if (known != names.end()) return known->second;
  const ULONGLONG now = GetTickCount64();
  if (lastSnapshot && now - lastSnapshot < 50) return {};
  lastSnapshot = now;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot != INVALID_HANDLE_VALUE) {
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
      if (entry.szExeFile[0]) names[entry.th32ProcessID] = Utf8(entry.szExeFile);
    }
    CloseHandle(snapshot);
  }
  known = names.find(pid);
  return known != names.end() ? known->second : std::string();
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct Filter {
  DWORD pid = 0;
  std::string exe;  // image name, compared without case
  bool hasClass = false;
  std::string className;
  bool hasCaption = false;
  std::string caption;
  bool visibleOnly = false;
  int titled = -1;  // 1: WS_CAPTION set, 0: no caption, -1: either
  HWND owner = nullptr;
};

struct TopWindow {
  HWND hwnd;
  DWORD pid;
  DWORD tid;
  std::string exe;
};

bool Matches(const Filter& f, const TopWindow& w) {
  if (f.pid && w.pid != f.pid) return false;
  if (f.visibleOnly && !IsWindowVisible(w.hwnd)) return false;
  if (!f.exe.empty() && Lower(w.exe) != Lower(f.exe)) return false;
  const LONG style = GetWindowLongW(w.hwnd, GWL_STYLE);
  if (f.titled == 1 && (style & WS_CAPTION) != WS_CAPTION) return false;
  if (f.titled == 0 && (style & WS_CAPTION) == WS_CAPTION) return false;
  if (f.owner && GetWindow(w.hwnd, GW_OWNER) != f.owner) return false;
  if (f.hasClass && ClassOf(w.hwnd) != f.className) return false;
  if (f.hasCaption && TextOf(w.hwnd) != f.caption) return false;
  return true;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

std::vector<TopWindow> TopWindows(const Filter& filter) {
  std::vector<HWND> handles;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&handles));
  std::vector<TopWindow> found;
  for (HWND hwnd : handles) {
    TopWindow w{hwnd, 0, 0, {}};
    w.tid = GetWindowThreadProcessId(hwnd, &w.pid);
    if (filter.pid && w.pid != filter.pid) continue;
    if (!filter.exe.empty()) w.exe = ProcessName(w.pid);
    if (Matches(filter, w)) found.push_back(w);
  }
  return found;
}

// A window's own text without sending it a message: for a caption, and for
// windows whose thread is paused.
std::string StoredTextOf(HWND hwnd) {
  wchar_t text[512] = {};
  InternalGetWindowText(hwnd, text, 512);
  return Utf8(text);
}

Line DescribeWindow(const char* kind, HWND hwnd, bool threadRuns = true) {
  DWORD pid = 0;
  const DWORD tid = GetWindowThreadProcessId(hwnd, &pid);
  RECT outer{};
  GetWindowRect(hwnd, &outer);
  const LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
  Line line(kind);
  line.Add("hwnd", HandleText(hwnd))
      .Add("pid", static_cast<long long>(pid))
      .Add("tid", static_cast<long long>(tid))
      .AddText("class", ClassOf(hwnd))
      .AddText("text", threadRuns ? TextOf(hwnd) : StoredTextOf(hwnd))
      .Add("visible", IsWindowVisible(hwnd) ? 1 : 0)
      .Add("enabled", IsWindowEnabled(hwnd) ? 1 : 0)
      .AddRect("rect", outer)
      .AddRect("client", ClientOnScreen(hwnd))
      .Add("style", Hex(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE))))
      .Add("exstyle", Hex(static_cast<DWORD>(exStyle)))
      .Add("topmost", (exStyle & WS_EX_TOPMOST) ? 1 : 0)
      .Add("owner", HandleText(GetWindow(hwnd, GW_OWNER)))
      .Add("parent", HandleText(GetAncestor(hwnd, GA_PARENT)))
      .Add("id", static_cast<long long>(GetWindowLongPtrW(hwnd, GWLP_ID)));
  return line;
}

[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr, "ombrelix-probe: %s\n", problem);
  std::fputs(
      "usage: ombrelix-probe COMMAND ...\n"
      "  list|find [FILTER]          top-level windows (find: exit 1 when none)\n"
      "  wait|gone [FILTER]          until a window matches / none matches\n"
      "  watch-start [FILTER] [--hold FILE]   splash and main window of a start-up\n"
      "  children HWND               child windows, depth first, in z-order\n"
      "  text HWND | settext HWND TEXT | close HWND\n"
      "  focus HWND                  focus, active window and EM_GETSEL of HWND's thread\n"
      "  accessible HWND             name, value and role a screen reader reads of HWND\n"
      "  modules HWND                the DLLs loaded in the process owning HWND\n"
      "  resources HWND              GDI/USER objects of the process owning HWND\n"
      "  settext-loop HWND COUNT TEXT...   WM_SETTEXT COUNT times, cycling the texts\n"
      "  textsize FONT HEIGHT TEXT   bold text extent at a character height in pixels\n"
      "  startup EXE [--timeout MS]  times its splash and main window, then closes it\n"
      "  busy-loop [RUNS]            times the start-up's 6,000,000-increment loop\n"
      "  date [YYYY-MM-DD]           today (or that day, from 1601) in the user's locale\n"
      "FILTER: --pid N --exe NAME --class C --caption T --visible --titled --untitled\n"
      "        --owner HWND --timeout MS (wait, gone; default 10000)\n",
      stderr);
  std::exit(2);
}

HWND ParseHandle(const std::string& text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (text.empty() || *end) Usage("not a window handle");
  HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
  if (!IsWindow(hwnd)) {
    std::fprintf(stderr, "ombrelix-probe: no window %s\n", text.c_str());
    std::exit(1);
  }
  return hwnd;
}

long ParseNumber(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end) Usage("not a number");
  return value;
}

struct Options {
  Filter filter;
  DWORD timeoutMs = 10000;
};

Options ParseOptions(const std::vector<std::string>& args, std::size_t from) {
  Options o;
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) Usage("option without its value");
      return args[++i];
    };
    if (a == "--pid") {
      o.filter.pid = static_cast<DWORD>(ParseNumber(value()));
    } else if (a == "--exe") {
      o.filter.exe = value();
    } else if (a == "--class") {
      o.filter.hasClass = true;
      o.filter.className = value();
    } else if (a == "--caption") {
      o.filter.hasCaption = true;
      o.filter.caption = value();
    } else if (a == "--visible") {
      o.filter.visibleOnly = true;
    } else if (a == "--titled") {
      o.filter.titled = 1;
    } else if (a == "--untitled") {
      o.filter.titled = 0;
    } else if (a == "--owner") {
      o.filter.owner = ParseHandle(value());
    } else if (a == "--timeout") {
      o.timeoutMs = static_cast<DWORD>(ParseNumber(value()));
    } else {
      Usage(("unknown option " + a).c_str());
    }
  }
  return o;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

int List(const Options& o, bool mustFind) {
  const std::vector<TopWindow> found = TopWindows(o.filter);
  for (const TopWindow& w : found)
    DescribeWindow("window", w.hwnd).Add("exe", ProcessName(w.pid)).Print();
  return mustFind && found.empty() ? 1 : 0;
}

// Polls rather than hooks: cheap enough at 5 ms, and it sees exactly what a
// user would, whatever the target does in between.
int Wait(const Options& o, bool untilGone) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const std::vector<TopWindow> found = TopWindows(o.filter);
    const long long elapsed = static_cast<long long>(GetTickCount64() - start);
    if (!untilGone && !found.empty()) {
      DescribeWindow("window", found.front().hwnd)
          .Add("exe", found.front().exe)
          .Add("elapsed_ms", elapsed)
          .Print();
      return 0;
    }
    if (untilGone && found.empty()) {
      Line("gone").Add("elapsed_ms", elapsed).Print();
      return 0;
    }
    if (elapsed >= o.timeoutMs) {
      Line("timeout")
          .Add("elapsed_ms", elapsed)
          .Add("matching", static_cast<long long>(found.size()))
          .Print();
      return 1;
    }
    Pause(5);
  }
}

void PrintChildren(HWND parent, int depth) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    DescribeWindow("child", child).Add("depth", depth).Print();
    PrintChildren(child, depth + 1);
  }
}

bool Exists(const std::wstring& file) {
  return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Titled(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

// The watch's side of the hook DLL (watch_hook.cpp): the shared page, the
// two events and the hook, for every thread of the desktop.
class SplashWatch {
 public:
  bool Install(const Filter& filter, bool hold) {
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                  sizeof(ombrelix_probe::WatchShared),
                                  ombrelix_probe::kWatchMapping);
    if (!mapping_) return Failed("cannot make the watch's shared page");
    if (GetLastError() == ERROR_ALREADY_EXISTS) return Failed("another watch-start is running");
    shared_ = static_cast<ombrelix_probe::WatchShared*>(
        MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(ombrelix_probe::WatchShared)));
    // Manual reset: the wait below must not take the signal the check wants.
    shown_ = CreateEventW(nullptr, TRUE, FALSE, ombrelix_probe::kShownEvent);
    stopped_ = CreateEventW(nullptr, FALSE, FALSE, ombrelix_probe::kStoppedEvent);
    go_ = CreateEventW(nullptr, FALSE, FALSE, ombrelix_probe::kGoEvent);
    if (!shared_ || !shown_ || !stopped_ || !go_) return Failed("cannot make the watch's events");
    shared_->probePid = GetCurrentProcessId();
    shared_->holding = hold ? 1 : 0;
    shared_->pid = filter.pid;
    const std::wstring exe = Wide(Lower(filter.exe));
    lstrcpynW(shared_->exe, exe.c_str(), MAX_PATH);
    // Beside the probe, by its full path: the programs load it from there.
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dll(path, length);
    dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + ombrelix_probe::kHookDll;
    module_ = LoadLibraryW(dll.c_str());
    if (!module_) return Failed("cannot load " + Utf8(dll));
    auto proc = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(module_, ombrelix_probe::kHookProcName)));
    auto call = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(module_, ombrelix_probe::kCallHookName)));
    if (!proc || !call) return Failed("the hook DLL has no hook");
    // The call hook first: it counts what the other one sees return.
    callHook_ = SetWindowsHookExW(WH_CALLWNDPROC, call, module_, 0);
    hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, proc, module_, 0);
    if (!hook_ || !callHook_) return Failed("cannot install the hooks");
    return true;
  }

  ~SplashWatch() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (callHook_) UnhookWindowsHookEx(callHook_);
    if (go_) {
      if (shared_) InterlockedExchange(&shared_->holding, 0);
      SetEvent(go_);
      CloseHandle(go_);
    }
    if (program_) CloseHandle(program_);
    if (stopped_) CloseHandle(stopped_);
    if (shown_) CloseHandle(shown_);
    if (shared_) UnmapViewOfFile(shared_);
    if (mapping_) CloseHandle(mapping_);
    if (module_) FreeLibrary(module_);
  }

  HANDLE Shown() const { return shown_; }
  HWND Window() const {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(shared_->hwnd));
  }
  DWORD Pid() const { return shared_->windowPid; }
  // The program's next step, to the next message it sends itself (or its
  // end): false if it did not stop again within the time given.
  bool Step(DWORD timeoutMs) {
    if (!program_) program_ = OpenProcess(SYNCHRONIZE, FALSE, shared_->windowPid);
    SetEvent(go_);
    const HANDLE ends[] = {stopped_, program_};
    return WaitForMultipleObjects(program_ ? 2 : 1, ends, FALSE, timeoutMs) != WAIT_TIMEOUT;
  }
  void Release() {
    InterlockedExchange(&shared_->holding, 0);
    SetEvent(go_);
  }

 private:
  static bool Failed(const std::string& what) {
    std::fprintf(stderr, "ombrelix-probe: %s (error %lu)\n", what.c_str(), GetLastError());
    return false;
  }

  HANDLE mapping_ = nullptr;
  ombrelix_probe::WatchShared* shared_ = nullptr;
  HANDLE shown_ = nullptr;
  HANDLE stopped_ = nullptr;
  HANDLE go_ = nullptr;
  HANDLE program_ = nullptr;
  HMODULE module_ = nullptr;
  HHOOK hook_ = nullptr;
  HHOOK callHook_ = nullptr;
};

// The first visible titled top-level window of the filter's process.
HWND FirstTitled(const Filter& filter) {
  Filter shown = filter;
  shown.visibleOnly = true;
  shown.titled = 1;
  const std::vector<TopWindow> windows = TopWindows(shown);
  return windows.empty() ? nullptr : windows.front().hwnd;
}

// Follows a program's start-up from before it runs: start this first, wait
// for its "ready" line, then start the program. It reports the splash (the
// first untitled top-level window to be shown) and whether the main window
// (the first visible titled one) was up already, then the main window and
// whether the splash was still there. The splash is reported by a hook in
// the program, which keeps the program at the splash's showing until it has
// been described: the splash is seen however short it shows and however
// late this probe runs. With a hold file, the program is held there until
// that file exists, so that the splash can be looked at; FILE.step asks for
// one step of the program first (the window is not drawn yet when shown),
// to the next message it sends itself, and its removal says it is done.
int WatchStart(const Options& o, const std::string& holdFile) {
  const bool hold = !holdFile.empty();
  SplashWatch watch;
  if (!watch.Install(o.filter, hold)) return 3;
  Line("ready").Print();
  Filter shown = o.filter;
  shown.visibleOnly = true;
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  auto elapsed = [&] {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return Milliseconds(start, now);
  };
  HWND splash = nullptr;
  for (;;) {
    // The splash first: while the hook holds the program at its showing,
    // a main window seen below was shown before it.
    if (!splash && WaitForSingleObject(watch.Shown(), 0) == WAIT_OBJECT_0) {
      const double seen = elapsed();
      splash = watch.Window();
      if (shown.pid == 0) {
        shown.pid = watch.Pid();  // one process from now on
        shown.exe.clear();
      }
      // The program's thread answers no message while the hook waits.
      DescribeWindow("splash", splash, false)
          .Add("main_visible", FirstTitled(shown) ? 1 : 0)
          .Add("elapsed_ms", Fixed(seen))
          .Print();
      if (hold) {
        Line("held").Print();
        const std::wstring release = Wide(holdFile);
        const std::wstring step = Wide(holdFile + ".step");
        const ULONGLONG since = GetTickCount64();
        while (!Exists(release) && GetTickCount64() - since < o.timeoutMs) {
          if (Exists(step)) {
            if (!watch.Step(o.timeoutMs)) break;  // stuck: the reader times out
            DeleteFileW(step.c_str());
          }
          Pause(5);
        }
      }
      watch.Release();
      if (hold) Line("released").Print();
    }
    const std::vector<TopWindow> windows = TopWindows(shown);
    HWND untitled = nullptr;
    HWND titled = nullptr;
    for (const TopWindow& w : windows) {
      if (shown.pid == 0) {
        shown.pid = w.pid;  // one process from now on
        shown.exe.clear();
      }
      if (Titled(w.hwnd)) {
        if (!titled) titled = w.hwnd;
      } else if (!untitled) {
        untitled = w.hwnd;
      }
    }
    const double seen = elapsed();
    if (titled) {
      DescribeWindow("main", titled)
          .Add("splash_seen", splash ? 1 : 0)
          .Add("splash_visible", untitled ? 1 : 0)
          .Add("splash_exists", splash && IsWindow(splash) ? 1 : 0)
          .Add("elapsed_ms", Fixed(seen))
          .Print();
      return 0;
    }
    if (seen > o.timeoutMs) {
      Line("timeout").Add("splash_seen", splash ? 1 : 0).Print();
      return 1;
    }
    // Woken at once by the splash; the main window stays, polled.
    HANDLE shownEvent = watch.Shown();
    MsgWaitForMultipleObjectsEx(splash ? 0 : 1, &shownEvent, 2,
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

int Focus(HWND hwnd) {
  const DWORD tid = GetWindowThreadProcessId(hwnd, nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  HWND focus = nullptr;
  HWND active = nullptr;
  if (GetGUIThreadInfo(tid, &info)) {
    focus = info.hwndFocus;
    active = info.hwndActive;
  } else if (AttachThreadInput(GetCurrentThreadId(), tid, TRUE)) {
    focus = GetFocus();
    active = GetActiveWindow();
    AttachThreadInput(GetCurrentThreadId(), tid, FALSE);
  } else {
    std::fputs("ombrelix-probe: cannot read the focus\n", stderr);
    return 3;
  }
  Line line("focus");
  line.Add("hwnd", HandleText(focus))
      .Add("active", HandleText(active))
      .Add("foreground", HandleText(GetForegroundWindow()));
  if (focus) {
    line.AddText("class", ClassOf(focus))
        .Add("id", static_cast<long long>(GetWindowLongPtrW(focus, GWLP_ID)))
        .AddText("text", TextOf(focus));
    DWORD_PTR selection = 0;
    if (Lower(ClassOf(focus)) == "edit" &&
        SendMessageTimeoutW(focus, EM_GETSEL, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &selection))
      line.Add("sel", std::to_string(LOWORD(selection)) + "," + std::to_string(HIWORD(selection)));
  }
  line.Print();
  return 0;
}

// What a screen reader reads of a window's client object, asked across the
// process boundary as a screen reader asks.
int Accessible(HWND hwnd) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 3;
  IAccessible* object = nullptr;
  const HRESULT found =
      AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object));
  if (FAILED(found)) {
    std::fprintf(stderr, "ombrelix-probe: no accessible object (0x%08lx)\n",
                 static_cast<unsigned long>(found));
    return 3;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  BSTR value = nullptr;
  VARIANT role{};
  object->get_accName(self, &name);
  object->get_accValue(self, &value);
  object->get_accRole(self, &role);
  Line("accessible")
      .Add("hwnd", HandleText(hwnd))
      .AddText("name", name ? Utf8(name) : std::string())
      .AddText("value", value ? Utf8(value) : std::string())
      .Add("role", role.vt == VT_I4 ? static_cast<long long>(role.lVal) : -1)
      .Print();
  SysFreeString(name);
  SysFreeString(value);
  object->Release();
  return 0;
}

// The DLLs loaded in the process that owns the window, lower-case.
int Modules(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snapshot == INVALID_HANDLE_VALUE) return 3;
  std::string names;
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry)) {
    if (!names.empty()) names += ',';
    names += Lower(Utf8(entry.szModule));
  }
  CloseHandle(snapshot);
  Line("modules").Add("pid", static_cast<long long>(pid)).AddText("names", names).Print();
  return 0;
}

int SetText(HWND hwnd, const std::string& text) {
  const std::wstring wide = Wide(text);
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL,
                           kSendTimeoutMs, &result)) {
    std::fputs("ombrelix-probe: WM_SETTEXT timed out\n", stderr);
    return 3;
  }
  return 0;
}

// The process's own GDI handle table, which its PEB points to (as on
// Windows NT): one 24-byte entry per handle, type 0 when free. Wine keeps
// it current, while its GetGuiResources answers 0.
struct GdiCount {
  bool read = false;
  long long objects = 0;  // in use, stock objects left out
};

GdiCount GdiObjectsFromHandleTable(HANDLE process) {
  struct BasicInformation {
    LONG ExitStatus;
    void* PebBaseAddress;
    ULONG_PTR AffinityMask;
    LONG BasePriority;
    ULONG_PTR UniqueProcessId;
    ULONG_PTR InheritedFromUniqueProcessId;
  };
  using QueryFunction = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  auto query = reinterpret_cast<QueryFunction>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  GdiCount count;
  BasicInformation basic{};
  if (!query || query(process, 0, &basic, sizeof basic, nullptr) != 0) return count;
  constexpr std::size_t kPebGdiSharedHandleTable = 0x94;  // 32-bit PEB
  std::uint32_t table = 0;
  if (!ReadProcessMemory(process,
                         static_cast<char*>(basic.PebBaseAddress) + kPebGdiSharedHandleTable,
                         &table, sizeof table, nullptr) ||
      !table)
    return count;
  constexpr std::size_t kEntrySize = 24;
  constexpr std::size_t kEntries = 0x10000;
  constexpr std::size_t kUniqueOffset = 12;  // ExtType:7, StockFlag:1, Generation
  constexpr std::size_t kTypeOffset = 14;
  std::vector<unsigned char> entries(kEntrySize * kEntries);
  SIZE_T got = 0;
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(static_cast<std::uintptr_t>(table)),
                         entries.data(), entries.size(), &got) ||
      got != entries.size())
    return count;
  count.read = true;
  for (std::size_t i = 0; i < kEntries; ++i) {
    const unsigned char* entry = &entries[i * kEntrySize];
    const bool stock = (entry[kUniqueOffset] & 0x80) != 0;
    if (entry[kTypeOffset] != 0 && !stock) ++count.objects;
  }
  return count;
}

// USER objects are counted as windows (top-level and children) when the
// system does not answer, which covers everything Ombrelix creates there.
int Resources(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) {
    std::fputs("ombrelix-probe: cannot open the process\n", stderr);
    return 3;
  }
  Filter own;
  own.pid = pid;
  long long windows = 0;
  std::vector<HWND> pending;
  for (const TopWindow& w : TopWindows(own)) pending.push_back(w.hwnd);
  while (!pending.empty()) {
    HWND next = pending.back();
    pending.pop_back();
    ++windows;
    for (HWND c = GetWindow(next, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) pending.push_back(c);
  }
  const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
  const GdiCount table = GdiObjectsFromHandleTable(process);
  CloseHandle(process);
  Line line("resources");
  line.Add("pid", static_cast<long long>(pid))
      .Add("gdi_system", static_cast<long long>(gdi))
      .Add("user_system", static_cast<long long>(user))
      .Add("gdi_table", table.read ? std::to_string(table.objects) : std::string("unreadable"))
      .Add("windows", windows);
  // The best figure of each kind, for scripts that want one number.
  line.Add("gdi", gdi          ? std::to_string(gdi)
                  : table.read ? std::to_string(table.objects)
                               : std::string("unknown"))
      .Add("user", user ? static_cast<long long>(user) : windows)
      .Print();
  return 0;
}

int SetTextLoop(HWND hwnd, long count, const std::vector<std::string>& texts) {
  std::vector<std::wstring> wide;
  for (const std::string& t : texts) wide.push_back(Wide(t));
  const ULONGLONG start = GetTickCount64();
  for (long i = 0; i < count; ++i) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(wide[i % wide.size()].c_str()), SMTO_NORMAL,
                             kSendTimeoutMs, &result)) {
      std::fprintf(stderr, "ombrelix-probe: WM_SETTEXT %ld timed out\n", i);
      return 3;
    }
  }
  Line("settext-loop")
      .Add("count", count)
      .Add("elapsed_ms", static_cast<long long>(GetTickCount64() - start))
      .Print();
  return 0;
}

int TextSize(const std::string& face, long height, const std::string& text) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfWeight = FW_BOLD;
  font.lfCharSet = DEFAULT_CHARSET;
  const std::wstring faceName = Wide(face);
  wcsncpy(font.lfFaceName, faceName.c_str(), LF_FACESIZE - 1);
  HFONT handle = CreateFontIndirectW(&font);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!handle || !dc) return 3;
  HGDIOBJ old = SelectObject(dc, handle);
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(handle);
  Line("textsize").Add("width", size.cx).Add("height", metrics.tmHeight).Print();
  return 0;
}

// From just before CreateProcess to the first visible untitled top-level
// window of the child's first thread (a splash, if any) and to its first
// visible titled one (the main window). The child is then closed with
// WM_CLOSE.
int Startup(const std::string& exe, DWORD timeoutMs) {
  std::wstring commandLine = L"\"" + Wide(exe) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "ombrelix-probe: cannot start %s (error %lu)\n", exe.c_str(),
                 GetLastError());
    return 3;
  }
  double splashMs = -1;
  double splashGoneMs = -1;
  double mainMs = -1;
  bool splashAtMain = false;
  HWND main = nullptr;
  for (;;) {
    // Only the started thread's windows: one cheap question per poll, so
    // that the polling does not slow down what it times.
    std::vector<HWND> shown;
    EnumThreadWindows(process.dwThreadId, CollectWindow, reinterpret_cast<LPARAM>(&shown));
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [](HWND hwnd) { return !IsWindowVisible(hwnd); }),
                shown.end());
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const double elapsed = Milliseconds(start, now);
    bool untitled = false;
    for (HWND hwnd : shown) {
      const bool titled = Titled(hwnd);
      if (titled && !main) main = hwnd;
      if (!titled) untitled = true;
    }
    if (untitled && splashMs < 0) splashMs = elapsed;
    if (!untitled && splashMs >= 0 && splashGoneMs < 0) splashGoneMs = elapsed;
    if (main) {
      mainMs = elapsed;
      splashAtMain = untitled;
      break;
    }
    if (elapsed > timeoutMs || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    Pause(2);
  }
  if (main) PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, main ? timeoutMs : 0) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 99);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  Line("startup")
      .Add("splash_ms", Fixed(splashMs))
      .Add("splash_gone_ms", Fixed(splashGoneMs))
      .Add("main_ms", Fixed(mainMs))
      .Add("splash_at_main", splashAtMain ? 1 : 0)
      .Add("exit", static_cast<long long>(exitCode))
      .Print();
  return main ? 0 : 1;
}

// The same loop as the program's start-up delay, built with the same flags,
// in a small stack frame as in the program: with the counter far down a
// large frame (a 32-bit displacement) some processors run it five times
// slower, and the delay subtracted from the program's time was too long.
__attribute__((noinline)) double TimedBusyLoop() {
  LARGE_INTEGER from, to;
  QueryPerformanceCounter(&from);
  volatile std::uint32_t counter = 1;
  while (counter < 6000001) counter = counter + 1;
  QueryPerformanceCounter(&to);
  return Milliseconds(from, to);
}

int BusyLoop(long runs) {
  std::vector<double> times;
  for (long r = 0; r < runs; ++r) times.push_back(TimedBusyLoop());
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  Line("busy-loop")
      .Add("runs", runs)
      .Add("median_ms", Fixed(sorted[sorted.size() / 2]))
      .Add("min_ms", Fixed(sorted.front()))
      .Add("max_ms", Fixed(sorted.back()))
      .Print();
  return 0;
}

// Today by the local clock the program reads too, or the day given, with
// its month's name and its short date as Windows writes them in the user's
// locale: what a test expects of the program without writing a date
// pattern itself.
int DateLine(const std::string& day) {
  SYSTEMTIME date{};
  if (day.empty()) {
    GetLocalTime(&date);
  } else {
    int year = 0, month = 0, dayOfMonth = 0;
    char rest = 0;
    if (std::sscanf(day.c_str(), "%4d-%2d-%2d%c", &year, &month, &dayOfMonth, &rest) != 3)
      Usage("not a date YYYY-MM-DD");
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(dayOfMonth);
  }
  // The weekday, which the formats below do not show, from the date itself;
  // a day the month does not have comes back as another.
  const SYSTEMTIME asked = date;
  FILETIME asFileTime{};
  if (!SystemTimeToFileTime(&date, &asFileTime) || !FileTimeToSystemTime(&asFileTime, &date) ||
      date.wYear != asked.wYear || date.wMonth != asked.wMonth || date.wDay != asked.wDay) {
    std::fprintf(stderr, "ombrelix-probe: no such day %s\n", day.c_str());
    return 3;
  }
  auto format = [&](DWORD flags, const wchar_t* picture) {
    wchar_t text[128];
    const int length = GetDateFormatW(LOCALE_USER_DEFAULT, flags, &date, picture, text, 128);
    return length > 0 ? Utf8(std::wstring(text, length - 1)) : std::string();
  };
  char iso[16];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
  Line("date")
      .Add("iso", std::string(iso))
      .Add("year", static_cast<long long>(date.wYear))
      .AddText("month", format(0, L"MMMM"))
      .AddText("short", format(DATE_SHORTDATE, nullptr))
      .Print();
  return 0;
}

std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() < 2) Usage("no command");
  const std::string& command = args[1];
  auto need = [&](std::size_t n) {
    if (args.size() < n + 2) Usage("missing arguments");
  };
  if (command == "list") return List(ParseOptions(args, 2), false);
  if (command == "find") return List(ParseOptions(args, 2), true);
  if (command == "wait") return Wait(ParseOptions(args, 2), false);
  if (command == "gone") return Wait(ParseOptions(args, 2), true);
  if (command == "watch-start") {
    std::vector<std::string> rest(args.begin() + 2, args.end());
    std::string holdFile;
    auto hold = std::find(rest.begin(), rest.end(), "--hold");
    if (hold != rest.end()) {
      if (hold + 1 == rest.end()) Usage("--hold without its file");
      holdFile = *(hold + 1);
      rest.erase(hold, hold + 2);
    }
    rest.insert(rest.begin(), {args[0], command});
    return WatchStart(ParseOptions(rest, 2), holdFile);
  }
  if (command == "children") {
    need(1);
    PrintChildren(ParseHandle(args[2]), 1);
    return 0;
  }
  if (command == "text") {
    need(1);
    HWND hwnd = ParseHandle(args[2]);
    Line("text").Add("hwnd", HandleText(hwnd)).AddText("text", TextOf(hwnd)).Print();
    return 0;
  }
  if (command == "settext") {
    need(2);
    return SetText(ParseHandle(args[2]), args[3]);
  }
  if (command == "close") {
    need(1);
    return PostMessageW(ParseHandle(args[2]), WM_CLOSE, 0, 0) ? 0 : 3;
  }
  if (command == "focus") {
    need(1);
    return Focus(ParseHandle(args[2]));
  }
  if (command == "accessible") {
    need(1);
    return Accessible(ParseHandle(args[2]));
  }
  if (command == "modules") {
    need(1);
    return Modules(ParseHandle(args[2]));
  }
  if (command == "resources") {
    need(1);
    return Resources(ParseHandle(args[2]));
  }
  if (command == "settext-loop") {
    need(3);
    return SetTextLoop(ParseHandle(args[2]), ParseNumber(args[3]),
                       std::vector<std::string>(args.begin() + 4, args.end()));
  }
  if (command == "textsize") {
    need(3);
    return TextSize(args[2], ParseNumber(args[3]), args[4]);
  }
  if (command == "startup") {
    need(1);
    return Startup(args[2], ParseOptions(args, 3).timeoutMs);
  }
  if (command == "date") return DateLine(args.size() > 2 ? args[2] : std::string());
  if (command == "busy-loop") return BusyLoop(args.size() > 2 ? ParseNumber(args[2]) : 5);
  Usage(("unknown command " + command).c_str());
}

}  // namespace

int main() {
  // Plain LF lines for the shell scripts that read us.
  _setmode(_fileno(stdout), _O_BINARY);
  // Physical pixels: a probe that is not DPI aware would be shown scaled
  // coordinates of the program's windows.
  using SetAwareFunction = BOOL(WINAPI*)();
  if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
    auto setAware =
        reinterpret_cast<SetAwareFunction>(GetProcAddress(user32, "SetProcessDPIAware"));
    if (setAware) setAware();
  }
  return Run(Arguments());
}
