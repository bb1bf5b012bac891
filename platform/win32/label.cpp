// The label's Win32 half: a STATIC window, so it has a name for screen
// readers, drawn by us (owner-draw) so that it can be transparent over
// bevels and images. Without SS_NOTIFY the system makes it transparent to
// the mouse, so a right-click on it reaches the form's context menu.
#include "platform/portable/backend.h"
#include "platform/ui/controls.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

class LabelWindow : public NativeControl {
 public:
  explicit LabelWindow(TLabel& label) : NativeControl(label), label_(label) {}

  void Create(const TLabelSettings& settings) {
    WindowCreation creation;
    creation.ClassName = "STATIC";
    creation.Style = WS_VISIBLE | SS_OWNERDRAW;
    creation.Text = settings.Caption;
    creation.Rect = ScaledRect(settings.Bounds);
    // Made at the size of its text: a resize after creation costs the
    // system a round of messages and a trip to the window server for every
    // label. Measured when the window is made: on a form that waits for its
    // showing, then.
    if (settings.AutoSize) {
      const TSize size = label_.FittedSize();
      creation.Rect.right = creation.Rect.left + size.Width;
      creation.Rect.bottom = creation.Rect.top + size.Height;
    }
    CreateFor(creation);
  }

  LRESULT Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_ERASEBKGND:
        return 1;  // the drawing covers everything
      case WM_PRINTCLIENT: {
        GdiCanvas canvas(reinterpret_cast<HDC>(m.WParam));
        label_.PaintClient(canvas);
        return 0;
      }
      default:
        return NativeControl::Dispatch(m);
    }
  }

  bool Reflect(WindowMessage& m) override {
    if (m.Id != WM_DRAWITEM) return false;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
    GdiCanvas canvas(item->hDC);
    label_.PaintClient(canvas);
    m.Result = TRUE;
    return true;
  }

 private:
  TLabel& label_;
};

}  // namespace

void TLabel::CreateNative(const TLabelSettings& settings) {
  MakeNative<LabelWindow>(*this, settings);
}

// Measured on a memory context, which has the screen's resolution and, unlike
// the screen's own, needs no word with the window server.
TSize native::MeasureText(const std::string& text, const TFont& font, int maxWidth) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) ThrowLastError("CreateCompatibleDC");
  TSize size;
  {
    GdiCanvas canvas(dc);
    size = canvas.TextExtent(text, font, maxWidth);
  }
  DeleteDC(dc);
  return size;
}

// What the parent shows under the control, drawn in the parent's
// coordinates.
bool native::PaintParentUnder(NativeControl& native, Canvas& canvas) {
  // This backend makes every canvas it paints with, each over a device
  // context.
  auto* gdi = static_cast<GdiCanvas*>(&canvas);
  const TWinControl& control = native.Owner();
  const TRect bounds = control.BoundsRect();
  POINT origin;
  OffsetViewportOrgEx(gdi->Dc(), -bounds.Left, -bounds.Top, &origin);
  control.Parent()->PaintClient(canvas);
  SetViewportOrgEx(gdi->Dc(), origin.x, origin.y, nullptr);
  return true;
}

}  // namespace ombrelix
