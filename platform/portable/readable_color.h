// Text that stays readable where a fixed text colour meets a system colour
// the desktop made dark: the contrast of WCAG 2, from relative luminance.
#pragma once

#include <cstdint>

#include "platform/portable/colors.h"

namespace ombrelix {

// The least contrast of a text against its background: WCAG's 4.5:1.
constexpr double kReadableContrast = 4.5;

// sRGB's odd channel values (1, 3, ... 255) made linear, times 65535; an
// even one lies halfway between its neighbours (two 65535ths at most away).
inline constexpr std::uint16_t kLinearOdd[128] = {
    20, 60, 99, 139, 179, 219, 264, 313, 367, 427, 491, 562,
    637, 718, 805, 898, 997, 1101, 1212, 1330, 1453, 1583, 1720, 1863,
    2013, 2170, 2333, 2504, 2681, 2866, 3058, 3258, 3464, 3678, 3900, 4129,
    4366, 4611, 4864, 5124, 5392, 5669, 5953, 6246, 6547, 6856, 7174, 7500,
    7834, 8177, 8528, 8889, 9258, 9635, 10022, 10417, 10822, 11235, 11658, 12090,
    12530, 12980, 13440, 13909, 14387, 14874, 15371, 15878, 16394, 16920, 17456, 18001,
    18556, 19121, 19696, 20281, 20876, 21481, 22096, 22721, 23357, 24002, 24658, 25325,
    26001, 26688, 27386, 28094, 28813, 29542, 30282, 31033, 31794, 32567, 33350, 34143,
    34948, 35764, 36591, 37429, 38278, 39138, 40009, 40891, 41785, 42690, 43606, 44534,
    45473, 46423, 47385, 48359, 49344, 50341, 51349, 52369, 53401, 54445, 55500, 56567,
    57646, 58737, 59840, 60955, 62082, 63221, 64372, 65535,
};

constexpr std::uint32_t LinearChannel(int value) {
  const int odd = value & 0xFF;
  if (odd & 1) return kLinearOdd[odd >> 1];
  if (odd == 0) return 0;
  return (kLinearOdd[(odd >> 1) - 1] + kLinearOdd[odd >> 1]) / 2u;
}

// Relative luminance times 655,350,000 (65535 x 10000): 0 black, the most
// white. In whole numbers, so that the program carries no floating point
// for it.
constexpr std::uint32_t ScaledLuminance(const Rgb& color) {
  return 2126u * LinearChannel(color.Red) + 7152u * LinearChannel(color.Green) +
         722u * LinearChannel(color.Blue);
}
constexpr std::uint32_t kScaledLuminanceOne = 655350000u;

// 0 (black) to 1 (white), and the contrast, 1 to 21.
constexpr double RelativeLuminance(const Rgb& color) {
  return static_cast<double>(ScaledLuminance(color)) / kScaledLuminanceOne;
}
constexpr double ContrastRatio(const Rgb& a, const Rgb& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

// Whether a and b contrast by 4.5:1 at least, exactly, in whole numbers.
bool Readable(const Rgb& a, const Rgb& b);

// The text colour to draw on a background: the designed one wherever it
// reads (4.5:1) or the background is light, as the designed backgrounds
// are, so that the designed look never changes; on a dark background, the
// designed colour mixed with white just enough to read.
Rgb ReadableOn(const Rgb& text, const Rgb& background);

}  // namespace ombrelix
