// ombrelix-calc: the tax and total of the calculator from the command line or
// for every line of standard input.
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "core/regional_settings.h"
#include "core/tax.h"
#include "platform/locale/system_locale.h"
#include "tools/ombrelix-calc/batch.h"
#include "tools/ombrelix-calc/calc_options.h"
#include "tools/ombrelix-calc/output.h"
#include "tools/ombrelix-calc/override_locale_source.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Standard error is where failures are told; when it fails too, nothing is left to tell.
void Complain(const std::string& text) {
  ombrelix::calc::Output err(2, "standard error");
  std::string ignored;
  err.Write(text, ignored);
}

int WriteOutput(const std::string& text) {
  ombrelix::calc::Output out(1, "standard output");
  std::string failure;
  if (!out.Write(text, failure)) {
    Complain("ombrelix-calc: " + failure + "\n");
    return kExitFailure;
  }
  return 0;
}

int Usage(const ombrelix::calc::UsageError& error) {
  Complain(std::string("ombrelix-calc: ") + error.what() +
           "\nTry 'ombrelix-calc --help' for more information.\n");
  return kExitUsage;
}

int Run(int argc, char** argv) {
  using namespace ombrelix;
  calc::CalcOptions options;
  try {
    options = calc::ParseCalcOptions(argc, argv);
  } catch (const calc::UsageError& error) {
    return Usage(error);
  }
  if (options.action == calc::Action::kHelp) return WriteOutput(calc::kHelpText);
  if (options.action == calc::Action::kVersion) return WriteOutput(calc::kVersionText);

  const std::unique_ptr<LocaleSource> system = SystemLocaleSource();
  const std::unique_ptr<StringTable> strings = ProgramStringTable();
  const calc::OverrideLocaleSource source(*system, std::move(options.overrides));
  const RegionalSettings settings = LoadRegionalSettings(source, *strings);
  try {
    calc::CheckOperands(options, settings.DecimalPoint);
  } catch (const calc::UsageError& error) {
    return Usage(error);
  }

  if (options.action == calc::Action::kShowSettings) {
    std::string lines;
    try {
      lines = calc::SettingsAsOptions(settings);
    } catch (const calc::UsageError& error) {
      Complain(std::string("ombrelix-calc: a setting of the system cannot be given as an option: ") +
               error.what() + "\n");
      return kExitFailure;
    }
    return WriteOutput(lines);
  }

  if (options.operands.empty()) {
    calc::Output out(1, "standard output");
    std::string failure;
    if (!calc::RunBatch(0, out, settings, failure)) {
      Complain("ombrelix-calc: " + failure + "\n");
      return kExitFailure;
    }
    return 0;
  }
  TaxResult result;
  if (const std::optional<TaxFailure> failure =
          TryComputeTaxAndTotal(options.operands[0], options.operands[1], settings, result)) {
    // The text of the calculator's error box, the quoted text escaped as in error lines.
    std::string message;
    calc::AppendFailureMessage(*failure, message);
    Complain(message + ".\n");
    return kExitFailure;
  }
  return WriteOutput(result.Tax + '\t' + result.Total + '\n');
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Line ends are ours to handle: CR is dropped from input, output ends in LF.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // No failure leaves without a word: what escapes is told here.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("ombrelix-calc: out of memory\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ombrelix-calc: %s\n", error.what());
  }
  return kExitFailure;
}
