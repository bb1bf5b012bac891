#include "platform/locale/posix_locale_source.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>

namespace ombrelix {
namespace {

bool Defined(int field) {
  return field != CHAR_MAX;
}

// Reads the environment's locale without changing the process's own: the
// rest of the program keeps printing and reading numbers the C way.
class ScopedEnvironmentLocale {
 public:
  ScopedEnvironmentLocale() {
    locale_ = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (locale_ == static_cast<locale_t>(0)) {  // a locale the system does not have
      locale_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    }
    if (locale_ != static_cast<locale_t>(0)) previous_ = uselocale(locale_);
  }
  ~ScopedEnvironmentLocale() {
    if (locale_ == static_cast<locale_t>(0)) return;
    uselocale(previous_);
    freelocale(locale_);
  }
  ScopedEnvironmentLocale(const ScopedEnvironmentLocale&) = delete;
  ScopedEnvironmentLocale& operator=(const ScopedEnvironmentLocale&) = delete;

  std::string Info(nl_item item) const { return nl_langinfo(item); }

 private:
  locale_t locale_;
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace

std::optional<unsigned> PositiveCurrencyPatternOf(int csPrecedes, int sepBySpace) {
  if (!Defined(csPrecedes) || !Defined(sepBySpace)) return std::nullopt;
  const bool space = sepBySpace != 0;
  if (csPrecedes != 0) return space ? 2u : 0u;  // "$ *" : "$*"
  return space ? 3u : 1u;                       // "* $" : "*$"
}

std::optional<unsigned> NegativeCurrencyPatternOf(int csPrecedes, int sepBySpace, int signPosn) {
  if (!Defined(csPrecedes) || !Defined(sepBySpace) || !Defined(signPosn)) return std::nullopt;
  if (signPosn < 0 || signPosn > 4) return std::nullopt;
  const bool space = sepBySpace != 0;
  // By sign position: 0 parentheses, 1 sign first, 2 sign last, 3 sign just
  // before the symbol, 4 sign just after it. Where the Windows table has no
  // pattern with the space exactly where the locale puts it, the nearest.
  static constexpr unsigned kSymbolFirst[5][2] = {
      {0, 14},  // "($*)"  "($ *)"
      {1, 9},   // "-$*"   "-$ *"
      {3, 11},  // "$*-"   "$ *-"
      {1, 9},   // "-$*"   "-$ *"
      {2, 12},  // "$-*"   "$ -*"
  };
  static constexpr unsigned kSymbolLast[5][2] = {
      {4, 15},  // "(*$)"  "(* $)"
      {5, 8},   // "-*$"   "-* $"
      {7, 10},  // "*$-"   "* $-"
      {6, 13},  // "*-$"   "*- $"
      {7, 10},  // "*$-"   "* $-"
  };
  const auto& table = csPrecedes != 0 ? kSymbolFirst : kSymbolLast;
  return table[signPosn][space ? 1 : 0];
}

std::optional<std::string> ShortDatePatternOf(const std::string& dateFormat) {
  std::string pattern;
  for (std::size_t i = 0; i < dateFormat.size(); ++i) {
    const char c = dateFormat[i];
    if (c != '%') {
      // Letters would be read as date specifiers: quote them.
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (letter) {
        pattern += '"';
        pattern += c;
        pattern += '"';
      } else if (c == '"' || c == '\'') {
        return std::nullopt;
      } else {
        pattern += c;
      }
      continue;
    }
    if (++i == dateFormat.size()) return std::nullopt;
    char conversion = dateFormat[i];
    if (conversion == 'E' || conversion == 'O') {  // alternative forms of the same fields
      if (++i == dateFormat.size()) return std::nullopt;
      conversion = dateFormat[i];
    }
    switch (conversion) {
      case 'd':
        pattern += "dd";
        break;
      case 'e':
        pattern += "d";
        break;
      case 'm':
        pattern += "mm";
        break;
      case 'b':
      case 'h':
        pattern += "mmm";
        break;
      case 'B':
        pattern += "mmmm";
        break;
      case 'a':
        pattern += "ddd";
        break;
      case 'y':
        pattern += "yy";
        break;
      case 'Y':
        pattern += "yyyy";
        break;
      case 'D':
        pattern += "mm/dd/yy";
        break;
      case 'F':
        pattern += "yyyy-mm-dd";
        break;
      case '%':
        pattern += '%';
        break;
      default:
        return std::nullopt;
    }
  }
  if (pattern.empty()) return std::nullopt;
  return pattern;
}

std::optional<std::string> DateSeparatorOf(const std::string& dateFormat) {
  for (std::size_t i = 0; i < dateFormat.size(); ++i) {
    const char c = dateFormat[i];
    if (c == '%') {
      ++i;
      if (i < dateFormat.size() && (dateFormat[i] == 'E' || dateFormat[i] == 'O')) ++i;
      if (i < dateFormat.size() && dateFormat[i] == 'D') return std::string("/");
      if (i < dateFormat.size() && dateFormat[i] == 'F') return std::string("-");
      continue;
    }
    // One plain punctuation character; a byte of a multibyte character
    // would be half a character on its own.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c > ' ' && c < 0x7F && !letter && !digit) return std::string(1, c);
  }
  return std::nullopt;
}

PosixLocaleSource::PosixLocaleSource() {
  const ScopedEnvironmentLocale environment;
  const lconv* conventions = localeconv();

  items_[LocaleItem::CurrencySymbol] = conventions->currency_symbol;
  if (const auto p =
          PositiveCurrencyPatternOf(conventions->p_cs_precedes, conventions->p_sep_by_space)) {
    items_[LocaleItem::PositiveCurrency] = std::to_string(*p);
  }
  if (const auto n = NegativeCurrencyPatternOf(
          conventions->n_cs_precedes, conventions->n_sep_by_space, conventions->n_sign_posn)) {
    items_[LocaleItem::NegativeCurrency] = std::to_string(*n);
  }
  // The Windows items are the number separators, not the monetary ones;
  // where a locale groups money only (pt_PT, bg_BG...), its money separator
  // is the one that groups figures.
  const std::string numberGroup = conventions->thousands_sep;
  items_[LocaleItem::Thousand] = numberGroup.empty() ? conventions->mon_thousands_sep : numberGroup;
  items_[LocaleItem::Decimal] = conventions->decimal_point;
  if (Defined(conventions->frac_digits)) {
    items_[LocaleItem::CurrencyDigits] = std::to_string(conventions->frac_digits);
  }

  const std::string dateFormat = environment.Info(D_FMT);
  if (const auto separator = DateSeparatorOf(dateFormat)) {
    items_[LocaleItem::DateSeparator] = *separator;
  }
  if (const auto pattern = ShortDatePatternOf(dateFormat)) {
    items_[LocaleItem::ShortDate] = *pattern;
  }

  static constexpr nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                          MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  static constexpr nl_item kAbbreviatedMonths[12] = {ABMON_1, ABMON_2,  ABMON_3,  ABMON_4,
                                                     ABMON_5, ABMON_6,  ABMON_7,  ABMON_8,
                                                     ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  for (unsigned i = 0; i < 12; ++i) {
    items_[LocaleItem::MonthName1 + i] = environment.Info(kMonths[i]);
    items_[LocaleItem::AbbrevMonthName1 + i] = environment.Info(kAbbreviatedMonths[i]);
  }
  // The Windows items start on Monday, the POSIX ones on Sunday.
  static constexpr nl_item kAbbreviatedDays[7] = {ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5,
                                                  ABDAY_6, ABDAY_7, ABDAY_1};
  for (unsigned i = 0; i < 7; ++i) {
    items_[LocaleItem::AbbrevDayName1 + i] = environment.Info(kAbbreviatedDays[i]);
  }
}

std::optional<std::string> PosixLocaleSource::Fetch(LocaleItem item, unsigned bufferSize) const {
  const auto found = items_.find(item);
  if (found == items_.end() || found->second.size() + 1 > bufferSize) return std::nullopt;
  return found->second;
}

}  // namespace ombrelix
