// The start-up's busy delay on its own: the same 6,000,000-increment loop,
// built with the program's flags and run once in a fresh page, as the
// program runs it (its first call, before the engine has optimised it).
// The page marks the loop's start and end for the figures script.
#include <emscripten.h>

#include <cstdint>

namespace {

__attribute__((noinline)) void BusyLoop() {
  volatile std::uint32_t counter = 1;
  while (counter < 6000001) counter = counter + 1;
}

}  // namespace

int main() {
  EM_ASM({ performance.mark('busy-start'); });
  BusyLoop();
  EM_ASM({ performance.mark('busy-end'); });
}
