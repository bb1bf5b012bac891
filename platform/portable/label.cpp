// The label's shared half.
#include "platform/portable/backend.h"
#include "platform/portable/readable_text.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace ombrelix {

TLabel::TLabel(TWinControl& parent, const TLabelSettings& settings)
    : TWinControl(&parent, settings.Color.value_or(parent.Color()), settings.Font, false, -1),
      caption_(settings.Caption),
      alignment_(settings.Alignment),
      wordWrap_(settings.WordWrap),
      autoSize_(settings.AutoSize),
      transparent_(settings.Transparent),
      bounds_(settings.Bounds) {
  CreateNative(settings);
}

TLabel::~TLabel() = default;

// The caption is the window's text too, so screen readers read it.
void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  SetNativeText(caption);
  FitToText();
  Invalidate();
}

TSize TLabel::FittedSize() const {
  const int wrapWidth = wordWrap_ ? Application.Scale(bounds_.Width) : 0;
  TSize size = native::MeasureText(caption_, Font(), wrapWidth);
  if (wordWrap_) size.Width = wrapWidth;
  return size;
}

void TLabel::FitToText() {
  if (autoSize_) native::Resize(NativeOf(*this), FittedSize());
}

void TLabel::PaintClient(Canvas& canvas) {
  const TRect rect = ClientRect();
  if (!transparent_ || !Parent() || !native::PaintParentUnder(NativeOf(*this), canvas)) {
    canvas.FillRect(rect, Color());
  }
  TextFormat format;
  format.Alignment = alignment_;
  format.WordWrap = wordWrap_;
  TFont font = Font();
  font.Color = ReadableTextColor(font.Color, Color());
  canvas.Text(rect, caption_, font, format);
}

}  // namespace ombrelix
