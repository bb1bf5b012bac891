// The month grid's Qt half: a widget of ours with a sunken edge of two
// pixels around its client area, as the Windows grid has; its clicks and
// keys go to the grid's rules.
#include "platform/ui/calendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/portable/month_grid.h"
#include "platform/portable/backend.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"
#include "platform/ui/application.h"
#include "platform/ui/date.h"

namespace ombrelix {

namespace {

constexpr int kEdge = 2;

std::optional<GridKey> GridKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return GridKey::Left;
    case Qt::Key_Right:
      return GridKey::Right;
    case Qt::Key_Up:
      return GridKey::Up;
    case Qt::Key_Down:
      return GridKey::Down;
    case Qt::Key_Home:
      return GridKey::Home;
    case Qt::Key_End:
      return GridKey::End;
    case Qt::Key_PageUp:
      return GridKey::PageUp;
    case Qt::Key_PageDown:
      return GridKey::PageDown;
    default:
      return std::nullopt;
  }
}

class CalendarNative : public NativeControl {
 public:
  explicit CalendarNative(TCalendar& calendar) : NativeControl(calendar), calendar_(calendar) {}

  void Create(const TCalendarSettings& settings) {
    auto* widget = new ControlWidget<QWidget>(*this);
    widget->setFocusPolicy(Qt::StrongFocus);
    PaintByUs();
    Adopt(widget, RectOf(settings.Bounds));
  }

  QRect ClientArea() const override {
    return Widget()->rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
  }

  std::vector<TAccessiblePart> AccessibleParts() const override {
    return calendar_.AccessibleParts();
  }

  bool Event(QEvent& event) override {
    switch (event.type()) {
      case QEvent::Paint:
        PaintEdge();
        return NativeControl::Event(event);
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // Qt has given the focus, as a click, before the press arrives.
        auto& press = static_cast<QMouseEvent&>(event);
        if (press.button() != Qt::LeftButton) return Default(event);
        const QPoint at = press.position().toPoint() - ClientArea().topLeft();
        calendar_.ClickAt(at.x(), at.y());
        return true;
      }
      case QEvent::KeyPress: {
        const auto& press = static_cast<QKeyEvent&>(event);
        if (const std::optional<GridKey> key = GridKeyOf(press.key())) {
          const Qt::KeyboardModifiers held = press.modifiers();
          calendar_.KeyDown(GridKeyWith(*key, held.testFlag(Qt::ShiftModifier),
                                        held.testFlag(Qt::ControlModifier),
                                        held.testFlag(Qt::AltModifier)));
          return true;
        }
        return Default(event);
      }
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        // The selected day shows the focus.
        calendar_.Invalidate();
        return NativeControl::Event(event);
      default:
        return NativeControl::Event(event);
    }
  }

 private:
  // Shadow over highlight outside, dark shadow over light inside.
  void PaintEdge() {
    QPainter painter(Widget());
    QtCanvas canvas(painter);
    TRect rect = ToTRect(Widget()->rect());
    canvas.Frame3D(rect, clBtnShadow, clBtnHighlight, 1);
    canvas.Frame3D(rect, cl3DDkShadow, cl3DLight, 1);
  }

  TCalendar& calendar_;
};

}  // namespace

void TCalendar::CreateNative(const TCalendarSettings& settings) {
  MakeNative<CalendarNative>(*this, settings);
}

}  // namespace ombrelix
