#include "platform/portable/short_date.h"

#include <cstddef>

namespace ombrelix {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void AppendNumber(std::string& out, int value, int minDigits) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<std::size_t>(minDigits)) {
    out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  out += digits;
}

// An entry of a name table, or nothing for an index outside it (a Date
// built by hand need not be valid).
template <std::size_t N>
void AppendName(std::string& out, const std::array<std::string, N>& names, int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < N) out += names[index];
}

void AppendField(std::string& out, char letter, std::size_t run, const Date& date,
                 const RegionalSettings& settings) {
  switch (letter) {
    case 'd':
      if (run >= 3) {
        AppendName(out, settings.DayAbbreviations, DayOfWeek(date));
      } else {
        AppendNumber(out, date.Day, static_cast<int>(run));
      }
      break;
    case 'm':
      if (run >= 4) {
        AppendName(out, settings.MonthNames, date.Month - 1);
      } else if (run == 3) {
        AppendName(out, settings.MonthAbbreviations, date.Month - 1);
      } else {
        AppendNumber(out, date.Month, static_cast<int>(run));
      }
      break;
    case 'y':
      if (run >= 3) {
        AppendNumber(out, date.Year, 4);
      } else {
        AppendNumber(out, date.Year % 100, 2);
      }
      break;
    default:  // h, n, s
      out += run >= 2 ? "00" : "0";
      break;
  }
}

bool IsFieldLetter(char lower) {
  return lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 'n' ||
         lower == 's';
}

}  // namespace

std::string FormatDateText(std::string_view pattern, const Date& date,
                           const RegionalSettings& settings) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? end : close + 1;
      continue;
    }
    if (c == '/') {
      if (settings.DateSeparatorChar != '\0') out += settings.DateSeparatorChar;
      ++i;
      continue;
    }
    if (!IsFieldLetter(Lower(c))) {
      out += c;
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    AppendField(out, Lower(c), run, date, settings);
    i += run;
  }
  return out;
}

std::string FormatShortDate(const Date& date, const RegionalSettings& settings) {
  return FormatDateText(settings.ShortDatePattern, date, settings);
}

std::string SpokenDate(const Date& date, const RegionalSettings& settings) {
  std::string out = std::to_string(date.Day) + " ";
  AppendName(out, settings.MonthNames, date.Month - 1);
  return out + " " + std::to_string(date.Year);
}

}  // namespace ombrelix
