// For the Windows tests: the tooltip window that shows a glyph button's
// hint, made on the first call; null without a hint.
#pragma once

#include <windows.h>

#include "platform/ui/bitbtn.h"

namespace ombrelix {

HWND HintWindowOf(const TBitBtn& button);

}  // namespace ombrelix
