#include "platform/locale/builtin_string_table.h"

namespace ombrelix {
namespace {

struct Entry {
  unsigned id;
  const char* text;
};

constexpr Entry kEntries[] = {
#include "builtin_strings.inc"
};

}  // namespace

std::string BuiltinStringTable::Load(unsigned id) const {
  for (const Entry& entry : kEntries) {
    if (entry.id == id) return entry.text;
  }
  return std::string();
}

}  // namespace ombrelix
