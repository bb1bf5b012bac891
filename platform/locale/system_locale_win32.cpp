// The Windows program's locale and strings: the system's locale calls and
// the string table resource linked into the program.
#include "platform/locale/resource_string_table.h"
#include "platform/locale/system_locale.h"
#include "platform/locale/win32_locale_source.h"

namespace ombrelix {

std::unique_ptr<LocaleSource> SystemLocaleSource() {
  return std::make_unique<Win32LocaleSource>();
}

// A few calls to the system's locale: read at start-up, as ever.
bool ReadRegionalSettingsOnFirstUse() {
  return false;
}

std::unique_ptr<StringTable> ProgramStringTable() {
  return std::make_unique<ResourceStringTable>();
}

}  // namespace ombrelix
