// The error box as a Qt message box, and what the shared notice window asks
// of the desktop.
#include "platform/qt/message_boxes.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "platform/portable/backend.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_style.h"

namespace ombrelix {

// The window active before the box is active again once it closes.
void ShowErrorMessage(QWidget* owner, const QString& caption, const QString& text, bool topmost) {
  QPointer<QWidget> previous = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
  if (topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  if (previous && previous->isVisible() && !previous->isActiveWindow()) {
    previous->activateWindow();
  }
}

// The desktop's own font for dialogs.
TFont MessageFont() {
  const QFont font = QApplication::font("QMessageBox");
  const QFontInfo info(font);
  TFont result;
  result.Name = FromQString(info.family());
  result.Height = info.pixelSize();
  result.Bold = info.bold();
  result.Italic = info.italic();
  result.Color = clWindowText;
  return result;
}

int ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

TSize ScreenTextExtent(const std::string& text, const TFont& font, int maxWidth) {
  return MeasureText(text, font, maxWidth);
}

}  // namespace ombrelix
