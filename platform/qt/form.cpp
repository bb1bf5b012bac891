// The form's Qt half: a top-level widget, its activation, close requests
// and context menu handed to the form's rules, showing, hiding and the
// modal loop.
#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "core/error.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ombrelix {

namespace {

// The frame the Windows program's windows have at 96 px/inch: a form given
// by its outer size gets the client area it has there, whatever frame the
// window manager draws.
struct WindowsFrame {
  int Left;
  int Top;  // with the caption
  int Right;
  int Bottom;
};

WindowsFrame FrameOf(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return {0, 0, 0, 0};
    case bsSizeable:
      return {4, 23, 4, 4};
    case bsSingle:
    case bsDialog:
      return {3, 22, 3, 3};
  }
  return {0, 0, 0, 0};
}

Qt::WindowFlags FlagsOf(const TFormSettings& s) {
  if (s.BorderStyle == bsNone) return Qt::Window | Qt::FramelessWindowHint;
  Qt::WindowFlags flags = (s.BorderStyle == bsDialog ? Qt::Dialog : Qt::Window) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // Without the system menu there are no caption buttons at all.
  if (s.BorderIcons & biSystemMenu) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (s.BorderStyle != bsDialog) {
      if (s.BorderIcons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
      if (s.BorderIcons & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  return flags;
}

QSize ClientSizeOf(const TFormSettings& s) {
  if (s.Width > 0 && s.Height > 0) {
    const WindowsFrame frame = FrameOf(s.BorderStyle);
    return QSize(s.Width - frame.Left - frame.Right, s.Height - frame.Top - frame.Bottom);
  }
  return QSize(s.ClientWidth, s.ClientHeight);
}

QPoint PositionOf(const TFormSettings& s, const QSize& client) {
  if (s.Position != poScreenCenter) return QPoint(s.Left, s.Top);
  const WindowsFrame frame = FrameOf(s.BorderStyle);
  const QSize outer(client.width() + frame.Left + frame.Right,
                    client.height() + frame.Top + frame.Bottom);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), outer);
  return QPoint(area.left() + (area.width() - outer.width()) / 2,
                area.top() + (area.height() - outer.height()) / 2);
}

// Ends a local loop once a window has been exposed.
class ExposeWaiter : public QObject {
 public:
  ExposeWaiter(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop) {
    window_.installEventFilter(this);
  }
  ~ExposeWaiter() override { window_.removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_.isExposed()) loop_.quit();
    return false;
  }

 private:
  QWindow& window_;
  QEventLoop& loop_;
};

constexpr int kExposeLimitMs = 5000;

class FormNative : public NativeControl {
 public:
  explicit FormNative(TForm& form) : NativeControl(form), form_(form) {}

  void Create(const TFormSettings& settings) {
    auto* widget = new ControlWidget<QWidget>(*this, nullptr, FlagsOf(settings));
    widget->setWindowTitle(ToQString(settings.Caption));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(settings.Color));
    widget->setPalette(palette);
    const QSize client = ClientSizeOf(settings);
    if (settings.BorderStyle == bsSizeable) {
      widget->resize(client);
    } else {
      widget->setFixedSize(client);
    }
    widget->move(PositionOf(settings, client));
    PaintByUs();
    Adopt(widget, TRect{});
  }

  bool Event(QEvent& event) override {
    switch (event.type()) {
      case QEvent::WindowActivate:
        Default(event);
        // The window is the active one now, so focusing a control takes
        // effect at once; Qt's own focus restoring afterwards finds it done.
        form_.Activated(ActivatedFromOwnWindow());
        return true;
      case QEvent::Close:
        // Ours to decide: the close action, or the end of the program.
        event.ignore();
        form_.Close();
        return true;
      case QEvent::ContextMenu:
        return ContextMenu(static_cast<QContextMenuEvent&>(event));
      default:
        return NativeControl::Event(event);
    }
  }

  std::string Text() const override { return FromQString(Widget()->windowTitle()); }
  void SetText(const std::string& text) override { Widget()->setWindowTitle(ToQString(text)); }

  bool ContextMenu(QContextMenuEvent& event) {
    if (!form_.PopupMenu) return Default(event);
    QPoint at = event.globalPos();
    if (event.reason() == QContextMenuEvent::Keyboard) {
      // From the keyboard: at the focused control, or the form's corner.
      TWinControl* focused = form_.ActiveControl();
      const QWidget* anchor = focused && focused->Focused() ? WidgetOf(*focused) : Widget();
      at = anchor->mapToGlobal(QPoint(0, 0));
    }
    event.accept();
    form_.PopupMenu->Popup(at.x(), at.y());
    return true;
  }

 private:
  TForm& form_;
};

