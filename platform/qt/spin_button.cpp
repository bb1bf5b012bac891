// The spin button's Qt primitives: a widget of ours whose mouse, enabling
// and deactivation events go to the press rules, and a single-shot timer.
// Qt sends the pressed widget the pointer's moves until the release, so the
// capture is Qt's own.
#include "platform/ui/spin_button.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include "platform/portable/backend.h"
#include "platform/qt/window.h"
#include "platform/ui/application.h"

namespace ombrelix {

namespace {

TPoint PositionOf(QEvent& event) {
  const QPoint at = static_cast<QMouseEvent&>(event).position().toPoint();
  return TPoint{at.x(), at.y()};
}

bool LeftButton(QEvent& event) {
  return static_cast<QMouseEvent&>(event).button() == Qt::LeftButton;
}

class SpinButtonNative : public NativeControl {
 public:
  explicit SpinButtonNative(TSpinButton& spin) : NativeControl(spin), spin_(spin) {}

  void Create(const TSpinButtonSettings& settings) {
    auto* widget = new ControlWidget<QWidget>(*this);
    widget->setFocusPolicy(Qt::NoFocus);
    PaintByUs();
    Adopt(widget, RectOf(settings.Bounds));
    Timer.setSingleShot(true);
    QObject::connect(&Timer, &QTimer::timeout,
                     [this] { Application.Guard([this] { spin_.TimerFired(); }); });
  }

  bool Event(QEvent& event) override {
    switch (event.type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (!LeftButton(event)) return Default(event);
        spin_.PointerPressed(PositionOf(event));
        return true;
      case QEvent::MouseMove:
        spin_.PointerMoved(PositionOf(event));
        return true;
      case QEvent::MouseButtonRelease:
        if (LeftButton(event)) spin_.PressEnded();
        return true;
      case QEvent::Hide:
      case QEvent::WindowDeactivate:
      case QEvent::WindowBlocked:
        spin_.PressEnded();
        return Default(event);
      case QEvent::EnabledChange:
        spin_.EnabledChanged(Widget()->isEnabled());
        return Default(event);
      default:
        return NativeControl::Event(event);
    }
  }

  QTimer Timer;

 private:
  TSpinButton& spin_;
};

QTimer& TimerOf(NativeControl& native) {
  return static_cast<SpinButtonNative&>(native).Timer;
}

}  // namespace

void TSpinButton::CreateNative(const TSpinButtonSettings& settings) {
  MakeNative<SpinButtonNative>(*this, settings);
}

// A zero delay would spin; a millisecond serves.
void native::StartTimer(NativeControl& native, std::uint32_t ms) {
  TimerOf(native).start(ms > 0 ? static_cast<int>(ms) : 1);
}

void native::StopTimer(NativeControl& native) {
  TimerOf(native).stop();
}

std::uint32_t native::TickCount() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return static_cast<std::uint32_t>(clock.elapsed());
}

void native::CapturePointer(NativeControl&) {}

void native::ReleasePointer(NativeControl&) {}

}  // namespace ombrelix
