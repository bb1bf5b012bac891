// The About box on the Qt backend, created for real: its layout read back
// from the widgets, its painting sampled, and its modal showing ended by
// OK, Enter, Space and the desktop's close.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QWindow>

#include <functional>
#include <memory>

#include "forms/Aboutbx.h"
#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "tests/qt/support/qttest.h"
#include "tests/shared/about_cases.h"

namespace ombrelix {
namespace {

using qttest::WidgetOf;

QRect ToQRect(const TBounds& b) {
  return QRect(b.Left, b.Top, b.Width, b.Height);
}

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<TForm1>();
    about_ = std::make_unique<TAboutBox>();
    main_->Show();
    ASSERT_TRUE(qttest::PollUntil([this] { return Main()->isActiveWindow(); }));
  }

  void TearDown() override {
    about_.reset();
    main_.reset();
    qttest::Settle();
  }

  QWidget* Box() const { return WidgetOf(*about_); }
  QWidget* Main() const { return WidgetOf(*main_); }

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TAboutBox> about_;
};

TEST_F(AboutBoxTest, WindowAndControlsSitWhereTheyBelong) {
  EXPECT_FALSE(Box()->isVisible()) << "created hidden";
  EXPECT_EQ(Box()->windowTitle().toStdString(), "About");
  EXPECT_EQ(Box()->size(), QSize(298, 337));
  EXPECT_EQ(Box()->minimumSize(), Box()->maximumSize()) << "not resizable";
  EXPECT_EQ(Box()->pos(), QPoint(158, 59));

  // A dialog frame: caption and close box, no minimize or maximize.
  const Qt::WindowFlags flags = Box()->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  QWidget* panel = WidgetOf(about_->Panel1);
  EXPECT_EQ(panel->parentWidget(), Box());
  EXPECT_EQ(panel->geometry(), QRect(8, 8, 281, 289));
  QWidget* ok = WidgetOf(about_->OKButton);
  EXPECT_EQ(ok->parentWidget(), Box());
  EXPECT_EQ(ok->geometry(), QRect(109, 304, 77, 27));
  EXPECT_EQ(qobject_cast<QAbstractButton*>(ok)->text().toStdString(), "OK");

  for (const shared::FixedLabel& f : shared::AboutFixedLabels(*about_)) {
    EXPECT_EQ(WidgetOf(f.label)->parentWidget(), panel) << f.caption;
    EXPECT_EQ(WidgetOf(f.label)->geometry(), ToQRect(f.bounds)) << f.caption;
  }
  for (const shared::PlacedLabel& p : shared::AboutPlacedLabels(*about_)) {
    QWidget* label = WidgetOf(p.label);
    EXPECT_EQ(label->parentWidget(), panel);
    EXPECT_EQ(label->pos(), QPoint(p.topLeft.X, p.topLeft.Y)) << p.label.Caption();
    EXPECT_GT(label->width(), 0) << p.label.Caption();
  }
}

TEST_F(AboutBoxTest, PaintsSilverAroundTheBevelledPanelAndAGreenCheckOnOK) {
  qttest::DuringModal([this] {
    const QRgb silver = QColor(0xC0, 0xC0, 0xC0).rgb();
    EXPECT_EQ(qttest::PixelAt(Box(), QPoint(3, 3)).rgb(), silver);

    // Outer bevel lowered (shadow at the top left, light at the bottom
    // right), inner bevel raised just inside it.
    const QPalette palette = QApplication::palette();
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    const QRgb light = palette.color(QPalette::Light).rgb();
    QWidget* panel = WidgetOf(about_->Panel1);
    const int right = panel->width();
    EXPECT_EQ(qttest::PixelAt(panel, QPoint(0, 5)).rgb(), shadow);
    EXPECT_EQ(qttest::PixelAt(panel, QPoint(1, 5)).rgb(), light);
    EXPECT_EQ(qttest::PixelAt(panel, QPoint(right - 1, 5)).rgb(), light);
    EXPECT_EQ(qttest::PixelAt(panel, QPoint(right - 2, 5)).rgb(), shadow);
    // Silver whatever the desktop's button face, so the white title reads.
    EXPECT_EQ(qttest::DominantColour(panel, panel->rect().adjusted(2, 2, -2, -2)).rgb(), silver);

    // The check mark lies left of the caption, a few pixels in from the edge.
    QWidget* ok = WidgetOf(about_->OKButton);
    const QImage face = qttest::Grab(ok);
    const shared::CheckMark mark = shared::FindCheckMark(
        face.width(), face.height(),
        [&](int x, int y) { return face.pixelColor(x, y) == QColor(0, 0x80, 0); });
    EXPECT_GT(mark.pixels, 30);
    EXPECT_EQ(mark.firstColumn, 2 + 3) << "Margin 2 inside the 3-pixel border";
    about_->OKButton.Click();
  });
  EXPECT_EQ(about_->ShowModal(), mrOk);
}

TEST_F(AboutBoxTest, ShownModallyAgainAndAgainEndedByOKEnterSpaceAndTheDesktopsClose) {
  struct Case {
    const char* how;
    std::function<void(TAboutBox&)> end;
    TModalResult result;
  };
  const Case cases[] = {
      {"click on OK",
       [](TAboutBox& box) {
         QWidget* ok = WidgetOf(box.OKButton);
         qttest::ClickAt(ok, ok->rect().center());
       },
       mrOk},
      {"Enter", [](TAboutBox&) { qttest::PressKey(Qt::Key_Return); }, mrOk},
      {"Space on the focused OK", [](TAboutBox&) { qttest::PressKey(Qt::Key_Space); }, mrOk},
      {"close box", [](TAboutBox& box) { WidgetOf(box)->windowHandle()->close(); }, mrCancel},
  };
  for (const Case& c : cases) {
    bool checked = false;
    qttest::DuringModal([&] {
      EXPECT_TRUE(Box()->isVisible()) << c.how;
      EXPECT_EQ(QApplication::activeModalWidget(), Box()) << c.how << ": the main window waits";
      EXPECT_EQ(QApplication::focusWidget(), WidgetOf(about_->OKButton)) << c.how;
      // Escape is no way out: OK is no cancel button.
      qttest::PressKey(Qt::Key_Escape);
      EXPECT_TRUE(Box()->isVisible()) << c.how;
      checked = true;
      c.end(*about_);
    });
    EXPECT_EQ(about_->ShowModal(), c.result) << c.how;
    EXPECT_TRUE(checked) << c.how;
    EXPECT_FALSE(Box()->isVisible()) << c.how;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.how;
    EXPECT_TRUE(qttest::PollUntil([this] { return Main()->isActiveWindow(); }, 3000))
        << c.how << ": the main window is active again";
  }
}

}  // namespace
}  // namespace ombrelix
