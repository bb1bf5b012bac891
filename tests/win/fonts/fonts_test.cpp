// The fonts the controls of every window are drawn in (the system's
// controls and the glyph buttons, which hold theirs), as the system gives
// them: at the character height of the screen's pixels per inch and in the
// weight asked. Run at 96 px/inch and again in a prefix at 144.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "forms/Fsplash.h"
#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "tests/win/support/wintest.h"

namespace ombrelix {
namespace {

struct Given {
  bool Set = false;  // the window was given a font (the system's controls)
  int CharacterHeight;
  bool Bold;
  bool Scalable;
  std::string Face;
};

Given FontOf(HWND window) {
  auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  if (!font) return {};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, face);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return {true, static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading), metrics.tmWeight >= FW_BOLD,
          (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0, face};
}

void Walk(const TWinControl& control, const std::string& window,
          std::vector<std::pair<std::string, const TWinControl*>>& out) {
  for (const TWinControl* child : control.Children()) {
    out.emplace_back(window, child);
    Walk(*child, window, out);
  }
}

// Guards against the bitmap faces ("System", "MS Sans Serif"), which come
// in 96 px/inch sizes alone: at 144 the calendar's OK stayed 11 px tall and
// the About box's OK lost its bold.
TEST(Fonts, EveryControlIsDrawnAtItsScaledHeightInItsWeight) {
  TForm1 main;
  TAboutBox about;
  TCalendarForm calendar;
  TSplashForm splash;
  std::vector<std::pair<std::string, const TWinControl*>> controls;
  Walk(main, "main", controls);
  Walk(about, "About", controls);
  Walk(calendar, "calendar", controls);
  Walk(splash, "splash", controls);
  const int dpi = Application.ScreenDpi();
  for (const auto& [window, control] : controls) {
    const HWND handle = static_cast<HWND>(control->Handle());
    const TFont& asked = control->Font();
    SCOPED_TRACE(window + ": " + wintest::ClassOf(handle) + " '" + wintest::TextOf(handle) +
                 "' in " + asked.Name + " " + std::to_string(asked.Height) + " at " +
                 std::to_string(dpi) + " px/inch");
    const Given given = FontOf(handle);
    // Our own windows paint in their font through the same request, unasked.
    if (!given.Set) continue;
    if (dpi == 96 && !given.Scalable) continue;  // the bitmap face's own design
    EXPECT_TRUE(given.Scalable) << given.Face;
    EXPECT_NEAR(given.CharacterHeight, ScaleToScreen(asked.Height), 1) << given.Face;
    // "System" is bold by design.
    EXPECT_EQ(given.Bold, asked.Bold || asked.Name == "System") << given.Face;
  }
}

}  // namespace
}  // namespace ombrelix
