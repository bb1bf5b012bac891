// The glyph button's Qt half: a QPushButton for its press, Space and focus
// handling and its name for screen readers, with the face painted by
// PaintButton. Qt shows the hint as the button's tooltip.
#include "platform/ui/bitbtn.h"

#include <QPainter>
#include <QPushButton>

#include "platform/portable/backend.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"
#include "platform/ui/application.h"

namespace ombrelix {

namespace {

class BitBtnNative : public NativeControl {
 public:
  explicit BitBtnNative(TBitBtn& button) : NativeControl(button), button_(button) {}

  void Create(const TBitBtnSettings& settings) {
    auto* widget = new ControlWidget<QPushButton>(*this, ToQString(button_.Caption()));
    widget->setAutoDefault(false);
    widget->setFocusPolicy(Qt::StrongFocus);
    if (!settings.Hint.empty()) widget->setToolTip(ToQString(settings.Hint));
    Adopt(widget, RectOf(settings.Bounds));
    clicked_ = QObject::connect(widget, &QPushButton::clicked, widget, [this] {
      Application.Guard([this] { button_.Clicked(); });
    });
  }

  ~BitBtnNative() override { QObject::disconnect(clicked_); }

  bool Event(QEvent& event) override {
    if (event.type() != QEvent::Paint) return NativeControl::Event(event);
    QPushButton* button = static_cast<QPushButton*>(Widget());
    QPainter painter(button);
    QtCanvas canvas(painter);
    button_.PaintButton(canvas, ToTRect(button->rect()), button->isDown(), button->hasFocus(),
                        button->isEnabled());
    return true;
  }

  std::string Text() const override {
    return FromQString(static_cast<QPushButton*>(Widget())->text());
  }

 private:
  // Ours alone: Qt's own connections to the widget, such as the
  // accessibility cache's to its destroyed signal, must stay.
  QMetaObject::Connection clicked_;
  TBitBtn& button_;
};

}  // namespace

void TBitBtn::CreateNative(const TBitBtnSettings& settings) {
  MakeNative<BitBtnNative>(*this, settings);
}

}  // namespace ombrelix
