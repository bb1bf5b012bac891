// The locale and strings elsewhere: the C library's locale of the
// environment and the string table compiled in.
#include "platform/locale/builtin_string_table.h"
#include "platform/locale/posix_locale_source.h"
#include "platform/locale/system_locale.h"

namespace ombrelix {

std::unique_ptr<LocaleSource> SystemLocaleSource() {
  return std::make_unique<PosixLocaleSource>();
}

// A few calls into the C library's locale: read at start-up, as ever.
bool ReadRegionalSettingsOnFirstUse() {
  return false;
}

std::unique_ptr<StringTable> ProgramStringTable() {
  return std::make_unique<BuiltinStringTable>();
}

}  // namespace ombrelix
