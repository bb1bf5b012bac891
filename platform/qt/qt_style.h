// Colours and fonts of the window layer's settings in Qt's terms.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/ui/types.h"

namespace ombrelix {

// RGB colours as they are; system colours from the application's palette,
// which follows the desktop's theme as the system colours follow Windows'.
QColor ToQColor(TColor color);

// The face a Windows font name is drawn with here: a free face with the
// same metrics, so that texts take the room they take on Windows.
QString FaceFor(const std::string& windowsName);

// Height as the character height in pixels, as on Windows.
QFont ToQFont(const TFont& font);

// While it lives, text laid out without a font of its own is laid out in
// the given one. A QLineEdit lays out its empty text in the application's
// font while it is being made, before it can be given its own, and so would
// load the desktop's face when no window shows it.
class ApplicationFontWhile {
 public:
  explicit ApplicationFontWhile(const QFont& font);
  ~ApplicationFontWhile();
  ApplicationFontWhile(const ApplicationFontWhile&) = delete;
  ApplicationFontWhile& operator=(const ApplicationFontWhile&) = delete;

 private:
  QFont previous_;
};

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

}  // namespace ombrelix
