// The About box's and the splash window's labels as tables, which the
// window tests of both backends read back from their real windows.
#pragma once

#include <string>
#include <vector>

#include "forms/Aboutbx.h"
#include "forms/Fsplash.h"
#include "platform/ui/types.h"

namespace ombrelix::shared {

// Labels of a fixed size, on the About box's panel (96 px/inch).
struct FixedLabel {
  const TLabel& label;
  TBounds bounds;
  std::string caption;
};

inline std::vector<FixedLabel> AboutFixedLabels(const TAboutBox& box) {
  return {
      {box.ProductName, {85, 16, 126, 54}, "Ombrelix:  stay-on-top Sales Tax Calculator"},
      {box.Label1, {80, 79, 138, 15}, "for 32-bit Windows"},
      {box.Label5, {36, 255, 221, 14}, box.Label5.Caption()},
  };
}

// Labels that take the size of their text start where they are put.
struct PlacedLabel {
  const TLabel& label;
  TPoint topLeft;
};

inline std::vector<PlacedLabel> AboutPlacedLabels(const TAboutBox& box) {
  return {{box.Version, {119, 103}},
          {box.Label2, {60, 146}},
          {box.Label3, {50, 161}},
          {box.Label4, {82, 239}}};
}

// The OK button's green check mark, found in the left half of its face:
// how many pixels, and the first column. `green(x, y)` reads one pixel.
struct CheckMark {
  int pixels = 0;
  int firstColumn = 0;
};

template <typename IsGreen>
CheckMark FindCheckMark(int width, int height, IsGreen green) {
  CheckMark mark{0, width};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width / 2; ++x) {
      if (!green(x, y)) continue;
      ++mark.pixels;
      if (x < mark.firstColumn) mark.firstColumn = x;
    }
  }
  return mark;
}

// The splash window's labels: where they lie and the colour of their ink.
struct InkedLabel {
  const TLabel& label;
  const char* caption;
  TRect rect;
  TColor ink;
};

inline std::vector<InkedLabel> SplashLabels(const TSplashForm& splash) {
  return {
      {splash.ProductName,
       "Ombrelix:  stay-on-top Sales Tax Calculator",
       {85, 14, 222, 71},
       clWhite},
      {splash.CreditLabel, "Ombrelix Software", {80, 130, 235, 144}, clGray},
  };
}

}  // namespace ombrelix::shared
