// The canvas over a GDI device context; it leaves the context as it found it.
#pragma once

#include <windows.h>

#include "platform/ui/canvas.h"

namespace ombrelix {

class GdiCanvas : public Canvas {
 public:
  explicit GdiCanvas(HDC dc);
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;
  ~GdiCanvas() override;

  void FillRect(const TRect& rect, TColor color) override;
  void FrameRect(const TRect& rect, TColor color) override;
  void Frame3D(TRect& rect, TColor topLeft, TColor bottomRight, int width) override;
  void Line(TPoint from, TPoint to, TColor color) override;
  void Polygon(const std::vector<TPoint>& points, TColor color) override;
  void FocusRect(const TRect& rect) override;
  void Text(const TRect& rect, const std::string& text, const TFont& font,
            const TextFormat& format) override;
  TSize TextExtent(const std::string& text, const TFont& font, int maxWidth) override;
  void ProgramIcon(const TRect& rect) override;
  int Scale(int pixelsAt96) const override;

  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  int saved_;
};

}  // namespace ombrelix
