#include "platform/web/web_canvas.h"

#include "platform/web/dom.h"

namespace ombrelix {

void WebCanvas::FillRect(const TRect& r, TColor color) {
  ombrelix_dom_fill_rect(r.Left, r.Top, r.Right, r.Bottom, color);
}

void WebCanvas::FrameRect(const TRect& r, TColor color) {
  ombrelix_dom_frame_rect(r.Left, r.Top, r.Right, r.Bottom, color);
}

void WebCanvas::Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int width) {
  for (int i = 0; i < width; ++i) {
    ombrelix_dom_fill_rect(r.Left, r.Top, r.Right - 1, r.Top + 1, topLeft);
    ombrelix_dom_fill_rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1, topLeft);
    ombrelix_dom_fill_rect(r.Left, r.Bottom - 1, r.Right, r.Bottom, bottomRight);
    ombrelix_dom_fill_rect(r.Right - 1, r.Top, r.Right, r.Bottom, bottomRight);
    r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

void WebCanvas::Line(TPoint from, TPoint to, TColor color) {
  ombrelix_dom_line(from.X, from.Y, to.X, to.Y, color);
}

void WebCanvas::Polygon(const std::vector<TPoint>& points, TColor color) {
  std::vector<int> xy;
  for (const TPoint& p : points) {
    xy.push_back(p.X);
    xy.push_back(p.Y);
  }
  ombrelix_dom_polygon(xy.data(), static_cast<int>(points.size()), color);
}

void WebCanvas::FocusRect(const TRect& r) {
  ombrelix_dom_focus_rect(r.Left, r.Top, r.Right, r.Bottom);
}

void WebCanvas::Text(const TRect& r, const std::string& text, const TFont& font,
                     const TextFormat& format) {
  ombrelix_dom_text(r.Left, r.Top, r.Right, r.Bottom, text.c_str(), font.Name.c_str(),
                    font.Height, font.Bold, font.Italic, font.Color, format.Alignment,
                    format.WordWrap, format.VerticalCenter, format.Background,
                    format.Transparent);
}

TSize WebCanvas::TextExtent(const std::string& text, const TFont& font, int maxWidth) {
  return PageTextExtent(text, font, maxWidth);
}

void WebCanvas::ProgramIcon(const TRect& r) {
  ombrelix_dom_program_icon(r.Left, r.Top, r.Right, r.Bottom);
}

TSize PageTextExtent(const std::string& text, const TFont& font, int maxWidth) {
  const int size = ombrelix_dom_measure(text.c_str(), font.Name.c_str(), font.Height, font.Bold,
                                        font.Italic, maxWidth);
  return TSize{size >> 16, size & 0xFFFF};
}

}  // namespace ombrelix
