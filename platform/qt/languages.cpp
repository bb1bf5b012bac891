// The program's language on Linux: gettext's variables, and Qt's texts
// are UTF-8 as the catalogs are.
#include "platform/locale/catalogs.h"
#include "platform/portable/backend.h"

namespace ombrelix::native {

std::vector<std::string> UserLanguages() {
  return EnvironmentLanguages();
}

std::optional<std::string> SystemText(const std::string& utf8) {
  return utf8;
}

}  // namespace ombrelix::native
