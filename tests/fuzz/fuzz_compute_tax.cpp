// Arbitrary bytes as regional settings, an amount text and a rate text: every
// input gives two texts or one of the errors a user may see, nothing else.
//
// Layout: decimal point, group separator, digits, positive pattern, negative
// pattern, symbol length, symbol bytes, then the amount text up to the first
// LF and the rate text after it (no LF: an empty rate).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/number_text.h"
#include "core/regional_settings.h"
#include "core/tax.h"

namespace {

using ombrelix::Error;

constexpr std::size_t kHeaderSize = 6;
// The message is built in a 4097-character buffer: "'" + text + "' is not a
// valid floating point value" fits for texts of up to 4058 characters.
constexpr std::size_t kLongestQuotedText = 4058;
// Symbol, 18 integer digits with separators, 18 decimals and the pattern.
constexpr std::size_t kLongestResult = 128;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

bool IsNamedError(std::string_view message, std::string_view text) {
  if (message == "Floating point overflow") return true;
  if (text.size() > kLongestQuotedText) {
    return message == "Format result longer than 4096 characters";
  }
  return message == "'" + std::string(text) + "' is not a valid floating point value";
}

// The error that reading one text on its own ends in, if any.
std::optional<std::string> ReadingError(std::string_view text, char decimalPoint) {
  try {
    ombrelix::Real48::FromExtended(ombrelix::ParseNumberText(text, decimalPoint));
  } catch (const Error& error) {
    if (!IsNamedError(error.Message(), text)) Fail("unexpected message", error.what());
    return error.Message();
  }
  return std::nullopt;
}

void CheckResultText(const std::string& text) {
  if (text.empty()) Fail("empty result", "");
  if (text.find('\0') != std::string::npos) Fail("NUL in result", text);
  if (text.size() > kLongestResult) Fail("result too long", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) return 0;
  ombrelix::RegionalSettings settings;
  // A locale item is a C string: no NUL inside, and a decimal point is a character.
  settings.DecimalPoint = data[0] != 0 ? static_cast<char>(data[0]) : '.';
  settings.GroupSeparator = static_cast<char>(data[1]);
  settings.CurrencyDigits = data[2] % 21u;
  settings.PositiveCurrencyPattern = data[3];
  settings.NegativeCurrencyPattern = data[4];
  const std::size_t symbolEnd =
      kHeaderSize + std::min<std::size_t>(data[5] % 8u, size - kHeaderSize);
  for (std::size_t i = kHeaderSize; i < symbolEnd; ++i) {
    if (data[i] != 0) settings.CurrencySymbol += static_cast<char>(data[i]);
  }

  const std::string_view rest(reinterpret_cast<const char*>(data) + symbolEnd, size - symbolEnd);
  const std::size_t lf = rest.find('\n');
  const std::string_view amount = rest.substr(0, lf);
  const std::string_view rate =
      lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);

  // The amount is read first; the rate only when the amount was fine.
  std::optional<std::string> expected = ReadingError(amount, settings.DecimalPoint);
  if (!expected) expected = ReadingError(rate, settings.DecimalPoint);

  try {
    const ombrelix::TaxResult result = ombrelix::ComputeTaxAndTotal(amount, rate, settings);
    if (expected) Fail("result where an error was due", *expected);
    CheckResultText(result.Tax);
    CheckResultText(result.Total);
  } catch (const Error& error) {
    if (!expected) Fail("error for valid texts", error.what());
    if (*expected != error.Message()) Fail("wrong error", error.what());
  } catch (const std::exception& error) {
    Fail("foreign exception", error.what());
  }
  return 0;
}
