#include "platform/qt/qt_style.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/portable/backend.h"
#include "platform/portable/colors.h"
#include "platform/portable/fonts.h"

namespace ombrelix {

namespace {

struct FaceMapping {
  const char* windowsName;
  const char* face;
};

// Liberation Sans has Arial's widths glyph for glyph; the old bitmap faces
// (MS Sans Serif, System) were laid out at nearly the same widths.
constexpr FaceMapping kFaces[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"System", "Liberation Sans"},
};

// The system colours' indexes (types.h) as roles of the desktop's palette.
struct PaletteColour {
  TColor color;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

constexpr PaletteColour kPaletteColours[] = {
    {clWindow, QPalette::Active, QPalette::Base},
    {clWindowText, QPalette::Active, QPalette::Text},
    {clHighlight, QPalette::Active, QPalette::Highlight},
    {clHighlightText, QPalette::Active, QPalette::HighlightedText},
    {clBtnFace, QPalette::Active, QPalette::Button},
    {clBtnShadow, QPalette::Active, QPalette::Dark},
    {clGrayText, QPalette::Disabled, QPalette::Text},
    {clBtnText, QPalette::Active, QPalette::ButtonText},
    {clBtnHighlight, QPalette::Active, QPalette::Light},
    {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
    {cl3DLight, QPalette::Active, QPalette::Midlight},
};

}  // namespace

QColor ToQColor(TColor color) {
  if (SystemColorIndex(color)) {
    const QPalette palette = QGuiApplication::palette();
    for (const PaletteColour& entry : kPaletteColours) {
      if (entry.color == color) return palette.color(entry.group, entry.role);
    }
    return palette.color(QPalette::Active, QPalette::Window);
  }
  const Rgb rgb = RgbOf(color);
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

Rgb native::SystemColorRgb(int index) {
  const QColor shown = ToQColor(kSystemColor | static_cast<TColor>(index));
  return Rgb{shown.red(), shown.green(), shown.blue()};
}

QString FaceFor(const std::string& windowsName) {
  for (const FaceMapping& mapping : kFaces) {
    if (windowsName == mapping.windowsName) return QString::fromLatin1(mapping.face);
  }
  return ToQString(windowsName);
}

// Qt scales the pixels to the screen, so the request is at 96 px/inch.
QFont ToQFont(const TFont& font) {
  const FontRequest request = RequestFor(font, 96);
  QFont result(FaceFor(font.Name));
  // Where the face is missing, a sans-serif face rather than whatever comes.
  result.setStyleHint(QFont::SansSerif);
  result.setPixelSize(request.CharacterHeight > 0 ? request.CharacterHeight : 1);
  result.setWeight(request.Weight >= kBoldWeight ? QFont::Bold : QFont::Normal);
  result.setItalic(request.Italic);
  return result;
}

// QGuiApplication's, not QApplication's: that one also forgets the fonts
// the desktop's theme gives to menus, tool tips and message boxes.
ApplicationFontWhile::ApplicationFontWhile(const QFont& font) : previous_(QGuiApplication::font()) {
  QGuiApplication::setFont(font);
}

ApplicationFontWhile::~ApplicationFontWhile() {
  QGuiApplication::setFont(previous_);
}

// Texts cross the layer as UTF-8, the encoding of the desktop's locales.
QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
  return text.toStdString();
}

}  // namespace ombrelix
