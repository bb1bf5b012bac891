// busy-loop [RUNS]: times the start-up's 6,000,000-increment loop RUNS
// times (default 9) and prints the median in milliseconds. Built with the
// program's flags, in a small stack frame as the program runs it, so that
// the figures script can take the delay out of the program's time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

__attribute__((noinline)) double TimedBusyLoop() {
  const auto from = std::chrono::steady_clock::now();
  volatile std::uint32_t counter = 1;
  while (counter < 6000001) counter = counter + 1;
  const auto to = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 9;
  if (runs < 1) {
    std::fprintf(stderr, "usage: busy-loop [RUNS]\n");
    return 2;
  }
  std::vector<double> times;
  for (long r = 0; r < runs; ++r) times.push_back(TimedBusyLoop());
  std::sort(times.begin(), times.end());
  std::printf("%.2f\n", times[times.size() / 2]);
  return 0;
}
