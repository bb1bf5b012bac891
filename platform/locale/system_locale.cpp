#include "platform/locale/system_locale.h"

#ifdef _WIN32
#include "platform/locale/resource_string_table.h"
#include "platform/locale/win32_locale_source.h"
#else
#include "platform/locale/builtin_string_table.h"
#include "platform/locale/posix_locale_source.h"
#endif

namespace ombrelix {

std::unique_ptr<LocaleSource> SystemLocaleSource() {
#ifdef _WIN32
  return std::make_unique<Win32LocaleSource>();
#else
  return std::make_unique<PosixLocaleSource>();
#endif
}

std::unique_ptr<StringTable> ProgramStringTable() {
#ifdef _WIN32
  return std::make_unique<ResourceStringTable>();
#else
  return std::make_unique<BuiltinStringTable>();
#endif
}

}  // namespace ombrelix
