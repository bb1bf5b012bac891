#include "tools/ombrelix-calc/batch.h"

#include <cerrno>
#include <cstring>
#include <optional>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "core/number_text.h"

namespace ombrelix::calc {

const char kLineTooLongMessage[] = "Line longer than 1048576 bytes";

namespace {

constexpr std::size_t kReadSize = std::size_t{64} << 10;
constexpr std::size_t kWriteSize = std::size_t{64} << 10;
// Room for one line of the longest length and its CR, the lines read after
// it, and one more read: the unanswered rest is moved to the front at most
// once for as many bytes as it holds.
constexpr std::size_t kBufferSize = 2 * (kMaxLineLength + 1) + 2 * kReadSize;
// Answers are written once they fill kWriteSize; below that there is room
// for one more that the core writes in place.
constexpr std::size_t kOutputSize = kWriteSize + kTaxAndTotalRoom;

// Whatever is available, at most `size` bytes: 0 at end of input, -1 on error.
long ReadSome(int fd, char* data, std::size_t size) {
  for (;;) {
#ifdef _WIN32
    const long n = _read(fd, data, static_cast<unsigned>(size));
#else
    const long n = static_cast<long>(read(fd, data, size));
#endif
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '\\';
}

void AppendLineTooLong(std::string& out) {
  out += "error\t";
  out += kLineTooLongMessage;
  out += ".\n";
}

bool IsTooLong(std::string_view line) {
  // Its CR aside: only a line of the longest length and one more byte has one to look at.
  return line.size() > kMaxLineLength && (line.size() > kMaxLineLength + 1 || line.back() != '\r');
}

// The fields of a line without its LF: the amount, and the rate after the
// first tab (none without one). A CR at its end is dropped.
struct Fields {
  std::string_view amount;
  std::string_view rate;
};

Fields FieldsOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return {line, {}};
  return {std::string_view(line.data(), tab),
          std::string_view(line.data() + tab + 1, line.size() - tab - 1)};
}

void AppendFailureLine(const TaxFailure& failure, std::string& out) {
  out += "error\t";
  AppendFailureMessage(failure, out);
  out += ".\n";
}

// The answers not yet written, in a buffer of kOutputSize bytes, written
// out once they fill kWriteSize: between calls there is always room for one
// more usual line.
class Pending {
 public:
  Pending(char* data, Output& output) : data_(data), output_(output) {}

  // Where the core may write a usual line: kTaxAndTotalRoom bytes.
  char* End() const { return data_ + size_; }
  // The line the core wrote at End(), up to `end`, taken in.
  bool Took(const char* end, std::string& failure) {
    size_ = static_cast<std::size_t>(end - data_);
    return size_ < kWriteSize || Flush(failure);
  }

  bool Add(std::string_view text, std::string& failure) {
    if (kOutputSize - size_ < text.size()) {
      if (!Flush(failure)) return false;
      if (text.size() > kOutputSize) return output_.Write(text, failure);
    }
    std::memcpy(data_ + size_, text.data(), text.size());
    size_ += text.size();
    return size_ < kWriteSize || Flush(failure);
  }

  bool Empty() const { return size_ == 0; }
  bool Flush(std::string& failure) {
    const bool written = output_.Write(std::string_view(data_, size_), failure);
    size_ = 0;
    return written;
  }

