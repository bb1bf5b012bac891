// ComputeTaxAndTotal per call, beside the same job done with the C library
// (strtold, long double arithmetic, snprintf), and the ratio of the two, on
// CPU time. With --calls=N --only=ombrelix (or clibrary) it makes N calls per
// input and prints the CPU seconds they took, for core_figures.sh, which
// runs the two sides in turns, and callgrind_calls.sh, which counts their
// instructions.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/regional_settings.h"
#include "core/tax.h"

namespace {

struct Input {
  const char* amount;
  const char* rate;
};

constexpr Input kInputs[] = {
    {"100", "6"},
    {"19.99", "8.25"},
    {"1234567.89", "8.25"},
};

ombrelix::RegionalSettings DollarSettings() {
  ombrelix::RegionalSettings settings;
  settings.CurrencySymbol = "$";
  settings.PositiveCurrencyPattern = 0;
  settings.NegativeCurrencyPattern = 0;
  settings.GroupSeparator = ",";
  settings.DecimalPoint = ".";
  settings.CurrencyDigits = 2;
  return settings;
}

// The C library's reading of a number, held to about the same rules: spaces
// around, nothing else left over, no overflow, no "inf" or hex.
bool ParseWithStrtold(std::string_view text, long double& value) {
  char buffer[128];
  if (text.size() >= sizeof buffer) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  const char* start = buffer;
  while (*start == ' ') ++start;
  const char first = start[0] == '+' || start[0] == '-' ? start[1] : start[0];
  if (!(first == '.' || (first >= '0' && first <= '9'))) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtold(start, &end);
  if (end == start || errno == ERANGE) return false;
  while (*end == ' ') ++end;
  return *end == '\0';
}

std::string FormatWithSnprintf(long double value) {
  char digits[64];
  const int length = std::snprintf(digits, sizeof digits, "%.2Lf", std::fabs(value));
  const char* point = std::strchr(digits, '.');
  const int integerDigits = point ? static_cast<int>(point - digits) : length;
  std::string number;
  number.reserve(32);
  for (int i = 0; i < integerDigits; ++i) {
    if (i > 0 && (integerDigits - i) % 3 == 0) number += ',';
    number += digits[i];
  }
  if (point) number.append(point, static_cast<std::size_t>(digits + length - point));
  if (std::signbit(value)) return "($" + number + ")";
  return "$" + number;
}

ombrelix::TaxResult ComputeWithCLibrary(std::string_view amountText, std::string_view rateText) {
  long double amount = 0;
  long double rate = 0;
  if (!ParseWithStrtold(amountText, amount) || !ParseWithStrtold(rateText, rate)) return {};
  const long double tax = rate * 0.01L * amount + 0.0049L;
  return {FormatWithSnprintf(tax), FormatWithSnprintf(tax + amount)};
}

void BM_Ombrelix(benchmark::State& state, Input input) {
  const ombrelix::RegionalSettings settings = DollarSettings();
  for (auto _ : state) {
    ombrelix::TaxResult result = ombrelix::ComputeTaxAndTotal(input.amount, input.rate, settings);
    benchmark::DoNotOptimize(result);
  }
}

void BM_CLibrary(benchmark::State& state, Input input) {
  for (auto _ : state) {
    ombrelix::TaxResult result = ComputeWithCLibrary(input.amount, input.rate);
    benchmark::DoNotOptimize(result);
  }
}

// The loops an instruction count measures, kept out of line so that a
// profiler can be told to count inside them only.
__attribute__((noinline)) std::size_t RunOmbrelixCalls(int calls) {
  const ombrelix::RegionalSettings settings = DollarSettings();
  std::size_t length = 0;
  for (int i = 0; i < calls; ++i) {
    for (const Input& input : kInputs) {
      const ombrelix::TaxResult result =
          ombrelix::ComputeTaxAndTotal(input.amount, input.rate, settings);
      length += result.Tax.size() + result.Total.size();
    }
  }
  return length;
}

__attribute__((noinline)) std::size_t RunCLibraryCalls(int calls) {
  std::size_t length = 0;
  for (int i = 0; i < calls; ++i) {
    for (const Input& input : kInputs) {
      const ombrelix::TaxResult result = ComputeWithCLibrary(input.amount, input.rate);
      length += result.Tax.size() + result.Total.size();
    }
  }
  return length;
}

// --calls=N --only=ombrelix|clibrary: N calls of one side per input.
bool RunFixedCalls(int argc, char** argv, int& status) {
  long calls = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--calls=", 0) == 0) calls = std::strtol(argv[i] + 8, nullptr, 10);
    if (arg.rfind("--only=", 0) == 0) only = argv[i] + 7;
  }
  if (calls <= 0) return false;
  status = 0;
  std::size_t (*run)(int) = nullptr;
  if (only == "ombrelix") {
    run = RunOmbrelixCalls;
  } else if (only == "clibrary") {
    run = RunCLibraryCalls;
  } else {
    std::fprintf(stderr, "bench_core: --calls needs --only=ombrelix or --only=clibrary\n");
    status = 2;
    return true;
  }
  // CPU time: what other processes take of a shared machine is not counted.
  const std::clock_t start = std::clock();
  const std::size_t length = run(static_cast<int>(calls));
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  std::printf("length %zu cpu_seconds %.6f\n", length, seconds);
  return true;
}

// Keeps the time per iteration of every run beside the usual console table.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      Timing& timing = timings_[run.benchmark_name()];
      timing.sum += run.GetAdjustedCPUTime();
      ++timing.count;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Mean time per call over the inputs, for the benchmarks whose name starts so.
  double MeanPerCall(std::string_view prefix) const {
    double sum = 0;
    int inputs = 0;
    for (const auto& [name, timing] : timings_) {
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      sum += timing.sum / timing.count;
      ++inputs;
    }
    return inputs ? sum / inputs : 0;
  }

 private:
  struct Timing {
    double sum = 0;
    int count = 0;
  };
  std::map<std::string, Timing> timings_;
};

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (RunFixedCalls(argc, argv, status)) return status;
  for (const Input& input : kInputs) {
    const std::string name = std::string(input.amount) + "/" + input.rate;
    benchmark::RegisterBenchmark(("Ombrelix/" + name).c_str(), BM_Ombrelix, input)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("CLibrary/" + name).c_str(), BM_CLibrary, input)
        ->Unit(benchmark::kNanosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double ours = reporter.MeanPerCall("Ombrelix/");
  const double baseline = reporter.MeanPerCall("CLibrary/");
  if (ours <= 0 || baseline <= 0) return 0;  // filtered out by --benchmark_filter
  std::printf("CPU time per call: ombrelix %.1f ns, C library %.1f ns\n", ours, baseline);
  std::printf(
      "ratio: %.3f (goal: at most 0.2; bench/core/core_figures.sh takes turns and\n"
      "counts instructions)\n",
      ours / baseline);
  return 0;
}
