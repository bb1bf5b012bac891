// The label's Qt half: a QLabel, so that screen readers read its text (and
// name the field it is the buddy of), drawn by us over whatever its parent
// paints. The mouse passes through it, so a right-click on it reaches the
// form's context menu.
#include <QLabel>

#include "platform/portable/backend.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"
#include "platform/ui/controls.h"

namespace ombrelix {

namespace {

class LabelNative : public NativeControl {
 public:
  explicit LabelNative(TLabel& label) : NativeControl(label) {}

  struct Creation {
    std::string Caption;
    TRect Rect;  // fitted to the caption
  };

  void Create(const Creation& creation) {
    auto* widget = new ControlWidget<QLabel>(*this);
    widget->setTextFormat(Qt::PlainText);
    widget->setText(ToQString(creation.Caption));
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    PaintByUs();
    Adopt(widget, creation.Rect);
  }

  std::string Text() const override { return FromQString(Label()->text()); }
  void SetText(const std::string& text) override { Label()->setText(ToQString(text)); }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(Widget()); }
};

}  // namespace

void TLabel::CreateNative(const TLabelSettings& settings) {
  TRect rect = RectOf(settings.Bounds);
  if (autoSize_) {
    const TSize size = FittedSize();
    rect.Right = rect.Left + size.Width;
    rect.Bottom = rect.Top + size.Height;
  }
  MakeNative<LabelNative>(*this, LabelNative::Creation{settings.Caption, rect});
}

TSize native::MeasureText(const std::string& text, const TFont& font, int maxWidth) {
  return ombrelix::MeasureText(text, font, maxWidth);
}

// Qt has painted the parent under the label already.
bool native::PaintParentUnder(NativeControl&, Canvas&) {
  return true;
}

}  // namespace ombrelix
