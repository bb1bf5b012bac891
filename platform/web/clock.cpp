// The page's clocks: the local time from the browser's, the ticks from the
// page's monotonic one.
#include <cstdint>

#include "platform/portable/backend.h"
#include "platform/web/dom.h"

namespace ombrelix {

// Every field from one reading of the clock: read one by one, the day could
// come from before midnight and the hour from after it.
LocalTime SystemLocalTime() {
  int parts[7] = {};
  ombrelix_dom_now(parts);
  return LocalTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]};
}

namespace native {

std::uint32_t TickCount() {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ombrelix_dom_ticks()));
}

}  // namespace native

}  // namespace ombrelix
