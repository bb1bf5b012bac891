// A form's frame as the settings ask for it: which caption buttons it has
// and where it opens on the screen. Inline: each backend calls them once.
#pragma once

#include "platform/portable/scale.h"
#include "platform/ui/form.h"
#include "platform/ui/types.h"

namespace ombrelix {

struct CaptionButtons {
  bool SystemMenu = false;  // with the close button
  bool Minimize = false;
  bool Maximize = false;
};

// Without the system menu there are no caption buttons at all; a dialog
// frame has no minimize or maximize button, and a borderless form no
// caption.
inline CaptionButtons CaptionButtonsOf(const TFormSettings& s) {
  CaptionButtons buttons;
  if (s.BorderStyle == bsNone || !(s.BorderIcons & biSystemMenu)) return buttons;
  buttons.SystemMenu = true;
  if (s.BorderStyle != bsDialog) {
    buttons.Minimize = (s.BorderIcons & biMinimize) != 0;
    buttons.Maximize = (s.BorderIcons & biMaximize) != 0;
  }
  return buttons;
}

// The outer top left of a window of `outer` size: as designed (scaled to
// dpi), or centred on the screen's area.
inline TPoint FormOrigin(const TFormSettings& s, TSize outer, const TRect& screen, int dpi) {
  if (s.Position != poScreenCenter) return TPoint{ScaleByDpi(s.Left, dpi), ScaleByDpi(s.Top, dpi)};
  return TPoint{screen.Left + (screen.Width() - outer.Width) / 2,
                screen.Top + (screen.Height() - outer.Height) / 2};
}

}  // namespace ombrelix
