// The portable canvas over an HTML canvas element of the page: the controls
// the program draws itself paint through it.
#pragma once

#include "platform/ui/canvas.h"

namespace ombrelix {

class WebCanvas : public Canvas {
 public:
  void FillRect(const TRect& rect, TColor color) override;
  void FrameRect(const TRect& rect, TColor color) override;
  void Frame3D(TRect& rect, TColor topLeft, TColor bottomRight, int width) override;
  void Line(TPoint from, TPoint to, TColor color) override;
  void Polygon(const std::vector<TPoint>& points, TColor color) override;
  void FocusRect(const TRect& rect) override;
  void Text(const TRect& rect, const std::string& text, const TFont& font,
            const TextFormat& format) override;
  TSize TextExtent(const std::string& text, const TFont& font, int maxWidth = 0) override;
  void ProgramIcon(const TRect& rect) override;
  int Scale(int pixelsAt96) const override { return pixelsAt96; }
};

// A text's extent in the page's font for a TFont.
TSize PageTextExtent(const std::string& text, const TFont& font, int maxWidth);

}  // namespace ombrelix
