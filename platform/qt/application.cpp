// The application's Qt primitives: QApplication and its event loop, and one filter
// on every event that gives the forms their dialog keys first and tells an
// activation from another of our windows from one from another program.
#include "platform/ui/application.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "platform/portable/backend.h"
#include "platform/qt/accessible.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/program_icon.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"

namespace ombrelix {

namespace {

std::optional<DialogKey> DialogKeyOf(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return DialogKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return DialogKey::Enter;
    case Qt::Key_Escape:
      return DialogKey::Escape;
    default:
      return std::nullopt;
  }
}

class EventFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return KeyPress(watched, static_cast<QKeyEvent&>(*event));
      case QEvent::WindowActivate:
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
          fromOwnWindow_ = lastActive_ && lastActive_ != window;
          lastActive_ = window;
        }
        return false;
      case QEvent::ApplicationDeactivate:
        // Another program has the activation now.
        lastActive_ = nullptr;
        return false;
      default:
        return false;
    }
  }

  bool FromOwnWindow() const { return fromOwnWindow_; }

 private:
  // Tab, Enter and Escape belong to the form before its control sees them;
  // Shift+F10 opens the context menu, as the menu key does.
  static bool KeyPress(QObject* watched, QKeyEvent& key) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) return false;
    TForm* form = FormOf(widget->window());
    if (!form || form->TearingDown()) return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    if (key.key() == Qt::Key_F10 && shift) {
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0),
                             widget->mapToGlobal(QPoint(0, 0)), modifiers);
      QApplication::sendEvent(widget, &menu);
      return true;
    }
    const std::optional<DialogKey> dialogKey = DialogKeyOf(key);
    return dialogKey &&
           form->DialogKeyPressed(*dialogKey, shift || key.key() == Qt::Key_Backtab, false);
  }

  QPointer<QWidget> lastActive_;
  bool fromOwnWindow_ = false;
};

// The filter every event passes; made with the application's object.
EventFilter* InstalledFilter = nullptr;

}  // namespace

// Qt's own objects are never destroyed: the application object goes at
// the very end of the process, after Qt's statics, and forms an unfinished
// run leaves behind need Qt until then.
class NativeApplication {
 public:
  NativeApplication() {
    if (!QApplication::instance()) {
      // The command line is not read: Qt gets the program's name alone.
      static int argc = 1;
      static char name[] = "ombrelix";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
    if (!InstalledFilter) {
      InstalledFilter = new EventFilter;
      qApp->installEventFilter(InstalledFilter);
    }
  }
};

void NativeApplicationDeleter::operator()(NativeApplication* native) const {
  delete native;
}

bool ActivatedFromOwnWindow() {
  return InstalledFilter && InstalledFilter->FromOwnWindow();
}

namespace native {

// Qt scales the windows to the screen: our figures stay at 96 px/inch.
NativeApplication* StartApplication(const std::string&, int& dpi) {
  dpi = 96;
  auto* application = new NativeApplication;
  QApplication::setApplicationName("ombrelix");
  QGuiApplication::setDesktopFileName("ombrelix");
  // The main form's closing ends the program, whatever other windows show.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ProgramWindowIcon());
  InstallAccessibleFactory();
  return application;
}

void SetApplicationTitle(NativeApplication&, const std::string&) {}

void RunEventLoop() {
  QApplication::exec();
}

// Every running loop ends, modal ones included.
void QuitEventLoops() {
  QCoreApplication::exit(0);
}

bool DispatchWaitingEvents() {
  QCoreApplication::processEvents();
  return true;
}

bool WaitAndDispatchEvents() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return true;
}

// Over the active window, which is active again once the box closes.
void ShowErrorMessage(const std::string& caption, const std::string& text, bool topmost) {
  Application.Initialize();
  ombrelix::ShowErrorMessage(QApplication::activeWindow(), ToQString(caption), ToQString(text),
                             topmost);
}

}  // namespace native

void TApplication::Release(TForm& form) {
  TForm* doomed = &form;
  QMetaObject::invokeMethod(
      qApp, [doomed] { Application.DestroyForm(doomed); }, Qt::QueuedConnection);
}

// No application window here: Qt receives the system's notices itself.
WindowHandle TApplication::Handle() const {
  return nullptr;
}

}  // namespace ombrelix
