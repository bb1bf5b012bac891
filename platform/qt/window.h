// The Qt backend's own side of the window layer: the object behind each
// control, which owns the control's widget, and the widget template whose
// events go to that object before Qt's own handling.
#pragma once

#include <QContextMenuEvent>
#include <QEvent>
#include <QRect>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "platform/qt/accessible.h"
#include "platform/ui/controls.h"

namespace ombrelix {

class NativeControl;

// What every widget of ours offers its object.
class WidgetHook {
 public:
  virtual ~WidgetHook() = default;
  // Qt's own handling of an event.
  virtual bool BaseEvent(QEvent* event) = 0;
  virtual NativeControl* Native() const = 0;
  // The object lets go of the widget: what its destruction sends goes to
  // Qt's handling, not to a half-destroyed object.
  virtual void Detach() = 0;
};

// The backend's object behind one windowed control.
class NativeControl {
 public:
  explicit NativeControl(TWinControl& control) : control_(control) {}
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;
  virtual ~NativeControl();

  TWinControl& Control() const { return control_; }
  QWidget* Widget() const { return widget_; }

  // Takes the control's widget, made by the derived object: a child goes
  // onto its parent control's widget at `rect`; every widget gets the
  // control's font.
  void Adopt(QWidget* widget, const TRect& rect);

  // An event of the widget, before Qt's own handling; true: handled. The
  // default paints the widgets drawn by us through PaintClient and reports
  // the focus to the form.
  virtual bool Event(QEvent& event);
  // Qt's own handling.
  bool Default(QEvent& event);

  // The control's client area on its widget (the whole widget, unless the
  // control draws a border of its own around it).
  virtual QRect ClientArea() const;
  // The text the system keeps for the control: what screen readers read.
  virtual std::string Text() const;
  virtual void SetText(const std::string& text);
  // What screen readers are told of a control drawn by us: its Describe(),
  // in Qt's roles; no role: Qt's own account of the widget.
  AccessibleDescription Describe() const;
  // The parts screen readers move among (the grid's day cells); none: it
  // is read whole.
  virtual std::vector<TAccessiblePart> AccessibleParts() const { return {}; }

 protected:
  // The widget is painted by PaintClient: the controls Qt has no widget for.
  void PaintByUs() { paintedByUs_ = true; }
  void Paint();

 private:
  TWinControl& control_;
  QWidget* widget_ = nullptr;
  WidgetHook* hook_ = nullptr;
  bool paintedByUs_ = false;
};

// Hands an event to its object; an exception stops there and goes to the
// error box, since none may unwind through Qt's code.
bool DeliverEvent(NativeControl& native, QEvent& event);

template <class Base>
class ControlWidget : public Base, public WidgetHook {
 public:
  template <class... Args>
  explicit ControlWidget(NativeControl& native, Args&&... args)
      : Base(std::forward<Args>(args)...), native_(&native) {}

  bool BaseEvent(QEvent* event) override { return Base::event(event); }
  NativeControl* Native() const override { return native_; }
  void Detach() override { native_ = nullptr; }

 protected:
  // Until the object has taken the widget, Qt's own handling.
  bool event(QEvent* event) override {
    if (!native_ || native_->Widget() != this) return Base::event(event);
    return DeliverEvent(*native_, *event);
  }

 private:
  NativeControl* native_;
};

// The control behind a widget of ours; null for any other widget.
TWinControl* ControlOf(const QObject* object);
TForm* FormOf(const QObject* object);
QWidget* WidgetOf(const TWinControl& control);

// While a context-menu request from the keyboard (Shift+F10, the menu key)
// is handled: the menu opens with its first item current, as a keyboard
// user needs it.
class KeyboardMenuRequest {
 public:
  KeyboardMenuRequest();
  ~KeyboardMenuRequest();
  KeyboardMenuRequest(const KeyboardMenuRequest&) = delete;
  KeyboardMenuRequest& operator=(const KeyboardMenuRequest&) = delete;
  static bool Active();
};

// While a window's activation is being handled: whether it came from
// another window of the program rather than from another program.
bool ActivatedFromOwnWindow();

inline QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}
inline TRect ToTRect(const QRect& rect) {
  return TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}
// 96 px/inch figures are the widgets' own pixels: Qt scales them to the
// screen by itself.
inline TRect RectOf(const TBounds& bounds) {
  return TRect{bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
}

}  // namespace ombrelix
