#include "tools/ombrelix-calc/calc_options.h"

#include <algorithm>
#include <string_view>

namespace ombrelix::calc {
namespace {

enum class ValueKind { kText, kNumber };

struct SettingOption {
  std::string_view name;
  LocaleItem item;
  ValueKind kind;
};

constexpr SettingOption kSettingOptions[] = {
    {"--currency-symbol", LocaleItem::CurrencySymbol, ValueKind::kText},
    {"--positive-pattern", LocaleItem::PositiveCurrency, ValueKind::kNumber},
    {"--negative-pattern", LocaleItem::NegativeCurrency, ValueKind::kNumber},
    {"--group-separator", LocaleItem::Thousand, ValueKind::kText},
    {"--decimal-point", LocaleItem::Decimal, ValueKind::kText},
    {"--currency-digits", LocaleItem::CurrencyDigits, ValueKind::kNumber},
};

// A string item is read into a buffer of 256 characters, NUL included.
constexpr std::size_t kMaxTextLength = 255;
constexpr unsigned kMaxNumber = 255;
// The patterns beyond these act as these.
constexpr unsigned kLastPositivePattern = 3;
constexpr unsigned kLastNegativePattern = 15;

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Digits only, so that the loader sees a plain integer; empty stays empty.
std::string NumberValue(std::string_view name, std::string_view value) {
  if (value.empty()) return std::string();
  unsigned number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') {
      throw UsageError("invalid number " + Quoted(value) + " for " + std::string(name) +
                       " (expected 0.." + std::to_string(kMaxNumber) + ")");
    }
    number = number * 10 + static_cast<unsigned>(c - '0');
    if (number > kMaxNumber) {
      throw UsageError("number " + Quoted(value) + " for " + std::string(name) +
                       " is out of range (expected 0.." + std::to_string(kMaxNumber) + ")");
    }
  }
  return std::to_string(number);
}

// Any bytes, so that a separator or symbol of several bytes (U+2019, U+202F)
// is given as the system gives it; but a tab or a line end in a currency
// text would split the output line that promises two fields.
std::string TextValue(std::string_view name, std::string_view value) {
  if (value.size() > kMaxTextLength) {
    throw UsageError(std::string(name) + " takes at most " + std::to_string(kMaxTextLength) +
                     " bytes");
  }
  if (value.find_first_of("\t\r\n") != std::string_view::npos) {
    throw UsageError(std::string(name) +
                     " cannot hold a tab, a carriage return or a line feed");
  }
  return std::string(value);
}

// A separator holding one of these could be read as part of a number (with
// the decimal point "e", "1e5" would be 1.5) or would blur a currency text.
constexpr std::string_view kNotInSeparators = "0123456789Ee+- ";

std::string SeparatorValue(std::string_view name, std::string_view value) {
  if (value.find_first_of(kNotInSeparators) != std::string_view::npos) {
    throw UsageError(std::string(name) + " cannot hold a digit, E, e, +, - or a space");
  }
  return TextValue(name, value);
}

std::string SettingValue(const SettingOption& option, std::string_view value) {
  if (option.kind == ValueKind::kNumber) return NumberValue(option.name, value);
  if (option.item == LocaleItem::Thousand || option.item == LocaleItem::Decimal) {
    return SeparatorValue(option.name, value);
  }
  return TextValue(option.name, value);
}

// The text of the option that gives `item` as it is in `settings`.
std::string SettingText(LocaleItem item, const RegionalSettings& settings) {
  switch (item) {
    case LocaleItem::CurrencySymbol:
      return settings.CurrencySymbol;
    case LocaleItem::PositiveCurrency:
      return std::to_string(std::min(settings.PositiveCurrencyPattern, kLastPositivePattern));
    case LocaleItem::NegativeCurrency:
      return std::to_string(std::min(settings.NegativeCurrencyPattern, kLastNegativePattern));
    case LocaleItem::Thousand:
      return settings.GroupSeparator;
    case LocaleItem::Decimal:
      return settings.DecimalPoint;
    default:
      return std::to_string(settings.CurrencyDigits);
  }
}

