// The JavaScript half of IntlLocaleSource: what Intl says, handed over as
// lines of text. Each line is a key, a tab and the value; a list of parts is
// "type\x1Fvalue" pieces joined by \x1E, and a list of names joined by \x1E.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/locale/intl_locale_source.h"

namespace {

// clang-format off
// The user's languages, best first, one a line; the runtime's own locale
// where there is no navigator (Node).
EM_JS(char*, ombrelix_languages, (), {
  var list = typeof navigator !== 'undefined' && navigator.languages ? navigator.languages : [];
  if (!list.length && typeof navigator !== 'undefined' && navigator.language) {
    list = [navigator.language];
  }
  if (!list.length) list = [Intl.DateTimeFormat().resolvedOptions().locale];
  var all = Array.prototype.join.call(list, '\n');
  var size = lengthBytesUTF8(all) + 1;
  var text = _malloc(size);
  stringToUTF8(all, text, size);
  return text;
});

// Whether Intl has number data for a language, itself or a parent of it
// (gl-ES by gl); an ill-formed tag has none.
EM_JS(int, ombrelix_intl_formats, (const char* tagText), {
  try {
    return Intl.NumberFormat.supportedLocalesOf([UTF8ToString(tagText)]).length > 0 ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, ombrelix_intl_facts, (const char* tagText, const char* currencyText), {
  var tag = UTF8ToString(tagText);
  var currency = UTF8ToString(currencyText);
  var unit = String.fromCharCode(31);
  var record = String.fromCharCode(30);
  var lines = [];
  function parts(format, value) {
    return format.formatToParts(value).map(function(p) { return p.type + unit + p.value; })
        .join(record);
  }
  function names(options, first, count) {
    var format = new Intl.DateTimeFormat(tag, Object.assign({timeZone: 'UTC'}, options));
    var out = [];
    for (var i = 0; i < count; ++i) out.push(format.format(first(i)));
    return out.join(record);
  }
  try {
    tag = Intl.getCanonicalLocales(tag)[0];
  } catch (e) {
    tag = Intl.DateTimeFormat().resolvedOptions().locale;
  }
  lines.push('tag\t' + tag);
  // The program writes ASCII digits: the separators and the currency's
  // shape are those of the Latin digits (ar-EG: "." and ",", not U+066B
  // and U+066C), as the desktop's locales give them.
  var latin = {numberingSystem: 'latn'};
  lines.push('number\t' + parts(new Intl.NumberFormat(tag, latin), 1234567.5));
  if (currency) {
    var money = new Intl.NumberFormat(tag, Object.assign({style: 'currency', currency: currency},
                                                         latin));
    lines.push('positive\t' + parts(money, 1234.5));
    lines.push('negative\t' + parts(money, -1234.5));
    lines.push('digits\t' + money.resolvedOptions().maximumFractionDigits);
  }
  lines.push('date\t' + parts(new Intl.DateTimeFormat(tag, {dateStyle: 'short', timeZone: 'UTC'}),
                              Date.UTC(2033, 0, 5)));
  function month(i) { return Date.UTC(2000, i, 15); }
  function monday(i) { return Date.UTC(2000, 0, 3 + i); }  // 3 January 2000 was a Monday
  lines.push('months\t' + names({month: 'long'}, month, 12));
  lines.push('monthAbbreviations\t' + names({month: 'short'}, month, 12));
  lines.push('days\t' + names({weekday: 'short'}, monday, 7));
  var all = lines.join('\n');
  var size = lengthBytesUTF8(all) + 1;
  var text = _malloc(size);
  stringToUTF8(all, text, size);
  return text;
});
// clang-format on

std::string Take(char* text) {
  std::string out(text);
  std::free(text);
  return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  for (;;) {
    const std::size_t end = text.find(separator);
    out.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return out;
    text.remove_prefix(end + 1);
  }
}

ombrelix::IntlParts Parts(std::string_view text) {
  ombrelix::IntlParts parts;
  for (const std::string& piece : Split(text, '\x1E')) {
    const std::size_t split = piece.find('\x1F');
    if (split == std::string::npos) continue;
    parts.push_back({piece.substr(0, split), piece.substr(split + 1)});
  }
  return parts;
}

}  // namespace

namespace ombrelix {

std::vector<std::string> BrowserLanguages() {
  return Split(Take(ombrelix_languages()), '\n');
}

std::string FirstLanguageIntlFormats(const std::vector<std::string>& languages) {
  for (const std::string& language : languages) {
    if (ombrelix_intl_formats(language.c_str()) != 0) return language;
  }
  // None known: the conventions of a language's region, as its people
  // write them (gl-ES as es-ES); else the first, which still names the
  // region whose currency is paid.
  for (const std::string& language : languages) {
    const std::string regional = RegionLanguageOf(language);
    if (!regional.empty() && ombrelix_intl_formats(regional.c_str()) != 0) return regional;
  }
  return languages.empty() ? std::string() : languages.front();
}

std::string BrowserLanguageTag() {
  return FirstLanguageIntlFormats(BrowserLanguages());
}

IntlFacts ReadIntlFacts(const std::string& languageTag) {
  IntlFacts facts;
  facts.currencyCode = CurrencyOfLanguageTag(languageTag);
  const std::string all = Take(ombrelix_intl_facts(languageTag.c_str(), facts.currencyCode.c_str()));
  for (const std::string& line : Split(all, '\n')) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string key = line.substr(0, tab);
    const std::string_view value = std::string_view(line).substr(tab + 1);
    if (key == "tag") {
      facts.languageTag = value;
    } else if (key == "number") {
      facts.number = Parts(value);
    } else if (key == "positive") {
      facts.positiveCurrency = Parts(value);
    } else if (key == "negative") {
      facts.negativeCurrency = Parts(value);
    } else if (key == "digits") {
      facts.currencyDigits = std::atoi(std::string(value).c_str());
    } else if (key == "date") {
      facts.shortDate = Parts(value);
    } else if (key == "months") {
      facts.monthNames = Split(value, '\x1E');
    } else if (key == "monthAbbreviations") {
      facts.monthAbbreviations = Split(value, '\x1E');
    } else if (key == "days") {
      facts.dayAbbreviations = Split(value, '\x1E');
    }
  }
  return facts;
}

}  // namespace ombrelix
