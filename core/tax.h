// The tax and total texts from the Amount and Tax Rate texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "core/regional_settings.h"

namespace ombrelix {

struct TaxResult {
  std::string Tax;
  std::string Total;
};

// A currency pattern split at its number ("*"), for the texts' writers.
struct CurrencyPattern;

// The currency settings as the texts use them, worked out once: what the
// functions taking RegionalSettings make anew at each call, kept by a caller
// that writes many texts under the same settings. It views the settings'
// texts, which must outlive it unchanged.
struct CurrencyFormat {
  explicit CurrencyFormat(const RegionalSettings& settings);

  std::string_view Symbol;
  std::string_view Separator;
  std::string_view DecimalPoint;  // "." for an empty one: a locale without one still needs one
  unsigned Decimals;
  int Shown;  // decimals written: at most 18
  const CurrencyPattern* Positive;
  const CurrencyPattern* Negative;
  // The longest text: 18 digits with their 5 separators, the decimal point,
  // 18 decimals, the symbol and the pattern's other three characters.
  std::size_t Longest;
};

std::string FormatCurrencyText(Extended value, const RegionalSettings& settings);
// The same into `text`, replacing what it held; its capacity is kept, so a
// string reused from call to call needs no new allocation.
void FormatCurrencyText(Extended value, const RegionalSettings& settings, std::string& text);
// The same appended to `text`.
void AppendCurrencyText(Extended value, const RegionalSettings& settings, std::string& text);

// Throws Error with the first failure; the amount is read before the rate.
TaxResult ComputeTaxAndTotal(std::string_view amountText, std::string_view rateText,
                             const RegionalSettings& settings);

// Why a computation failed: a text that is not a number (a view of the amount
// or the rate given), or a value too large for a 48-bit real.
struct TaxFailure {
  bool Overflow = false;
  std::string_view InvalidText;

  std::string Message() const;  // the message of the Error thrown for it
};

// The same without an exception: the first failure, `result` untouched then.
std::optional<TaxFailure> TryComputeTaxAndTotal(std::string_view amountText,
                                                std::string_view rateText,
                                                const RegionalSettings& settings,
                                                TaxResult& result);

// The tax and the total before they are written as texts, for a caller that
// writes them on with AppendCurrencyText; the first failure as above.
struct TaxValues {
  Extended Tax;
  Extended Total;
};
std::optional<TaxFailure> TryComputeTaxValues(std::string_view amountText,
                                              std::string_view rateText,
                                              const RegionalSettings& settings, TaxValues& values);
std::optional<TaxFailure> TryComputeTaxValues(std::string_view amountText,
                                              std::string_view rateText,
                                              const CurrencyFormat& format, TaxValues& values);
// The tax text, `between`, the total text and `after`, appended to `text`
// in one piece: a line of the line tool.
void AppendTaxAndTotal(const TaxValues& values, const RegionalSettings& settings, char between,
                       char after, std::string& text);
void AppendTaxAndTotal(const TaxValues& values, const CurrencyFormat& format, char between,
                       char after, std::string& text);

// The room WriteTaxAndTotal needs.
constexpr std::size_t kTaxAndTotalRoom = 194;
// The same piece written at `out`, which has kTaxAndTotalRoom characters of
// room, where both texts are written the short way that every computation's
// takes under settings of common sizes: returns its end. Otherwise nullptr,
// what `out` holds then undefined, and AppendTaxAndTotal writes it.
char* WriteTaxAndTotal(const TaxValues& values, const CurrencyFormat& format, char between,
                       char after, char* out);

}  // namespace ombrelix
