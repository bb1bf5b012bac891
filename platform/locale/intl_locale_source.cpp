#include "platform/locale/intl_locale_source.h"

#include <algorithm>
#include <cstring>

namespace ombrelix {
namespace {

struct CldrPair {
  const char* key;
  const char* value;
};
#include "cldr_tables.inc"

template <std::size_t N>
const char* Find(const CldrPair (&table)[N], const std::string& key) {
  const auto less = [](const CldrPair& pair, const std::string& k) {
    return std::strcmp(pair.key, k.c_str()) < 0;
  };
  const CldrPair* found = std::lower_bound(table, table + N, key, less);
  if (found == table + N || key != found->key) return nullptr;
  return found->value;
}

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Marks that steer the direction of text and carry no shape of their own.
constexpr std::string_view kBidiMarks[] = {"\u200E", "\u200F", "\u061C"};
// What separates a currency symbol from its figure.
constexpr std::string_view kSpaces[] = {" ", "\u00A0", "\u202F", "\u2009"};

std::string WithoutBidiMarks(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    bool mark = false;
    for (std::string_view m : kBidiMarks) {
      if (text.substr(0, m.size()) == m) {
        text.remove_prefix(m.size());
        mark = true;
        break;
      }
    }
    if (mark) continue;
    out += text.front();
    text.remove_prefix(1);
  }
  return out;
}

bool IsSpaces(std::string_view text) {
  if (text.empty()) return false;
  while (!text.empty()) {
    bool space = false;
    for (std::string_view s : kSpaces) {
      if (text.substr(0, s.size()) == s) {
        text.remove_prefix(s.size());
        space = true;
        break;
      }
    }
    if (!space) return false;
  }
  return true;
}

// A currency amount's parts as a shape: "S" the symbol, "N" the figure,
// "-" the sign, " " a space, "(" and ")"; nothing for a part with no place
// in the Windows patterns.
std::optional<std::string> CurrencyShape(const IntlParts& parts) {
  std::string shape;
  for (const IntlPart& part : parts) {
    const std::string& type = part.type;
    if (type == "currency") {
      shape += 'S';
    } else if (type == "integer" || type == "group" || type == "decimal" || type == "fraction") {
      if (shape.empty() || shape.back() != 'N') shape += 'N';
    } else if (type == "minusSign") {
      shape += '-';
    } else if (type == "literal") {
      const std::string text = WithoutBidiMarks(part.value);
      if (text.empty()) continue;
      if (IsSpaces(text)) {
        shape += ' ';
      } else if (text == "(" || text == ")") {
        shape += text;
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return shape;
}

std::optional<unsigned> IndexOf(const std::optional<std::string>& shape,
                                const char* const* table, unsigned count) {
  if (!shape) return std::nullopt;
  for (unsigned i = 0; i < count; ++i) {
    if (*shape == table[i]) return i;
  }
  return std::nullopt;
}

// The number of characters of a UTF-8 text.
std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct LanguageTag {
  std::string language;  // empty: not a language tag
  std::string script;
  std::string region;
};

LanguageTag ParseLanguageTag(std::string_view tag) {
  LanguageTag parsed;
  std::size_t index = 0;
  while (!tag.empty()) {
    const std::size_t end = tag.find_first_of("-_");
    std::string_view subtag = tag.substr(0, end);
    tag = end == std::string_view::npos ? std::string_view() : tag.substr(end + 1);
    const bool alpha = std::all_of(subtag.begin(), subtag.end(), IsAlpha);
    const bool digits = std::all_of(subtag.begin(), subtag.end(), IsDigit);
    if (index == 0) {
      if (!alpha || subtag.size() < 2 || subtag.size() > 3) return LanguageTag{};
      for (char c : subtag) parsed.language += Lower(c);
    } else if (subtag.size() == 4 && alpha && parsed.script.empty() && parsed.region.empty()) {
      parsed.script += Upper(subtag[0]);
      for (char c : subtag.substr(1)) parsed.script += Lower(c);
    } else if (((subtag.size() == 2 && alpha) || (subtag.size() == 3 && digits)) &&
               parsed.region.empty()) {
      for (char c : subtag) parsed.region += Upper(c);
    } else if (subtag.size() == 1) {
      break;  // extensions and private use name no region
    }
    ++index;
  }
  return parsed;
}

// The region a tag names, or the likeliest one of its language (and
// script); empty when CLDR knows none.
std::string RegionOf(const LanguageTag& tag) {
  if (tag.language.empty()) return std::string();
  if (!tag.region.empty()) return tag.region;
  const char* likely = nullptr;
  if (!tag.script.empty()) likely = Find(kLikelyRegions, tag.language + "_" + tag.script);
  if (likely == nullptr) likely = Find(kLikelyRegions, tag.language);
  return likely != nullptr ? likely : std::string();
}

}  // namespace

std::string CurrencyOfLanguageTag(std::string_view tag) {
  const LanguageTag parsed = ParseLanguageTag(tag);
  if (parsed.language.empty()) return std::string();
  if (!parsed.region.empty()) {
    if (const char* currency = Find(kRegionCurrencies, parsed.region)) return currency;
  }
  // A region with no currency of its own: the language's likeliest one.
  const std::string region = RegionOf(LanguageTag{parsed.language, parsed.script, ""});
  if (region.empty()) return std::string();
  const char* currency = Find(kRegionCurrencies, region);
  return currency != nullptr ? currency : std::string();
}

std::string RegionLanguageOf(std::string_view tag) {
  const LanguageTag parsed = ParseLanguageTag(tag);
  const std::string region = RegionOf(parsed);
  if (region.empty()) return std::string();
  const char* likely = Find(kLikelyLanguages, region);
  if (likely == nullptr) return std::string();
  const LanguageTag other = ParseLanguageTag(likely);
  if (other.language == parsed.language) return std::string();
  return likely;
}

std::optional<unsigned> PositiveCurrencyPatternOf(const IntlParts& parts) {
  static constexpr const char* kShapes[] = {"SN", "NS", "S N", "N S"};
  return IndexOf(CurrencyShape(parts), kShapes, 4);
}

std::optional<unsigned> NegativeCurrencyPatternOf(const IntlParts& parts) {
  static constexpr const char* kShapes[] = {
      "(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
      "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)",
  };
  return IndexOf(CurrencyShape(parts), kShapes, 16);
}

std::optional<std::string> ShortDatePatternOf(const IntlParts& parts) {
  std::string pattern;
  for (const IntlPart& part : parts) {
    const std::size_t length = Characters(part.value);
    if (part.type == "day") {
      pattern += length == 1 ? "d" : "dd";
    } else if (part.type == "month") {
      const bool numeric = !part.value.empty() &&
          std::none_of(part.value.begin(), part.value.end(), IsAlpha) &&
          Characters(part.value) <= 2;
      pattern += !numeric ? "mmm" : (length == 1 ? "m" : "mm");
    } else if (part.type == "year") {
      pattern += length == 2 ? "yy" : "yyyy";
    } else if (part.type == "literal") {
      for (char c : WithoutBidiMarks(part.value)) {
        if (c == '"' || c == '\'') return std::nullopt;
        // Letters would be read as date specifiers: quote them.
        if (IsAlpha(c)) {
          pattern += '"';
          pattern += c;
          pattern += '"';
        } else {
          pattern += c;
        }
      }
    } else {
      return std::nullopt;  // an era, a weekday: no counterpart here
    }
  }
  if (pattern.empty()) return std::nullopt;
  return pattern;
}

std::optional<std::string> DateSeparatorOf(const IntlParts& parts) {
  for (const IntlPart& part : parts) {
    if (part.type != "literal") continue;
    for (char c : WithoutBidiMarks(part.value)) {
      if (c > ' ' && c < 0x7F && !IsAlpha(c) && !IsDigit(c)) return std::string(1, c);
    }
  }
  return std::nullopt;
}

std::string PartText(const IntlParts& parts, std::string_view type) {
  for (const IntlPart& part : parts) {
    if (part.type == type) return part.value;
  }
  return std::string();
}

IntlLocaleSource::IntlLocaleSource(const IntlFacts& facts) {
  if (!facts.currencyCode.empty() && !facts.positiveCurrency.empty()) {
    items_[LocaleItem::CurrencySymbol] = PartText(facts.positiveCurrency, "currency");
    if (const auto p = PositiveCurrencyPatternOf(facts.positiveCurrency)) {
      items_[LocaleItem::PositiveCurrency] = std::to_string(*p);
    }
    if (const auto n = NegativeCurrencyPatternOf(facts.negativeCurrency)) {
      items_[LocaleItem::NegativeCurrency] = std::to_string(*n);
    }
    if (facts.currencyDigits >= 0) {
      items_[LocaleItem::CurrencyDigits] = std::to_string(facts.currencyDigits);
    }
  }
  if (!facts.number.empty()) {
    // No group in a grouped figure: the language writes none.
    items_[LocaleItem::Thousand] = PartText(facts.number, "group");
    const std::string point = PartText(facts.number, "decimal");
    if (!point.empty()) items_[LocaleItem::Decimal] = point;
  }
  if (const auto separator = DateSeparatorOf(facts.shortDate)) {
    items_[LocaleItem::DateSeparator] = *separator;
  }
  if (const auto pattern = ShortDatePatternOf(facts.shortDate)) {
    items_[LocaleItem::ShortDate] = *pattern;
  }
  if (facts.monthNames.size() == 12 && facts.monthAbbreviations.size() == 12) {
    for (unsigned i = 0; i < 12; ++i) {
      items_[LocaleItem::MonthName1 + i] = facts.monthNames[i];
      items_[LocaleItem::AbbrevMonthName1 + i] = facts.monthAbbreviations[i];
    }
  }
  if (facts.dayAbbreviations.size() == 7) {
    for (unsigned i = 0; i < 7; ++i) {
      items_[LocaleItem::AbbrevDayName1 + i] = facts.dayAbbreviations[i];
    }
  }
}

std::optional<std::string> IntlLocaleSource::Fetch(LocaleItem item, unsigned bufferSize) const {
  const auto found = items_.find(item);
  if (found == items_.end() || found->second.size() + 1 > bufferSize) return std::nullopt;
  return found->second;
}

}  // namespace ombrelix
