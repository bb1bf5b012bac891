// The command line of ombrelix-calc: options that replace regional settings,
// and the operands.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/regional_settings.h"

namespace ombrelix::calc {

enum class Action { kCompute, kHelp, kVersion, kShowSettings };

struct CalcOptions {
  Action action = Action::kCompute;
  // Locale item texts that replace the system's; an empty text is an empty item.
  std::map<LocaleItem, std::string> overrides;
  std::vector<std::string> operands;
  // How many of the operands came before "--": those that begin with "-"
  // are told from options only once the decimal point is known.
  std::size_t operandsBeforeEnd = 0;
};

// A command line that cannot be run; the message is shown with exit status 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// Throws UsageError for an unknown option "--..." or a bad or missing value.
// "-h" is "--help".
CalcOptions ParseCalcOptions(int argc, const char* const* argv);

// With the decimal point in effect: an argument before "--" that begins
// with "-" is AMOUNT or RATE when a digit or the decimal point follows the
// "-", and otherwise an unknown option. Throws UsageError for such an
// option, and for a number of operands other than none or two.
void CheckOperands(const CalcOptions& options, std::string_view decimalPoint);

// The options that give `settings`, one a line: what --show-settings writes.
// Throws UsageError when an option cannot give one of them.
std::string SettingsAsOptions(const RegionalSettings& settings);

extern const char kHelpText[];
extern const char kVersionText[];

}  // namespace ombrelix::calc
