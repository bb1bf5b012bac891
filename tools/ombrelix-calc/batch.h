// Answers lines AMOUNT<TAB>RATE read from one file descriptor, one output line
// each.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/regional_settings.h"
#include "core/tax.h"
#include "tools/ombrelix-calc/output.h"

namespace ombrelix::calc {

// The longest line answered, its line end not counted; a longer one is
// answered with kLineTooLongMessage. The help text names both.
constexpr std::size_t kMaxLineLength = std::size_t{1} << 20;
extern const char kLineTooLongMessage[];

// Appends `text` with the bytes that would break an output line or its two
// fields written as escapes: \t \r \n \0 \\, and \xHH for the other control
// bytes (below 0x20, and 0x7F).
void AppendEscaped(std::string_view text, std::string& out);

// Appends the message of `failure` with the text it quotes escaped, without
// the closing full stop.
void AppendFailureMessage(const TaxFailure& failure, std::string& out);

// Appends the answer to one input line (without its LF) to `out`:
// "TAX<TAB>TOTAL\n" or "error<TAB>MESSAGE.\n".
void AnswerLine(std::string_view line, const CurrencyFormat& format, std::string& out);

// What a batch reads into and writes from: room for the longest line, the
// lines read after it and one more read; the answers not yet written, with
// room for one more usual line; and the answers of other lines as they are
// made. Made once, its bytes never zeroed, and reusable from one batch to
// the next by a caller that runs many.
class BatchBuffers {
 public:
  BatchBuffers();

 private:
  friend bool RunBatch(int, Output&, const RegionalSettings&, BatchBuffers&, std::string&);
  std::unique_ptr<char[]> input_;
  std::unique_ptr<char[]> output_;
  std::string other_;
};

// Reads until end of input. Returns false when reading or writing failed, with
// `failure` saying what went wrong.
bool RunBatch(int inputFd, Output& output, const RegionalSettings& settings, BatchBuffers& buffers,
              std::string& failure);
// The same with buffers of its own.
bool RunBatch(int inputFd, Output& output, const RegionalSettings& settings, std::string& failure);

}  // namespace ombrelix::calc
