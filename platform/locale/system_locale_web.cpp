// The browser's locale source: Intl for the first of the browser's languages
// it has data for; the string table built in, as on Linux.
#include "platform/locale/builtin_string_table.h"
#include "platform/locale/intl_locale_source.h"
#include "platform/locale/system_locale.h"

namespace ombrelix {

std::unique_ptr<LocaleSource> SystemLocaleSource() {
  return std::make_unique<IntlLocaleSource>(ReadIntlFacts(BrowserLanguageTag()));
}

// The browser loads its regional data on Intl's first question, some 10 ms
// or more of a start-up of about 40: read when first asked for, which the
// page does once the main window is shown.
bool ReadRegionalSettingsOnFirstUse() {
  return true;
}

std::unique_ptr<StringTable> ProgramStringTable() {
  return std::make_unique<BuiltinStringTable>();
}

}  // namespace ombrelix
