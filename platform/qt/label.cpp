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
  explicit LabelNative(TLabel& label) : NativeControl(label), label_(label) {}

  // Fitted to the caption when the widget is made (measuring loads the
  // font): on a form that waits for its showing, then.
  void Create(const TLabelSettings& settings) {
    TRect rect = RectOf(settings.Bounds);
    if (settings.AutoSize) {
      const TSize size = label_.FittedSize();
      rect.Right = rect.Left + size.Width;
      rect.Bottom = rect.Top + size.Height;
    }
    auto* widget = new ControlWidget<QLabel>(*this);
    widget->setTextFormat(Qt::PlainText);
    widget->setText(ToQString(settings.Caption));
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    PaintByUs();
    Adopt(widget, rect);
  }

  std::string Text() const override { return FromQString(Label()->text()); }
  void SetText(const std::string& text) override { Label()->setText(ToQString(text)); }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(Widget()); }

  TLabel& label_;
};

}  // namespace

void TLabel::CreateNative(const TLabelSettings& settings) {
  MakeNative<LabelNative>(*this, settings);
}

TSize native::MeasureText(const std::string& text, const TFont& font, int maxWidth) {
  return ombrelix::MeasureText(text, font, maxWidth);
}

// Qt has painted the parent under the label already.
bool native::PaintParentUnder(NativeControl&, Canvas&) {
  return true;
}

}  // namespace ombrelix
