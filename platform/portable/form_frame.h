// A form's frame as the settings ask for it: which caption buttons it has
// and where it opens on the screen.
#pragma once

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
CaptionButtons CaptionButtonsOf(const TFormSettings& settings);

// The outer top left of a window of `outer` size: as designed (scaled to
// dpi), or centred on the screen's area.
TPoint FormOrigin(const TFormSettings& settings, TSize outer, const TRect& screen, int dpi);

}  // namespace ombrelix
