// A small drawing surface for the controls the system does not have (bevels,
// panels, bitmap buttons, the month grid, spin buttons). Coordinates are
// screen pixels on the control's client area; Scale converts 96 px/inch
// figures. The Win32 backend implements it over GDI.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace ombrelix {

struct TextFormat {
  TAlignment Alignment = taLeftJustify;
  bool WordWrap = false;
  bool VerticalCenter = false;  // one line, centred in the rectangle's height
  TColor Background = clBtnFace;
  bool Transparent = true;  // false: the text's cells are filled with Background
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // A one-pixel frame just inside the rectangle.
  virtual void FrameRect(const TRect& rect, TColor color) = 0;
  // A 3-D edge `width` pixels wide just inside the rectangle, then shrinks the
  // rectangle by it: raised is topLeft = highlight, bottomRight = shadow.
  virtual void Frame3D(TRect& rect, TColor topLeft, TColor bottomRight, int width) = 0;
  // One pixel wide, the end point excluded.
  virtual void Line(TPoint from, TPoint to, TColor color) = 0;
  virtual void Polygon(const std::vector<TPoint>& points, TColor color) = 0;
  virtual void FocusRect(const TRect& rect) = 0;
  virtual void Text(const TRect& rect, const std::string& text, const TFont& font,
                    const TextFormat& format) = 0;
  // The extent of one line of text, or of the wrapped text when maxWidth > 0.
  virtual TSize TextExtent(const std::string& text, const TFont& font, int maxWidth = 0) = 0;
  // The executable's icon, stretched to the rectangle.
  virtual void ProgramIcon(const TRect& rect) = 0;

  virtual int Scale(int pixelsAt96) const = 0;
};

}  // namespace ombrelix