void ParseOption(std::string_view arg, CalcOptions& options) {
  const std::size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  if (name == "--help" || name == "--version" || name == "--show-settings") {
    if (equals != std::string_view::npos) {
      throw UsageError("option " + std::string(name) + " takes no value");
    }
    options.action = name == "--help"      ? Action::kHelp
                     : name == "--version" ? Action::kVersion
                                           : Action::kShowSettings;
    return;
  }
  for (const SettingOption& option : kSettingOptions) {
    if (name != option.name) continue;
    if (equals == std::string_view::npos) {
      const char* placeholder = option.kind == ValueKind::kText ? "TEXT" : "N";
      throw UsageError("option " + std::string(name) + " needs a value: " + std::string(name) +
                       "=" + placeholder);
    }
    options.overrides[option.item] = SettingValue(option, arg.substr(equals + 1));
    return;
  }
  throw UsageError("unknown option " + Quoted(name));
}

}  // namespace

CalcOptions ParseCalcOptions(int argc, const char* const* argv) {
  CalcOptions options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      options.operandsBeforeEnd = options.operands.size();
    } else if (!optionsEnded && (arg.substr(0, 2) == "--" || arg == "-h")) {
      ParseOption(arg == "-h" ? std::string_view("--help") : arg, options);
      // --help and --version answer at once, whatever follows.
      if (options.action == Action::kHelp || options.action == Action::kVersion) {
        return options;
      }
    } else {
      options.operands.emplace_back(arg);
    }
  }
  if (!optionsEnded) options.operandsBeforeEnd = options.operands.size();
  return options;
}

void CheckOperands(const CalcOptions& options, std::string_view decimalPoint) {
  for (std::size_t i = 0; i < options.operandsBeforeEnd; ++i) {
    const std::string_view arg = options.operands[i];
    if (arg.empty() || arg[0] != '-') continue;
    // "-100", "-.5", "-1e3", and "-1x", a mistyped amount: numbers, told so
    // by the computation when they are not.
    const bool digit = arg.size() > 1 && arg[1] >= '0' && arg[1] <= '9';
    const bool point = !decimalPoint.empty() && arg.substr(1, decimalPoint.size()) == decimalPoint;
    if (!digit && !point) throw UsageError("unknown option " + Quoted(arg));
  }
  if (options.action == Action::kShowSettings && !options.operands.empty()) {
    throw UsageError("--show-settings takes no AMOUNT or RATE");
  }
  if (options.operands.size() == 1) throw UsageError("RATE is missing after AMOUNT");
  if (options.operands.size() > 2) {
    throw UsageError("too many operands: expected AMOUNT RATE, or none to read standard input");
  }
}

std::string SettingsAsOptions(const RegionalSettings& settings) {
  std::string lines;
  for (const SettingOption& option : kSettingOptions) {
    // Only what the option itself takes back is written.
    const std::string value = SettingValue(option, SettingText(option.item, settings));
    lines.append(option.name).append("=").append(value).append("\n");
  }
  return lines;
}

const char kVersionText[] = "ombrelix-calc 1.0\n";

