// first-map [--memory] NAME PROGRAM [ARGUMENT...]
// Starts PROGRAM and prints the milliseconds until a viewable window named
// NAME appears on the display, then ends the program. The tree is polled
// every millisecond: the window manager reparents clients, so map events on
// the root window would name its frames, not the program's windows.
// With --memory it then waits until the program is idle (no CPU time used
// for 300 ms, at most 5 s) and prints its proportional memory and its
// dirty private memory in kilobytes after the time: "MS PSS DIRTY".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool IsNamedAndViewable(Display* display, Window window, const char* name) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  char* title = nullptr;
  if (!XFetchName(display, window, &title) || !title) return false;
  const bool same = std::strcmp(title, name) == 0;
  XFree(title);
  return same;
}

bool Find(Display* display, Window window, const char* name, int depth) {
  if (IsNamedAndViewable(display, window, name)) return true;
  if (depth == 0) return false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    found = Find(display, children[i], name, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

// User and system time in clock ticks, or -1 once the process is gone.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The name in parentheses may hold spaces; the fields follow the last ')'.
  const std::size_t end = line.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(line.substr(end + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

void WaitUntilIdle(pid_t pid) {
  using Clock = std::chrono::steady_clock;
  const auto limit = Clock::now() + std::chrono::seconds(5);
  long ticks = CpuTicks(pid);
  auto quietSince = Clock::now();
  while (Clock::now() < limit && Clock::now() - quietSince < std::chrono::milliseconds(300)) {
    usleep(20000);
    const long now = CpuTicks(pid);
    if (now != ticks) {
      ticks = now;
      quietSince = Clock::now();
    }
  }
}

// Pss and Private_Dirty of smaps_rollup, in kilobytes. The Pss depends on
// how many other processes map the same libraries at the time; the dirty
// private pages (heap, stacks, written data) are the program's own.
bool ReadMemory(pid_t pid, long& pss, long& unshared) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  bool found = false;
  pss = 0;
  unshared = 0;
  while (std::getline(rollup, line)) {
    std::istringstream fields(line);
    std::string name;
    long kilobytes = 0;
    if (!(fields >> name >> kilobytes)) continue;  // the range line
    if (name == "Pss:") {
      pss = kilobytes;
      found = true;
    }
    if (name == "Private_Dirty:") unshared += kilobytes;
  }
  return found;
}

// A program that does not end on SIGTERM within three seconds is killed.
void End(pid_t child) {
  kill(child, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// A window that goes while it is being looked at is no failure.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool memory = argc > 1 && std::strcmp(argv[1], "--memory") == 0;
  if (memory) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: first-map [--memory] NAME PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first-map: no display\n");
    return 1;
  }
  XSetErrorHandler(&IgnoreErrors);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // Its chatter would mix with the figures.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  if (child < 0) return 1;
  const auto limit = start + std::chrono::seconds(30);
  bool found = false;
  while (!found && std::chrono::steady_clock::now() < limit) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;
    found = Find(display, DefaultRootWindow(display), argv[1], 3);
    if (!found) usleep(1000);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  long pss = 0;
  long unshared = 0;
  bool measured = false;
  if (found && memory) {
    WaitUntilIdle(child);
    measured = ReadMemory(child, pss, unshared);
  }
  End(child);
  XCloseDisplay(display);
  if (!found) {
    std::fprintf(stderr, "first-map: no window named '%s' appeared\n", argv[1]);
    return 1;
  }
  const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
  if (!memory) {
    std::printf("%.1f\n", ms);
    return 0;
  }
  if (!measured) {
    std::fprintf(stderr, "first-map: the memory of '%s' could not be read\n", argv[2]);
    return 1;
  }
  std::printf("%.1f %ld %ld\n", ms, pss, unshared);
  return 0;
}
