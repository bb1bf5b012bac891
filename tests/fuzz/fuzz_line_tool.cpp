// Arbitrary bytes as regional settings and as the standard input of
// ombrelix-calc: its reader answers every line once, in order, with the tax
// and total that the one-shot computation gives for the line, or with that
// computation's error, the quoted text escaped so that the line keeps its two
// fields. Symbols and separators of many bytes make currency texts longer
// than the few dozen bytes most take.
//
// Layout: currency digits, positive pattern, negative pattern, the symbol's
// length (low 6 bits), the lengths of the group separator (low 4 bits) and
// of the decimal point (high 4 bits), the bytes of the symbol, the group
// separator and the decimal point, then the input. The settings drop NUL,
// tab, CR and LF, which no option of the tool gives.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/regional_settings.h"
#include "core/tax.h"
#include "tools/ombrelix-calc/batch.h"
#include "tools/ombrelix-calc/output.h"

namespace {

constexpr std::size_t kHeaderSize = 5;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// An anonymous file holding `bytes`, read from its start.
int FileOf(std::string_view bytes) {
  const int fd = memfd_create("fuzz_line_tool", 0);
  if (fd < 0) Fail("memfd_create", "");
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail("write", "");
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string ContentsOf(int fd) {
  std::string text;
  lseek(fd, 0, SEEK_SET);
  char chunk[65536];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  return text;
}

// The escapes as the help text gives them; nothing else may follow a
// backslash, and no control byte may stand unescaped.
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) Fail("control byte left unescaped", text);
    if (c != '\\') {
      plain += static_cast<char>(c);
      continue;
    }
    if (++i == text.size()) Fail("lone backslash", text);
    switch (text[i]) {
      case 't': plain += '\t'; break;
      case 'r': plain += '\r'; break;
      case 'n': plain += '\n'; break;
      case '0': plain += '\0'; break;
      case '\\': plain += '\\'; break;
      case 'x': {
        static constexpr std::string_view kHex = "0123456789ABCDEF";
        if (i + 2 >= text.size()) Fail("short \\x escape", text);
        const std::size_t high = kHex.find(text[i + 1]);
        const std::size_t low = kHex.find(text[i + 2]);
        if (high == std::string_view::npos || low == std::string_view::npos) {
          Fail("bad \\x escape", text);
        }
        const char byte = static_cast<char>(high * 16 + low);
        const unsigned char b = static_cast<unsigned char>(byte);
        // The named escapes have no \x form.
        if (!(b < 0x20 || b == 0x7F) || byte == '\t' || byte == '\r' || byte == '\n' ||
            byte == '\0') {
          Fail("\\x for a byte with its own escape or none", text);
        }
        plain += byte;
        i += 2;
        break;
      }
      default:
        Fail("unknown escape", text);
    }
  }
  return plain;
}

// The message of an error line as the one-shot computation words it.
std::string MessageOf(std::string_view answer) {
  constexpr std::string_view kInvalidBefore = "'";
  constexpr std::string_view kInvalidAfter = "' is not a valid floating point value";
  if (answer.size() >= kInvalidBefore.size() + kInvalidAfter.size() &&
      answer.substr(0, kInvalidBefore.size()) == kInvalidBefore &&
      answer.substr(answer.size() - kInvalidAfter.size()) == kInvalidAfter) {
    const std::string_view quoted = answer.substr(
        kInvalidBefore.size(), answer.size() - kInvalidBefore.size() - kInvalidAfter.size());
    return std::string(kInvalidBefore) + Unescaped(quoted) + std::string(kInvalidAfter);
  }
  return std::string(answer);
}

// One input line against its output line.
void CheckAnswer(std::string_view line, std::string_view answer,
                 const ombrelix::RegionalSettings& settings) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t tab = line.find('\t');
  const std::string_view amount = line.substr(0, tab);
  const std::string_view rate =
      tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);

  const std::size_t answerTab = answer.find('\t');
  if (answerTab == std::string_view::npos || answer.find('\t', answerTab + 1) != answer.npos) {
    Fail("answer without exactly two fields", answer);
  }
  ombrelix::TaxResult result;
  const std::optional<ombrelix::TaxFailure> failure =
      ombrelix::TryComputeTaxAndTotal(amount, rate, settings, result);
  if (!failure) {
    if (answer != result.Tax + '\t' + result.Total) Fail("answer is not the result", answer);
    return;
  }
  if (answer.substr(0, answerTab) != "error" || answer.back() != '.') {
    Fail("error not answered as an error line", answer);
  }
  const std::string_view message = answer.substr(answerTab + 1, answer.size() - answerTab - 2);
  if (MessageOf(message) != failure->Message()) Fail("wrong message", answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) return 0;
  ombrelix::RegionalSettings settings;
  settings.CurrencyDigits = data[0] % 21u;
  settings.PositiveCurrencyPattern = data[1];
  settings.NegativeCurrencyPattern = data[2];
  std::size_t next = kHeaderSize;
  const auto take = [&](std::string& item, std::size_t count) {
    item.clear();
    const std::size_t end = next + std::min(count, size - next);
    for (; next < end; ++next) {
      const char c = static_cast<char>(data[next]);
      if (c != '\0' && c != '\t' && c != '\r' && c != '\n') item += c;
    }
  };
  take(settings.CurrencySymbol, data[3] & 63u);
  take(settings.GroupSeparator, data[4] & 15u);
  take(settings.DecimalPoint, data[4] >> 4);
  if (settings.DecimalPoint.empty()) settings.DecimalPoint = ".";

  const std::string_view input(reinterpret_cast<const char*>(data) + next, size - next);
  const int in = FileOf(input);
  const int out = FileOf("");
  ombrelix::calc::Output output(out, "standard output");
  std::string failure;
  // Made once: a fresh 2 MB buffer for every input was most of the time spent.
  static ombrelix::calc::BatchBuffers buffers;
  if (!ombrelix::calc::RunBatch(in, output, settings, buffers, failure)) {
    Fail("batch failed", failure);
  }
  const std::string answers = ContentsOf(out);
  close(in);
  close(out);

  // Every line, the last one without its LF too, has one answer line.
  std::vector<std::string_view> lines;
  for (std::size_t begin = 0; begin < input.size();) {
    const std::size_t lf = input.find('\n', begin);
    const std::size_t end = lf == std::string_view::npos ? input.size() : lf;
    lines.push_back(input.substr(begin, end - begin));
    begin = end + 1;
  }
  std::size_t at = 0;
  for (const std::string_view line : lines) {
    const std::size_t lf = answers.find('\n', at);
    if (lf == std::string::npos) Fail("fewer answers than lines", answers);
    CheckAnswer(line, std::string_view(answers).substr(at, lf - at), settings);
    at = lf + 1;
  }
  if (at != answers.size()) Fail("more answers than lines", answers.substr(at));
  return 0;
}
