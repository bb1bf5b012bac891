// The form's Qt primitives: a top-level widget, its activation, close
// requests and context menu handed to the form's rules, showing, hiding and
// the modality of a modal form.
#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

#include "platform/portable/backend.h"
#include "platform/portable/form_frame.h"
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
  const CaptionButtons buttons = CaptionButtonsOf(s);
  if (buttons.SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (buttons.Minimize) flags |= Qt::WindowMinimizeButtonHint;
  if (buttons.Maximize) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// The caption buttons asked of an X window manager in full: Qt's own Motif
// hints give a caption with no buttons as functions alone, which leaves
// the decorations to the manager (openbox then draws every button).
void AskForCaptionButtons(QWidget& widget, const CaptionButtons& buttons, bool sizeable) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection() ||
      !widget.windowHandle()) {
    return;
  }
  enum : std::uint32_t {
    kFunctions = 1u << 0, kDecorations = 1u << 1,
    kResize = 1u << 1, kMove = 1u << 2, kMinimize = 1u << 3, kMaximize = 1u << 4, kClose = 1u << 5,
    kBorder = 1u << 1, kResizeHandles = 1u << 2, kTitle = 1u << 3, kMenu = 1u << 4,
    kMinimizeButton = 1u << 5, kMaximizeButton = 1u << 6,
  };
  std::uint32_t hints[5] = {kFunctions | kDecorations, kMove, kBorder | kTitle, 0, 0};
  if (sizeable) {
    hints[1] |= kResize;
    hints[2] |= kResizeHandles;
  }
  if (buttons.SystemMenu) {
    hints[1] |= kClose;
    hints[2] |= kMenu;
  }
  if (buttons.Minimize) {
    hints[1] |= kMinimize;
    hints[2] |= kMinimizeButton;
  }
  if (buttons.Maximize) {
    hints[1] |= kMaximize;
    hints[2] |= kMaximizeButton;
  }
  xcb_connection_t* const connection = x11->connection();
  static const char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(widget.winId()), atom->atom, atom->atom, 32, 5, hints);
  xcb_flush(connection);
  std::free(atom);
}

QSize ClientSizeOf(const TFormSettings& s) {
  if (s.Width > 0 && s.Height > 0) {
    const WindowsFrame frame = FrameOf(s.BorderStyle);
    return QSize(s.Width - frame.Left - frame.Right, s.Height - frame.Top - frame.Bottom);
  }
  return QSize(s.ClientWidth, s.ClientHeight);
}

QPoint PositionOf(const TFormSettings& s, const QSize& client) {
  const WindowsFrame frame = FrameOf(s.BorderStyle);
  const TSize outer{client.width() + frame.Left + frame.Right,
                    client.height() + frame.Top + frame.Bottom};
  const QScreen* screen = QGuiApplication::primaryScreen();
  const TRect area = screen ? ToTRect(screen->geometry()) : TRect{0, 0, outer.Width, outer.Height};
  const TPoint at = FormOrigin(s, outer, area, Application.ScreenDpi());
  return QPoint(at.X, at.Y);
}

// The program's minimized windows shown again, the modal box over them
// active.
void RestoreAfterMinimize(QWidget& box) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &box && window->isVisible() && window->isMinimized()) window->showNormal();
  }
  box.showNormal();
  box.raise();
  box.activateWindow();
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
    buttons_ = CaptionButtonsOf(settings);
    framed_ = settings.BorderStyle != bsNone;
    sizeable_ = settings.BorderStyle == bsSizeable;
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
      case QEvent::WindowStateChange:
        Default(event);
        // A modal box has no minimize on Windows; a window manager that
        // offers one all the same (openbox) takes the windows under the
        // box with it, and nothing would bring them back but the main
        // window's activation.
        if (Widget()->isMinimized() && Widget()->windowModality() == Qt::ApplicationModal) {
          QTimer::singleShot(0, Widget(), [box = Widget()] { RestoreAfterMinimize(*box); });
        }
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

  // Screen readers may ask before the widget is ours.
  std::string Text() const override {
    return Widget() ? FromQString(Widget()->windowTitle()) : std::string();
  }

  // After Qt wrote its own hints: on creating the window, on a change of
  // its flags.
  void AskForFrame() {
    if (framed_) AskForCaptionButtons(*Widget(), buttons_, sizeable_);
  }
  void SetText(const std::string& text) override { Widget()->setWindowTitle(ToQString(text)); }

 private:
  bool ContextMenu(QContextMenuEvent& event) {
    std::optional<TPoint> at;
    std::optional<KeyboardMenuRequest> fromKeyboard;
    if (event.reason() != QContextMenuEvent::Keyboard) {
      at = TPoint{event.globalPos().x(), event.globalPos().y()};
    } else {
      fromKeyboard.emplace();
    }
    if (!form_.ContextMenuRequested(at)) return Default(event);
    event.accept();
    return true;
  }

  TForm& form_;
  CaptionButtons buttons_;
  bool framed_ = true;
  bool sizeable_ = false;
};

QWidget* Widget(const TForm& form) {
  return WidgetOf(form);
}

}  // namespace

void TForm::CreateNative(const TFormSettings& settings) {
  MakeNative<FormNative>(*this, settings);
}

namespace native {

void ShowActive(NativeControl& form) {
  QWidget* widget = form.Widget();
  if (widget->isVisible()) {
    widget->raise();
  } else {
    widget->winId();
    static_cast<FormNative&>(form).AskForFrame();
    if (form.Describe().Role == QAccessible::Dialog) MarkDialogTexts(*widget);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
    widget->show();
  }
  widget->activateWindow();
}

}  // namespace native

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

namespace native {

void Activate(NativeControl& form) {
  form.Widget()->activateWindow();
}

}  // namespace native

// The window modal for the program; the window manager keeps it over the
// window it interrupts.
class NativeModal {
 public:
  QWidget* Modal;
  QPointer<QWidget> Previous;
};

NativeModal* native::BeginModal(NativeControl& form) {
  QWidget* widget = form.Widget();
  auto* modal = new NativeModal{widget, QApplication::activeWindow()};
  widget->setWindowModality(Qt::ApplicationModal);
  widget->winId();
  widget->windowHandle()->setTransientParent(modal->Previous ? modal->Previous->windowHandle()
                                                             : nullptr);
  return modal;
}

// Qt gives the input back when the modality ends, after the hiding.
void native::EndInputBlock(NativeModal&) {}

void native::EndModal(NativeModal* modal) {
  modal->Modal->setWindowModality(Qt::NonModal);
  if (modal->Previous && modal->Previous->isVisible()) modal->Previous->activateWindow();
  delete modal;
}

void TForm::Minimize() {
  Widget(*this)->showMinimized();
}

bool TForm::IsActive() const {
  return Widget(*this)->isActiveWindow();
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
  static_cast<FormNative&>(NativeOf(*this)).AskForFrame();
}

bool TForm::Topmost() const {
  const QWidget* widget = Widget(*this);
  const QWindow* window = widget->windowHandle();
  return (window ? window->flags() : widget->windowFlags()).testFlag(Qt::WindowStaysOnTopHint);
}

// The band is always there.
std::string native::TopmostUnavailable() {
  return {};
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