 private:
  char* data_;
  std::size_t size_ = 0;
  Output& output_;
};

// The answer to a line, or its rejection when too long, added to `pending`:
// a usual line written there by the core, any other made in `other` first.
bool AnswerOrReject(std::string_view line, const CurrencyFormat& format, Pending& pending,
                    std::string& other, std::string& failure) {
  other.clear();
  if (IsTooLong(line)) {
    AppendLineTooLong(other);
    return pending.Add(other, failure);
  }
  const Fields fields = FieldsOf(line);
  TaxValues values;
  if (const std::optional<TaxFailure> computeFailure =
          TryComputeTaxValues(fields.amount, fields.rate, format, values)) {
    AppendFailureLine(*computeFailure, other);
  } else if (const char* end = WriteTaxAndTotal(values, format, '\t', '\n', pending.End())) {
    return pending.Took(end, failure);
  } else {
    AppendTaxAndTotal(values, format, '\t', '\n', other);
  }
  return pending.Add(other, failure);
}

}  // namespace

void AppendEscaped(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::size_t plain = 0;  // start of the bytes not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(c)) continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    out += '\\';
    switch (c) {
      case '\t':
        out += 't';
        break;
      case '\r':
        out += 'r';
        break;
      case '\n':
        out += 'n';
        break;
      case '\0':
        out += '0';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += 'x';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
}

void AppendFailureMessage(const TaxFailure& failure, std::string& out) {
  if (failure.Overflow) {
    out.append(kOverflowMessage.data(), kOverflowMessage.size());
    return;
  }
  const InvalidNumberMessage message = InvalidNumberMessageFor(failure.InvalidText);
  out.append(message.Before.data(), message.Before.size());
  AppendEscaped(message.Text, out);
  out.append(message.After.data(), message.After.size());
}

void AnswerLine(std::string_view line, const CurrencyFormat& format, std::string& out) {
  const Fields fields = FieldsOf(line);
  TaxValues values;
  if (const std::optional<TaxFailure> failure =
          TryComputeTaxValues(fields.amount, fields.rate, format, values)) {
    AppendFailureLine(*failure, out);
  } else {
    AppendTaxAndTotal(values, format, '\t', '\n', out);
  }
}

BatchBuffers::BatchBuffers() : input_(new char[kBufferSize]), output_(new char[kOutputSize]) {}

bool RunBatch(int inputFd, Output& output, const RegionalSettings& settings, std::string& failure) {
  BatchBuffers buffers;
  return RunBatch(inputFd, output, settings, buffers, failure);
}

bool RunBatch(int inputFd, Output& output, const RegionalSettings& settings, BatchBuffers& buffers,
              std::string& failure) {
  const CurrencyFormat format(settings);
  char* const data = buffers.input_.get();
  std::string& other = buffers.other_;
  Pending pending(buffers.output_.get(), output);
  std::size_t begin = 0;  // first byte of the line not yet answered
  std::size_t scan = 0;   // first byte not yet searched for LF
  std::size_t end = 0;    // end of the bytes read
  bool skipping = false;  // in the rest of a line answered as too long
  for (;;) {
    // What has been answered goes out before a read that may wait, so that a
    // caller feeding one line at a time gets each answer in turn.
    if (!pending.Empty() && !pending.Flush(failure)) return false;

    if (kBufferSize - end < kReadSize) {
      std::memmove(data, data + begin, end - begin);
      scan -= begin;
      end -= begin;
      begin = 0;
    }
    const long n = ReadSome(inputFd, data + end, kBufferSize - end);
    if (n < 0) {
      failure = std::string("cannot read standard input: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    end += static_cast<std::size_t>(n);

    while (const void* found = std::memchr(data + scan, '\n', end - scan)) {
      const std::size_t lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - data);
      if (skipping) {
        skipping = false;
      } else if (!AnswerOrReject(std::string_view(data + begin, lineEnd - begin), format, pending,
                                 other, failure)) {
        return false;
      }
      begin = scan = lineEnd + 1;
    }
    scan = end;
    // One byte more than the longest line may be its CR; past that, the line
    // is answered now and the rest of it never kept.
    if (!skipping && end - begin > kMaxLineLength + 1) {
      other.clear();
      AppendLineTooLong(other);
      if (!pending.Add(other, failure)) return false;
      skipping = true;
    }
    if (skipping) begin = scan = end = 0;
  }
  // A last line without its LF is still a line.
  if (!skipping && begin < end &&
      !AnswerOrReject(std::string_view(data + begin, end - begin), format, pending, other,
                      failure)) {
    return false;
  }
  return pending.Empty() || pending.Flush(failure);
}

}  // namespace ombrelix::calc
