// The About box, created for real: its layout read back from the windows,
// its painting sampled, and its modal showing ended by OK, Enter and the
// close box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "forms/Aboutbx.h"
#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "tests/shared/about_cases.h"
#include "tests/win/support/wintest.h"

#include <oleacc.h>

namespace ombrelix {
namespace {

using wintest::RectInParent;
using wintest::TextOf;

HWND HandleOf(const TWinControl& control) {
  return static_cast<HWND>(control.Handle());
}

int S(int pixelsAt96) {
  return ScaleToScreen(pixelsAt96);
}

RECT Expected(int left, int top, int width, int height) {
  return RECT{S(left), S(top), S(left) + S(width), S(top) + S(height)};
}

void ExpectRect(const RECT& actual, const RECT& expected, const char* what) {
  EXPECT_EQ(actual.left, expected.left) << what;
  EXPECT_EQ(actual.top, expected.top) << what;
  EXPECT_EQ(actual.right, expected.right) << what;
  EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<TForm1>();
    about_ = std::make_unique<TAboutBox>();
    main_->Show();
    ASSERT_TRUE(wintest::BringToFront(HandleOf(*main_)));
  }

  void TearDown() override {
    about_.reset();
    main_.reset();
    wintest::PumpUntilIdle();
  }

  HWND Box() const { return HandleOf(*about_); }
  HWND Main() const { return HandleOf(*main_); }

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TAboutBox> about_;
};

TEST_F(AboutBoxTest, WindowAndControlsSitWhereTheyBelong) {
  EXPECT_FALSE(IsWindowVisible(Box())) << "created hidden";
  EXPECT_EQ(TextOf(Box()), "About");

  RECT client;
  GetClientRect(Box(), &client);
  EXPECT_EQ(client.right, S(298));
  EXPECT_EQ(client.bottom, S(337));
  RECT outer;
  GetWindowRect(Box(), &outer);
  EXPECT_EQ(outer.left, S(158));
  EXPECT_EQ(outer.top, S(59));

  // A dialog frame: caption and close box, no resizing, no minimize or maximize.
  const LONG style = wintest::StyleOf(Box());
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(wintest::ExStyleOf(Box()) & WS_EX_DLGMODALFRAME);

  const HWND panel = HandleOf(about_->Panel1);
  EXPECT_EQ(GetParent(panel), Box());
  ExpectRect(RectInParent(panel), Expected(8, 8, 281, 289), "Panel1");
  ExpectRect(RectInParent(HandleOf(about_->OKButton)), Expected(109, 304, 77, 27), "OKButton");
  EXPECT_EQ(GetParent(HandleOf(about_->OKButton)), Box());
  EXPECT_EQ(TextOf(HandleOf(about_->OKButton)), "OK");

  for (const shared::FixedLabel& f : shared::AboutFixedLabels(*about_)) {
    EXPECT_EQ(GetParent(HandleOf(f.label)), panel) << f.caption;
    const TBounds& b = f.bounds;
    ExpectRect(RectInParent(HandleOf(f.label)), Expected(b.Left, b.Top, b.Width, b.Height),
               f.caption.c_str());
    EXPECT_EQ(TextOf(HandleOf(f.label)), f.caption);
  }
  for (const shared::PlacedLabel& p : shared::AboutPlacedLabels(*about_)) {
    const RECT rect = RectInParent(HandleOf(p.label));
    EXPECT_EQ(GetParent(HandleOf(p.label)), panel);
    EXPECT_EQ(rect.left, S(p.topLeft.X)) << p.label.Caption();
    EXPECT_EQ(rect.top, S(p.topLeft.Y)) << p.label.Caption();
    EXPECT_GT(rect.right - rect.left, 0) << p.label.Caption();
    EXPECT_EQ(TextOf(HandleOf(p.label)), p.label.Caption());
  }
}

// OK, drawn by us, still reads as a push button named by its caption.
TEST_F(AboutBoxTest, ScreenReadersReadTheOKButtonAndTheTexts) {
  const wintest::AccessibleRead ok = wintest::ReadAccessible(HandleOf(about_->OKButton));
  EXPECT_EQ(ok.result, S_OK);
  EXPECT_EQ(ok.name, "OK");
  EXPECT_EQ(ok.role, ROLE_SYSTEM_PUSHBUTTON);
  for (const TLabel* label : {&about_->ProductName, &about_->Label1, &about_->Version}) {
    EXPECT_EQ(wintest::ReadAccessible(HandleOf(*label)).name, label->Caption());
  }
  // Guards against a box heard as a bare window with an unnamed text in it:
  // a dialog, and the texts' panel a pane read through.
  const wintest::AccessibleRead box = wintest::ReadAccessible(HandleOf(*about_));
  EXPECT_EQ(box.result, S_OK);
  EXPECT_EQ(box.name, "About");
  EXPECT_EQ(box.role, ROLE_SYSTEM_DIALOG);
  const wintest::AccessibleRead panel = wintest::ReadAccessible(HandleOf(about_->Panel1));
  EXPECT_EQ(panel.role, ROLE_SYSTEM_PANE);
  EXPECT_EQ(panel.name, "");
}

TEST_F(AboutBoxTest, PaintsSilverAroundTheBevelledPanelAndAGreenCheckOnOK) {
  wintest::DuringModal([this] {
    ASSERT_TRUE(wintest::PollUntil([&] { return GetActiveWindow() == Box(); }));
    about_->Repaint();
    EXPECT_EQ(wintest::PixelAt(Box(), POINT{3, 3}), RGB(0xC0, 0xC0, 0xC0));

    // Outer bevel lowered (shadow at the top left, light at the bottom
    // right), inner bevel raised just inside it.
    const HWND panel = HandleOf(about_->Panel1);
    RECT r;
    GetClientRect(panel, &r);
    EXPECT_EQ(wintest::PixelAt(panel, POINT{0, 5}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(wintest::PixelAt(panel, POINT{1, 5}), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(wintest::PixelAt(panel, POINT{r.right - 1, 5}), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(wintest::PixelAt(panel, POINT{r.right - 2, 5}), GetSysColor(COLOR_BTNSHADOW));
    // Silver whatever the system's button face, so the white title reads.
    EXPECT_EQ(wintest::DominantColour(panel, RECT{2, 2, r.right - 2, r.bottom - 2}),
              RGB(0xC0, 0xC0, 0xC0));

    // The check mark lies left of the caption, a few pixels in from the edge.
    const HWND ok = HandleOf(about_->OKButton);
    RECT b;
    GetClientRect(ok, &b);
    const shared::CheckMark mark = shared::FindCheckMark(b.right, b.bottom, [&](int x, int y) {
      return wintest::PixelAt(ok, POINT{x, y}) == RGB(0, 0x80, 0);
    });
    EXPECT_GT(mark.pixels, 30);
    EXPECT_EQ(mark.firstColumn, S(2) + 3) << "Margin 2 inside the 3-pixel border";
    about_->OKButton.Click();
  });
  EXPECT_EQ(about_->ShowModal(), mrOk);
}

TEST_F(AboutBoxTest, ShownModallyAgainAndAgainEndedByOKEnterAndTheCloseBox) {
  struct Case {
    const char* how;
    std::function<void(TAboutBox&)> end;
    TModalResult result;
  };
  const Case cases[] = {
      {"click on OK",
       [](TAboutBox& box) {
         wintest::ClickAt(HandleOf(box.OKButton), wintest::ClientCenter(HandleOf(box.OKButton)));
       },
       mrOk},
      {"Enter", [](TAboutBox&) { wintest::PressKey(VK_RETURN); }, mrOk},
      {"Space on the focused OK", [](TAboutBox&) { wintest::PressKey(VK_SPACE); }, mrOk},
      {"close box", [](TAboutBox& box) { PostMessageA(HandleOf(box), WM_SYSCOMMAND, SC_CLOSE, 0); },
       mrCancel},
  };
  for (const Case& c : cases) {
    bool checked = false;
    wintest::DuringModal([&] {
      ASSERT_TRUE(wintest::PollUntil([&] { return GetActiveWindow() == Box(); })) << c.how;
      EXPECT_TRUE(IsWindowVisible(Box())) << c.how;
      EXPECT_FALSE(IsWindowEnabled(Main())) << c.how << ": the main window waits";
      EXPECT_EQ(GetFocus(), HandleOf(about_->OKButton)) << c.how;
      // Escape is no way out: OK is no cancel button.
      wintest::PressKey(VK_ESCAPE);
      EXPECT_TRUE(IsWindowVisible(Box())) << c.how;
      checked = true;
      c.end(*about_);
    });
    EXPECT_EQ(about_->ShowModal(), c.result) << c.how;
    EXPECT_TRUE(checked) << c.how;
    EXPECT_FALSE(IsWindowVisible(Box())) << c.how;
    EXPECT_TRUE(IsWindowEnabled(Main())) << c.how;
    EXPECT_TRUE(wintest::PollUntil([&] { return GetActiveWindow() == Main(); }))
        << c.how << ": the main window is active again";
  }
}

}  // namespace
}  // namespace ombrelix
