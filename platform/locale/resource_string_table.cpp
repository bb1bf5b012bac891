#include "platform/locale/resource_string_table.h"

#include <windows.h>

namespace ombrelix {

std::string ResourceStringTable::Load(unsigned id) const {
  // The table holds names; a longer string would be cut here.
  char buffer[256];
  const int length = LoadStringA(GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace ombrelix
