#include "platform/win32/gdi_canvas.h"

#include "platform/win32/window.h"

namespace ombrelix {

namespace {

RECT ToRect(const TRect& rect) {
  return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom};
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  // ExtTextOut with an opaque rectangle fills without creating a brush.
  const COLORREF previous = SetBkColor(dc, color);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, previous);
}

}  // namespace

GdiCanvas::GdiCanvas(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}

GdiCanvas::~GdiCanvas() {
  RestoreDC(dc_, saved_);
}

void GdiCanvas::FillRect(const TRect& rect, TColor color) {
  FillSolid(dc_, ToRect(rect), ToColorRef(color));
}

void GdiCanvas::FrameRect(const TRect& rect, TColor color) {
  TRect inner = rect;
  Frame3D(inner, color, color, 1);
}

void GdiCanvas::Frame3D(TRect& rect, TColor topLeft, TColor bottomRight, int width) {
  const COLORREF light = ToColorRef(topLeft);
  const COLORREF dark = ToColorRef(bottomRight);
  for (int i = 0; i < width && rect.Width() > 0 && rect.Height() > 0; ++i) {
    FillSolid(dc_, RECT{rect.Left, rect.Top, rect.Right - 1, rect.Top + 1}, light);
    FillSolid(dc_, RECT{rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1}, light);
    FillSolid(dc_, RECT{rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, dark);
    FillSolid(dc_, RECT{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, dark);
    rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  }
}

void GdiCanvas::Line(TPoint from, TPoint to, TColor color) {
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ToColorRef(color)));
  if (!pen.Get()) return;
  HGDIOBJ previous = SelectObject(dc_, pen.Get());
  MoveToEx(dc_, from.X, from.Y, nullptr);
  LineTo(dc_, to.X, to.Y);
  SelectObject(dc_, previous);
}

void GdiCanvas::Polygon(const std::vector<TPoint>& points, TColor color) {
  if (points.empty()) return;
  std::vector<POINT> corners;
  corners.reserve(points.size());
  for (const TPoint& p : points) corners.push_back(POINT{p.X, p.Y});
  GdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(color)));
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ToColorRef(color)));
  if (!brush.Get() || !pen.Get()) return;
  HGDIOBJ previousBrush = SelectObject(dc_, brush.Get());
  HGDIOBJ previousPen = SelectObject(dc_, pen.Get());
  ::Polygon(dc_, corners.data(), static_cast<int>(corners.size()));
  SelectObject(dc_, previousPen);
  SelectObject(dc_, previousBrush);
}

void GdiCanvas::FocusRect(const TRect& rect) {
  const RECT r = ToRect(rect);
  DrawFocusRect(dc_, &r);
}

void GdiCanvas::Text(const TRect& rect, const std::string& text, const TFont& font,
                     const TextFormat& format) {
  GdiObject<HFONT> handle(CreateFontFor(font));
  HGDIOBJ previous = SelectObject(dc_, handle.Get());
  SetTextColor(dc_, ToColorRef(font.Color));
  if (format.Transparent) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ToColorRef(format.Background));
  }
  UINT flags = DT_EXPANDTABS | DT_NOCLIP;
  if (format.Alignment == taCenter) flags |= DT_CENTER;
  if (format.Alignment == taRightJustify) flags |= DT_RIGHT;
  if (format.WordWrap) flags |= DT_WORDBREAK;
  if (format.VerticalCenter) flags |= DT_VCENTER | DT_SINGLELINE;
  RECT r = ToRect(rect);
  DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &r, flags);
  SelectObject(dc_, previous);
}

TSize GdiCanvas::TextExtent(const std::string& text, const TFont& font, int maxWidth) {
  GdiObject<HFONT> handle(CreateFontFor(font));
  HGDIOBJ previous = SelectObject(dc_, handle.Get());
  RECT r{0, 0, maxWidth, 0};
  UINT flags = DT_CALCRECT | DT_EXPANDTABS;
  if (maxWidth > 0) flags |= DT_WORDBREAK;
  // An empty text still has the height of a line.
  const std::string measured = text.empty() ? std::string(" ") : text;
  DrawTextA(dc_, measured.c_str(), static_cast<int>(measured.size()), &r, flags);
  SelectObject(dc_, previous);
  return TSize{text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

void GdiCanvas::ProgramIcon(const TRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  // A transparent label paints its parent, icon included, into its own
  // small context: loading the icon there is wasted when it lies outside.
  const RECT area = ToRect(rect);
  if (!RectVisible(dc_, &area)) return;
  // Loaded at the size it is drawn, so the system picks and stretches the
  // best image of the group.
  HICON icon =
      static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), ProgramIconName(), IMAGE_ICON,
                                    rect.Width(), rect.Height(), LR_DEFAULTCOLOR));
  if (!icon) return;
  DrawIconEx(dc_, rect.Left, rect.Top, icon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
  DestroyIcon(icon);
}

int GdiCanvas::Scale(int pixelsAt96) const {
  return Scaled(pixelsAt96);
}

}  // namespace ombrelix
