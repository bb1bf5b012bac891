// The windowed control's Qt half: one widget per control, which the
// control's object owns, and what the control asks of that widget.
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include "platform/portable/backend.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ombrelix {

void NativeControlDeleter::operator()(NativeControl* native) const {
  delete native;
}

NativeControl::~NativeControl() {
  if (!widget_) return;
  hook_->Detach();
  QWidget* widget = widget_;
  widget_ = nullptr;
  delete widget;
}

namespace {

// Screen readers name a field after the label made just before it on the
// same parent, as on Windows, where the forms' order of controls is set for
// that: the label is the field's buddy.
void NameByLabelBefore(QWidget* widget) {
  static QPointer<QLabel> labelBefore;
  if (labelBefore && labelBefore->parentWidget() == widget->parentWidget() &&
      qobject_cast<QLineEdit*>(widget)) {
    labelBefore->setBuddy(widget);
  }
  labelBefore = qobject_cast<QLabel*>(widget);
}

}  // namespace

// The font first: a widget given its parent first takes the parent's font
// for a moment, and a field lays its text out again in it, which loaded a
// face at a size nothing draws (the main form's 13 pixels).
void NativeControl::Adopt(QWidget* widget, const TRect& rect) {
  hook_ = dynamic_cast<WidgetHook*>(widget);
  widget->setFont(ToQFont(control_.Font()));
  if (TWinControl* parent = control_.Parent()) {
    widget->setParent(WidgetOf(*parent));
    widget->setGeometry(ToQRect(rect));
    NameByLabelBefore(widget);
  }
  widget_ = widget;
}

bool NativeControl::Default(QEvent& event) {
  return hook_->BaseEvent(&event);
}

bool NativeControl::Event(QEvent& event) {
  switch (event.type()) {
    case QEvent::Paint:
      if (!paintedByUs_) return Default(event);
      Paint();
      return true;
    case QEvent::FocusIn: {
      // Every control's focus goes through its form's focus move; a left
      // click is no keyboard entry, and neither is the focus coming back
      // with the window or after a menu. A right-click enters as on
      // Windows, so a field's own menu offers what the entry selected.
      const bool result = Default(event);
      const Qt::FocusReason reason = static_cast<QFocusEvent&>(event).reason();
      const bool leftClick =
          reason == Qt::MouseFocusReason && !(QGuiApplication::mouseButtons() & Qt::RightButton);
      const bool notTyped =
          leftClick || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
      control_.FocusArrived(notTyped);
      return result;
    }
    default:
      return Default(event);
  }
}

void NativeControl::Paint() {
  QPainter painter(widget_);
  const QRect client = ClientArea();
  if (client != widget_->rect()) {
    painter.setClipRect(client);
    painter.translate(client.topLeft());
  }
  QtCanvas canvas(painter);
  control_.PaintClient(canvas);
}

QRect NativeControl::ClientArea() const {
  return widget_->rect();
}

std::string NativeControl::Text() const {
  return widget_ ? FromQString(widget_->accessibleName()) : std::string();
}

void NativeControl::SetText(const std::string& text) {
  widget_->setAccessibleName(ToQString(text));
}

bool DeliverEvent(NativeControl& native, QEvent& event) {
  try {
    return native.Event(event);
  } catch (...) {
    Application.HandleException(std::current_exception());
    return true;
  }
}

TWinControl* ControlOf(const QObject* object) {
  const auto* hook = dynamic_cast<const WidgetHook*>(object);
  NativeControl* native = hook ? hook->Native() : nullptr;
  return native ? &native->Control() : nullptr;
}

TForm* FormOf(const QObject* object) {
  return dynamic_cast<TForm*>(ControlOf(object));
}

QWidget* WidgetOf(const TWinControl& control) {
  return static_cast<QWidget*>(control.Handle());
}

WindowHandle TWinControl::Handle() const {
  return native_ ? native_->Widget() : nullptr;
}

TRect TWinControl::BoundsRect() const {
  const QWidget* widget = native_->Widget();
  return ToTRect(widget->isWindow() ? widget->frameGeometry() : widget->geometry());
}

TRect TWinControl::ClientRect() const {
  const QRect client = native_->ClientArea();
  return TRect{0, 0, client.width(), client.height()};
}

// The control's own shown state, whatever its parent's: a child of a
// hidden form is visible.
bool TWinControl::Visible() const {
  const QWidget* widget = native_->Widget();
  if (widget->isWindow()) return widget->isVisible();
  return widget->isVisibleTo(widget->parentWidget());
}

void TWinControl::SetVisible(bool visible) {
  QWidget* widget = native_->Widget();
  if (widget->isWindow()) widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
  widget->setVisible(visible);
}

bool TWinControl::Enabled() const {
  return native_->Widget()->isEnabled();
}

void TWinControl::SetEnabled(bool enabled) {
  native_->Widget()->setEnabled(enabled);
}

bool TWinControl::CanFocus() const {
  const QWidget* widget = native_->Widget();
  return widget->isVisible() && widget->isEnabled();
}

// Our focus moves are no Tab in Qt's sense, so a field does not select its
// text by Qt's rule; the form's rule applies on entry.
void native::Focus(NativeControl& native) {
  native.Widget()->setFocus(Qt::OtherFocusReason);
}

namespace {
int keyboardMenuRequests = 0;
}  // namespace

KeyboardMenuRequest::KeyboardMenuRequest() {
  ++keyboardMenuRequests;
}
KeyboardMenuRequest::~KeyboardMenuRequest() {
  --keyboardMenuRequests;
}
bool KeyboardMenuRequest::Active() {
  return keyboardMenuRequests > 0;
}

TPoint native::MenuAnchorOf(const NativeControl& native) {
  const QPoint at = native.Widget()->mapToGlobal(QPoint(0, 0));
  return TPoint{at.x(), at.y()};
}

void native::Resize(NativeControl& native, TSize size) {
  native.Widget()->resize(size.Width, size.Height);
}

bool TWinControl::Focused() const {
  return native_ && native_->Widget() && QApplication::focusWidget() == native_->Widget();
}

void TWinControl::Invalidate() {
  native_->Widget()->update();
}

void TWinControl::InvalidateArea(const TRect& area) {
  native_->Widget()->update(ToQRect(area).translated(native_->ClientArea().topLeft()));
}

void TWinControl::Update() {
  native_->Widget()->repaint();
}

std::string TWinControl::NativeText() const {
  return native_->Text();
}

void TWinControl::SetNativeText(const std::string& text) {
  native_->SetText(text);
}

}  // namespace ombrelix
