#include "platform/portable/readable_text.h"

#include "platform/portable/backend.h"
#include "platform/portable/colors.h"
#include "platform/portable/readable_color.h"

namespace ombrelix {

TColor ReadableTextColor(TColor text, TColor background) {
  const std::optional<int> index = SystemColorIndex(background);
  if (SystemColorIndex(text) || !index) return text;
  const Rgb shown = ReadableOn(RgbOf(text), native::SystemColorRgb(*index));
  return static_cast<TColor>((shown.Red << 16) | (shown.Green << 8) | shown.Blue);
}

}  // namespace ombrelix