QWidget* Widget(const TForm& form) {
  return WidgetOf(form);
}

}  // namespace

// Keyboard requests in a field open the form's menu through this.
bool OpenFormMenu(TForm& form, QContextMenuEvent& event) {
  return static_cast<FormNative&>(NativeOf(form)).ContextMenu(event);
}

void TForm::CreateNative(const TFormSettings& settings) {
  auto* native = new FormNative(*this);
  AttachNative(NativeControlPtr(native));
  native->Create(settings);
}

void TForm::Show() {
  QWidget* widget = Widget(*this);
  if (widget->isVisible()) {
    widget->raise();
    widget->activateWindow();
    return;
  }
  enterOnActivate_ = true;
  widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
  widget->show();
  widget->activateWindow();
}

// A splash window: the window manager must neither decorate it nor give it
// the focus, which showing without activating alone does not prevent. It
// goes past the window manager altogether: mapped at once, without the round
// trips of a managed window, and drawn the same.
void TForm::ShowInactive() {
  QWidget* widget = Widget(*this);
  if (widget->isVisible()) return;
  widget->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::X11BypassWindowManagerHint);
  widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
  widget->show();
}

void TForm::Hide() {
  QWidget* widget = Widget(*this);
  if (!widget->isVisible()) return;
  const bool wasActive = widget->isActiveWindow();
  widget->hide();
  enterOnActivate_ = false;
  Application.FormHidden(*this);
  // The window manager would pass the activation to whatever window is
  // next, maybe another program's; the program's main form takes it back.
  TForm* main = Application.MainForm();
  if (wasActive && main && main != this && Widget(*main)->isVisible() &&
      Widget(*main)->isEnabled()) {
    Widget(*main)->activateWindow();
  }
}

void TForm::Minimize() {
  Widget(*this)->showMinimized();
}

bool TForm::IsActive() const {
  return Widget(*this)->isActiveWindow();
}

// Qt keeps the input from the program's other windows while the form is
// shown application-modal; the window manager keeps it over the window it
// interrupts.
TModalResult TForm::ShowModal() {
  QWidget* widget = Widget(*this);
  if (modal_ || widget->isVisible()) throw Error("Cannot make a visible window modal");
  QPointer<QWidget> previous = QApplication::activeWindow();
  widget->setWindowModality(Qt::ApplicationModal);
  widget->winId();
  widget->windowHandle()->setTransientParent(previous ? previous->windowHandle() : nullptr);
  modal_ = true;
  modalResult_ = mrNone;
  Show();
  while (!ModalEnded()) {
    if (Application.Terminated()) {
      // The program is ending: the outer loop ends too.
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  modal_ = false;
  Hide();
  widget->setWindowModality(Qt::NonModal);
  if (previous && previous->isVisible()) previous->activateWindow();
  return modalResult_;
}

void TForm::SendNextDialogControl(bool backward) {
  SelectNext(!backward);
}

// On the window's QWindow: QWidget::setWindowFlag would re-create the
// native window, which the window manager then maps afresh, elsewhere. The
// widget's own copy of the flags follows without telling the system.
void TForm::SetTopmost(bool topmost) {
  QWidget* widget = Widget(*this);
  widget->winId();
  widget->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
  widget->overrideWindowFlags(widget->windowHandle()->flags());
}

bool TForm::Topmost() const {
  const QWidget* widget = Widget(*this);
  const QWindow* window = widget->windowHandle();
  return (window ? window->flags() : widget->windowFlags()).testFlag(Qt::WindowStaysOnTopHint);
}

// Painted now and on the screen before this returns: the splash window is
// drawn once, before a busy start-up that handles no events.
void TForm::Repaint() {
  QWidget* widget = Widget(*this);
  QWindow* window = widget->windowHandle();
  if (widget->isVisible() && window && !window->isExposed()) {
    QEventLoop loop;
    ExposeWaiter waiter(*window, loop);
    QTimer::singleShot(kExposeLimitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  widget->repaint();
  QGuiApplication::sync();
}

}  // namespace ombrelix
