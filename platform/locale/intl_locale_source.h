// The browser's regional settings, read through Intl for the browser's first
// language and put into the Windows items' terms, as PosixLocaleSource does
// for a POSIX locale. The currency is the one of the language's region, or
// of its likeliest region when it names none, by CLDR's tables; Intl knows
// how to write a currency but not which one a language's users pay in.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/regional_settings.h"

namespace ombrelix {

// One piece of Intl's formatToParts: its type ("integer", "currency",
// "literal", ...) and its text.
struct IntlPart {
  std::string type;
  std::string value;
};
using IntlParts = std::vector<IntlPart>;

// What Intl says for one language; an empty list is what Intl could not say.
struct IntlFacts {
  std::string languageTag;
  std::string currencyCode;      // empty: no currency found for the language
  IntlParts positiveCurrency;    // 1234.5 as a currency amount
  IntlParts negativeCurrency;    // -1234.5 as a currency amount
  int currencyDigits = -1;       // -1: not known
  IntlParts number;              // 1234567.5 as a plain number
  IntlParts shortDate;           // 5 January 2033, the short date style
  std::vector<std::string> monthNames;          // January first, 12 or none
  std::vector<std::string> monthAbbreviations;  // January first, 12 or none
  std::vector<std::string> dayAbbreviations;    // Monday first, 7 or none
};

class IntlLocaleSource : public LocaleSource {
 public:
  explicit IntlLocaleSource(const IntlFacts& facts);
  // A text that does not fit the buffer together with its NUL fails, as
  // with the Windows call.
  std::optional<std::string> Fetch(LocaleItem item, unsigned bufferSize) const override;

 private:
  std::map<LocaleItem, std::string> items_;
};

// The browser's languages (navigator.languages, or the runtime's default
// locale where there is no navigator); the first of them Intl has data for,
// else the first whose region's likeliest language it has data for (that
// language, in that region), else the first; and Intl's facts for a
// language. In the browser build only.
std::vector<std::string> BrowserLanguages();
std::string FirstLanguageIntlFormats(const std::vector<std::string>& languages);
std::string BrowserLanguageTag();
IntlFacts ReadIntlFacts(const std::string& languageTag);

// The pieces of the mapping, for tests.
// ISO 4217 code of the region a BCP 47 tag names, or of the likeliest region
// of its language (and script); empty when CLDR knows none.
std::string CurrencyOfLanguageTag(std::string_view tag);
// The likeliest language of the region a tag names (or of its language's
// likeliest region), as a full tag ("gl-ES" -> "es-Latn-ES"); empty when it
// is the tag's own language or CLDR knows none.
std::string RegionLanguageOf(std::string_view tag);
std::optional<unsigned> PositiveCurrencyPatternOf(const IntlParts& parts);
std::optional<unsigned> NegativeCurrencyPatternOf(const IntlParts& parts);
std::optional<std::string> ShortDatePatternOf(const IntlParts& parts);
std::optional<std::string> DateSeparatorOf(const IntlParts& parts);
// The text Intl gave for one type, "" when it gave none.
std::string PartText(const IntlParts& parts, std::string_view type);

}  // namespace ombrelix
