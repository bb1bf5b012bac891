// The tax and total texts from the Amount and Tax Rate texts.
#pragma once

#include <string>
#include <string_view>

#include "core/extended.h"
#include "core/regional_settings.h"

namespace ombrelix {

struct TaxResult {
  std::string Tax;
  std::string Total;
};

std::string FormatCurrencyText(Extended value, const RegionalSettings& settings);

// Throws Error with the first failure; the amount is read before the rate.
TaxResult ComputeTaxAndTotal(std::string_view amountText, std::string_view rateText,
                             const RegionalSettings& settings);

}  // namespace ombrelix
