// The environment's locale (LC_ALL, LC_MONETARY, LANG ...) read through
// localeconv and nl_langinfo and put into the Windows items' terms: the
// currency patterns as the Windows pattern numbers, the date format as a
// short-date pattern. Items the locale does not define fail, so that their
// fallbacks apply. The texts are read once, at construction.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/regional_settings.h"

namespace ombrelix {

class PosixLocaleSource : public LocaleSource {
 public:
  PosixLocaleSource();
  // A text that does not fit the buffer together with its NUL fails, as
  // with the Windows call.
  std::optional<std::string> Fetch(LocaleItem item, unsigned bufferSize) const override;

 private:
  std::map<LocaleItem, std::string> items_;
};

// The pieces of the mapping, for tests. CHAR_MAX in any field, meaning
// "not defined", gives nothing.
std::optional<unsigned> PositiveCurrencyPatternOf(int csPrecedes, int sepBySpace);
std::optional<unsigned> NegativeCurrencyPatternOf(int csPrecedes, int sepBySpace, int signPosn);
// "%m/%d/%y" -> "mm/dd/yy"; nothing for a conversion with no counterpart.
std::optional<std::string> ShortDatePatternOf(const std::string& dateFormat);
// The first ASCII punctuation character of a date format outside its
// conversions: "/" for "%m/%d/%y".
std::optional<std::string> DateSeparatorOf(const std::string& dateFormat);

}  // namespace ombrelix
