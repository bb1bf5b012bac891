#include "platform/portable/readable_color.h"

namespace ombrelix {

namespace {

// Eighths of the way from the designed colour to white.
constexpr int kMixSteps = 8;

int Mixed(int from, int step) {
  return from + (255 - from) * step / kMixSteps;
}

}  // namespace

// (light + 0.05) / (dark + 0.05) >= 4.5, each side halved to stay within
// 32 bits.
bool Readable(const Rgb& a, const Rgb& b) {
  constexpr std::uint32_t kFlare = kScaledLuminanceOne / 20;
  std::uint32_t light = (ScaledLuminance(a) + kFlare) / 2;
  std::uint32_t dark = (ScaledLuminance(b) + kFlare) / 2;
  if (light < dark) {
    const std::uint32_t swap = light;
    light = dark;
    dark = swap;
  }
  return 2 * light >= 9 * dark;
}

Rgb ReadableOn(const Rgb& text, const Rgb& background) {
  // Light: black reads at least as well as white on it, from a luminance of
  // sqrt(0.05 x 1.05) - 0.05 = 0.179 up, where the two contrasts meet.
  constexpr std::uint32_t kLight = 117392049u;
  if (Readable(text, background) || ScaledLuminance(background) >= kLight) return text;
  Rgb mixed = text;
  for (int step = 1; step <= kMixSteps && !Readable(mixed, background); ++step) {
    mixed = Rgb{Mixed(text.Red, step), Mixed(text.Green, step), Mixed(text.Blue, step)};
  }
  return mixed;
}

}  // namespace ombrelix
