// The splash window as start-up shows it on the Qt backend, read back from
// its widgets as painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include "forms/Fsplash.h"
#include "tests/qt/support/qttest.h"
#include "tests/shared/about_cases.h"

namespace ombrelix {
namespace {

using qttest::WidgetOf;

bool AnyPixel(QWidget* widget, QRect area, QColor colour) {
  const QImage image = qttest::Grab(widget);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
    }
  }
  return false;
}

QColor ToQColor(TColor c) {
  return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    splash_ = std::make_unique<TSplashForm>();
    splash_->ShowInactive();
    splash_->Repaint();
  }
  QWidget* Window() const { return WidgetOf(*splash_); }

  std::unique_ptr<TSplashForm> splash_;
};

// Undecorated, in place, and never the focus: the main window gets it. The
// offscreen platform activates whatever it shows, so the flags the window
// manager reads are what is checked here.
TEST_F(SplashTest, BorderlessCentredSilverWindowThatTakesNoFocus) {
  const Qt::WindowFlags flags = Window()->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::SplashScreen);
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(flags & Qt::X11BypassWindowManagerHint) << "mapped without the window manager";
  EXPECT_TRUE(Window()->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(Window()->isVisible());

  EXPECT_EQ(Window()->frameGeometry().size(), QSize(313, 158))
      << "no border: the window is its client area";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_NEAR(Window()->x(), (screen.width() - 313) / 2, 1);
  EXPECT_NEAR(Window()->y(), (screen.height() - 158) / 2, 1);

  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(40, 90)).rgb(), QColor(192, 192, 192).rgb());
}

TEST_F(SplashTest, RaisedBevelFillsTheWindowAndAFrameSurroundsTheIcon) {
  const QPalette palette = QApplication::palette();
  const QRgb light = palette.color(QPalette::Light).rgb();
  const QRgb shadow = palette.color(QPalette::Dark).rgb();
  // Raised: light edges top and left, shadow bottom and right.
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(0, 70)).rgb(), light);
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(150, 0)).rgb(), light);
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(312, 70)).rgb(), shadow);
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(150, 157)).rgb(), shadow);

  // The frame's etched line runs just outside the icon (134, 69, 41 x 39).
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(134, 90)).rgb(), shadow);
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(154, 69)).rgb(), shadow);
}

TEST_F(SplashTest, ProgramIconIsDrawnStretchedIntoItsImage) {
  // The umbrella's red canopy and the coin's yellow, inside 138, 73, 33 x 35.
  const QRect icon(138, 73, 33, 35);
  EXPECT_TRUE(AnyPixel(Window(), icon, QColor(255, 0, 0)));
  EXPECT_TRUE(AnyPixel(Window(), icon, QColor(255, 255, 0)));
  // The canopy reaches across nearly the whole stretched width.
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(139 + 2, 73 + 11)).rgb(), QColor(255, 0, 0).rgb());
  EXPECT_EQ(qttest::PixelAt(Window(), QPoint(170 - 2, 73 + 11)).rgb(), QColor(255, 0, 0).rgb());
}

TEST_F(SplashTest, ProductNameAndCreditLabels) {
  for (const shared::InkedLabel& label : shared::SplashLabels(*splash_)) {
    SCOPED_TRACE(label.caption);
    QWidget* widget = WidgetOf(label.label);
    const TRect& r = label.rect;
    EXPECT_EQ(widget->geometry(), QRect(r.Left, r.Top, r.Width(), r.Height()));
    EXPECT_TRUE(AnyPixel(widget, widget->rect(), ToQColor(label.ink)));
  }
  // The product name wraps onto more than one line: ink in its lower half.
  EXPECT_TRUE(AnyPixel(WidgetOf(splash_->ProductName), QRect(0, 28, 137, 29), Qt::white));
}

}  // namespace
}  // namespace ombrelix