const char kHelpText[] =
    "Usage: ombrelix-calc [OPTION]... AMOUNT RATE\n"
    "   or: ombrelix-calc [OPTION]... < LINES\n"
    "\n"
    "Computes the sales tax on AMOUNT at RATE percent, rounded up to the cent, and\n"
    "the total (amount plus tax), and writes them in the currency format of the\n"
    "regional settings as one line:\n"
    "  TAX<TAB>TOTAL\n"
    "\n"
    "Without AMOUNT and RATE, reads lines AMOUNT<TAB>RATE from standard input until\n"
    "its end and writes one line for each, in the same order:\n"
    "  TAX<TAB>TOTAL          when the line is computed\n"
    "  error<TAB>MESSAGE.     when it is not, e.g. \"error<TAB>'abc' is not a valid\n"
    "                         floating point value.\"\n"
    "A line without a tab is an amount with an empty rate; a carriage return before\n"
    "the end of a line is ignored (CRLF input is fine). Output lines end with LF.\n"
    "A line longer than 1048576 bytes (its line end not counted) is answered with\n"
    "  error<TAB>Line longer than 1048576 bytes.\n"
    "and the reading goes on after its end.\n"
    "\n"
    "The text quoted in a message is written with these escapes, so that every\n"
    "output line has exactly two fields:\n"
    "  \\t tab   \\r carriage return   \\n line feed   \\0 NUL   \\\\ backslash\n"
    "  \\xHH the other bytes below 0x20, and 0x7F (HH: two upper-case hex digits)\n"
    "Every other byte is written as it is. The calculator's own error box shows the\n"
    "text unescaped.\n"
    "\n"
    "AMOUNT and RATE: optional spaces, an optional sign, digits with an optional\n"
    "decimal point (the regional one), an optional exponent (E or e, an optional\n"
    "sign, digits), optional spaces. No group separators, no currency symbol.\n"
    "\n"
    "Arguments that begin with \"--\" are options, and so are those that begin with\n"
    "\"-\" and then neither a digit nor the decimal point: -100, -.5 and -1e3 are\n"
    "AMOUNT or RATE, -h is --help, and any other, such as -x, is an unknown option.\n"
    "\"--\" ends the options: every later argument is AMOUNT or RATE.\n"
    "\n"
    "Regional settings are the system's, with these items replaced:\n"
    "  --currency-symbol=TEXT   currency symbol\n"
    "  --positive-pattern=N     currency pattern of values that are not negative;\n"
    "                           N above 3 acts as 3:\n"
    "                             0 $1   1 1$   2 $ 1   3 1 $\n"
    "  --negative-pattern=N     currency pattern of negative values; N above 15\n"
    "                           acts as 15:\n"
    "                             0 ($1)   1 -$1    2 $-1    3 $1-\n"
    "                             4 (1$)   5 -1$    6 1-$    7 1$-\n"
    "                             8 -1 $   9 -$ 1   10 1 $-  11 $ 1-\n"
    "                             12 $ -1  13 1- $  14 ($ 1) 15 (1 $)\n"
    "  --group-separator=TEXT   separator of digit groups in currency texts\n"
    "  --decimal-point=TEXT     decimal point of AMOUNT, RATE and currency texts\n"
    "  --currency-digits=N      decimals of currency texts (at most 18 are shown)\n"
    "N is 0..255. TEXT is at most 255 bytes of any characters, several bytes each\n"
    "as the system gives them (UTF-8 in a UTF-8 locale, the ANSI code page on\n"
    "Windows), except tab, carriage return and line feed, which would break the\n"
    "output line: a TEXT holding one is a usage error. Nor can --group-separator\n"
    "or --decimal-point hold a digit, E, e, +, - or a space, which would make texts\n"
    "ambiguous (with the decimal point \"e\", 1e5 would read as 1.5).\n"
    "An empty value (--group-separator=) stands for an empty regional item and is\n"
    "read the way the system's would be: an empty group separator means none, an\n"
    "empty decimal point means \".\", an empty N means 0. A decimal point that is\n"
    "\".\" only because it is empty never has \".\" beside it as the group separator:\n"
    "that group separator becomes \",\", so that a figure still shows where its\n"
    "decimals begin (--group-separator=. --decimal-point= writes 1,234.50).\n"
    "\n"
    "  --show-settings          write the regional settings in effect (the system's,\n"
    "                           with the items the options before and after it\n"
    "                           replace) as the six options that give them, one a\n"
    "                           line, and exit; no AMOUNT or RATE. In bash:\n"
    "                             mapfile -t saved < <(ombrelix-calc --show-settings)\n"
    "                             ombrelix-calc \"${saved[@]}\" 100 6\n"
    "  -h, --help               show this help and exit\n"
    "  --version                show the version and exit\n"
    "\n"
    "On Windows, text written to a console goes through the console's wide-character\n"
    "output, converted from the ANSI code page, so that the currency symbol shows as\n"
    "itself; written to a file or a pipe, it is the bytes of the ANSI code page.\n"
    "\n"
    "Exit status:\n"
    "  0  the result was written (when reading standard input: every line was\n"
    "     answered, error lines included)\n"
    "  1  the computation failed (the message is on standard error), reading or\n"
    "     writing failed, memory ran out, or a setting of the system cannot be\n"
    "     given by an option (--show-settings)\n"
    "  2  usage error: unknown option, bad or missing option value, or a number\n"
    "     of operands other than none or two\n";

}  // namespace ombrelix::calc
