// The panel's shared half: its caption and its painting.
#include "platform/ui/panel.h"

#include "platform/portable/readable_text.h"

namespace ombrelix {

namespace {

void DrawBevel(Canvas& canvas, TRect& rect, TPanelBevel bevel, int width) {
  if (bevel == bvNone) return;
  const bool raised = bevel == bvRaised;
  canvas.Frame3D(rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight,
                 width);
}

}  // namespace

TPanel::TPanel(TWinControl& parent, const TPanelSettings& settings)
    : TWinControl(&parent, settings.Color, settings.Font, false, settings.TabOrder),
      caption_(settings.Caption),
      bevelInner_(settings.BevelInner),
      bevelOuter_(settings.BevelOuter),
      bevelWidth_(settings.BevelWidth),
      alignment_(settings.Alignment) {
  CreateNative(settings);
}

TPanel::~TPanel() = default;

// The caption is the window's text too, so screen readers and tests read it.
void TPanel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  SetNativeText(caption);
  Invalidate();
}

void TPanel::PaintClient(Canvas& canvas) {
  TRect rect = ClientRect();
  canvas.FillRect(rect, Color());
  const int width = canvas.Scale(bevelWidth_);
  DrawBevel(canvas, rect, bevelOuter_, width);
  DrawBevel(canvas, rect, bevelInner_, width);
  if (!caption_.empty()) {
    TextFormat format;
    format.Alignment = alignment_;
    format.VerticalCenter = true;
    TFont font = Font();
    font.Color = ReadableTextColor(font.Color, Color());
    canvas.Text(rect, caption_, font, format);
  }
  for (TGraphicControl* graphic : Graphics()) {
    if (graphic->Visible()) graphic->Paint(canvas);
  }
}

TAccessible TPanel::Describe() const {
  if (!Children().empty()) return {AccessibleRole::Pane, caption_};
  return {AccessibleRole::Text, caption_};
}

}  // namespace ombrelix
