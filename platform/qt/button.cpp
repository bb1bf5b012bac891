// The push button's Qt half: a QPushButton whose click comes to the
// control; the form decides what Enter and Escape press.
#include "platform/ui/button.h"

#include <QPushButton>

#include "platform/qt/qt_style.h"
#include "platform/portable/backend.h"
#include "platform/qt/window.h"
#include "platform/ui/application.h"

namespace ombrelix {

namespace {

class ButtonNative : public NativeControl {
 public:
  explicit ButtonNative(TButton& button) : NativeControl(button), button_(button) {}

  void Create(const TButtonSettings& settings) {
    auto* widget = new ControlWidget<QPushButton>(*this, ToQString(settings.Caption));
    widget->setAutoDefault(false);
    // The heavier frame shows that Enter presses it.
    widget->setDefault(settings.Default);
    widget->setFocusPolicy(Qt::StrongFocus);
    Adopt(widget, RectOf(settings.Bounds));
    clicked_ = QObject::connect(widget, &QPushButton::clicked, widget, [this] {
      Application.Guard([this] { button_.Clicked(); });
    });
  }

  ~ButtonNative() override { QObject::disconnect(clicked_); }

  std::string Text() const override {
    return FromQString(static_cast<QPushButton*>(Widget())->text());
  }

 private:
  // Ours alone: Qt's own connections to the widget, such as the
  // accessibility cache's to its destroyed signal, must stay.
  QMetaObject::Connection clicked_;
  TButton& button_;
};

}  // namespace

void TButton::CreateNative(const TButtonSettings& settings) {
  MakeNative<ButtonNative>(*this, settings);
}

}  // namespace ombrelix
