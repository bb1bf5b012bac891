// A control's text colour as drawn on its background: see ReadableOn.
#pragma once

#include "platform/ui/types.h"

namespace ombrelix {

// The text colour made readable where a fixed text colour meets a system
// colour; the desktop's own pairs (a system colour on a system colour) and
// the designed ones (fixed on fixed) stay as they are.
TColor ReadableTextColor(TColor text, TColor background);

}  // namespace ombrelix
