// ombrelix-calc: the tax and total of the calculator from the command line or
// for every line of standard input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "core/error.h"
#include "core/regional_settings.h"
#include "core/tax.h"
#include "platform/locale/system_locale.h"
#include "tools/ombrelix-calc/batch.h"
#include "tools/ombrelix-calc/calc_options.h"
#include "tools/ombrelix-calc/override_locale_source.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int WriteOutput(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "ombrelix-calc: cannot write standard output: %s\n", std::strerror(errno));
    return kExitFailure;
  }
  return 0;
}

int Run(int argc, char** argv) {
  using namespace ombrelix;
  calc::CalcOptions options;
  try {
    options = calc::ParseCalcOptions(argc, argv);
  } catch (const calc::UsageError& error) {
    std::fprintf(stderr, "ombrelix-calc: %s\nTry 'ombrelix-calc --help' for more information.\n",
                 error.what());
    return kExitUsage;
  }
  if (options.action == calc::Action::kHelp) return WriteOutput(calc::kHelpText);
  if (options.action == calc::Action::kVersion) return WriteOutput(calc::kVersionText);

  const std::unique_ptr<LocaleSource> system = SystemLocaleSource();
  const std::unique_ptr<StringTable> strings = ProgramStringTable();
  const calc::OverrideLocaleSource source(*system, std::move(options.overrides));
  const RegionalSettings settings = LoadRegionalSettings(source, *strings);

  if (options.operands.empty()) {
    std::string failure;
    if (!calc::RunBatch(0, stdout, settings, failure)) {
      std::fprintf(stderr, "ombrelix-calc: %s\n", failure.c_str());
      return kExitFailure;
    }
    return 0;
  }
  std::string line;
  try {
    const TaxResult result = ComputeTaxAndTotal(options.operands[0], options.operands[1], settings);
    line = result.Tax + '\t' + result.Total + '\n';
  } catch (const Error& error) {
    // The text the calculator's error box shows.
    std::fprintf(stderr, "%s.\n", error.what());
    return kExitFailure;
  }
  return WriteOutput(line);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Line ends are ours to handle: CR is dropped from input, output ends in LF.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  return Run(argc, argv);
}
