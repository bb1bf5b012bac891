#include "platform/portable/form_frame.h"

#include "platform/portable/scale.h"

namespace ombrelix {

CaptionButtons CaptionButtonsOf(const TFormSettings& s) {
  CaptionButtons buttons;
  if (s.BorderStyle == bsNone || !(s.BorderIcons & biSystemMenu)) return buttons;
  buttons.SystemMenu = true;
  if (s.BorderStyle != bsDialog) {
    buttons.Minimize = (s.BorderIcons & biMinimize) != 0;
    buttons.Maximize = (s.BorderIcons & biMaximize) != 0;
  }
  return buttons;
}

TPoint FormOrigin(const TFormSettings& s, TSize outer, const TRect& screen, int dpi) {
  if (s.Position != poScreenCenter) return TPoint{ScaleByDpi(s.Left, dpi), ScaleByDpi(s.Top, dpi)};
  return TPoint{screen.Left + (screen.Width() - outer.Width) / 2,
                screen.Top + (screen.Height() - outer.Height) / 2};
}

}  // namespace ombrelix
