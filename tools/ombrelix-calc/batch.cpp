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

// A line as AnswerLine takes it, or its rejection when too long.
void AnswerOrReject(std::string_view line, const RegionalSettings& settings, std::string& out) {
  // Its CR aside: only a line of the longest length and one more byte has one to look at.
  if (line.size() > kMaxLineLength && (line.size() > kMaxLineLength + 1 || line.back() != '\r')) {
    AppendLineTooLong(out);
  } else {
    AnswerLine(line, settings, out);
  }
}

bool Flush(Output& output, std::string& pending, std::string& failure) {
  const bool written = output.Write(pending, failure);
  pending.clear();
  return written;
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

void AnswerLine(std::string_view line, const RegionalSettings& settings, std::string& out) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t tab = line.find('\t');
  const bool hasRate = tab != std::string_view::npos;
  const std::string_view amount(line.data(), hasRate ? tab : line.size());
  const std::string_view rate =
      hasRate ? std::string_view(line.data() + tab + 1, line.size() - tab - 1) : std::string_view();
  // The texts go straight into `out`, with no strings of their own between.
  TaxValues values;
  if (const std::optional<TaxFailure> failure =
          TryComputeTaxValues(amount, rate, settings, values)) {
    out += "error\t";
    AppendFailureMessage(*failure, out);
    out += ".\n";
  } else {
    AppendTaxAndTotal(values, settings, '\t', '\n', out);
  }
}

BatchBuffers::BatchBuffers() : input_(new char[kBufferSize]) {
  pending_.reserve(kWriteSize + 8192);
}

bool RunBatch(int inputFd, Output& output, const RegionalSettings& settings, std::string& failure) {
  BatchBuffers buffers;
  return RunBatch(inputFd, output, settings, buffers, failure);
}

bool RunBatch(int inputFd, Output& output, const RegionalSettings& settings, BatchBuffers& buffers,
              std::string& failure) {
  char* const data = buffers.input_.get();
  std::string& pending = buffers.pending_;
  pending.clear();
  std::size_t begin = 0;  // first byte of the line not yet answered
  std::size_t scan = 0;   // first byte not yet searched for LF
  std::size_t end = 0;    // end of the bytes read
  bool skipping = false;  // in the rest of a line answered as too long
  for (;;) {
    // What has been answered goes out before a read that may wait, so that a
    // caller feeding one line at a time gets each answer in turn.
    if (!pending.empty() && !Flush(output, pending, failure)) return false;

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
      } else {
        AnswerOrReject(std::string_view(data + begin, lineEnd - begin), settings, pending);
      }
      begin = scan = lineEnd + 1;
      if (pending.size() >= kWriteSize && !Flush(output, pending, failure)) return false;
    }
    scan = end;
    // One byte more than the longest line may be its CR; past that, the line
    // is answered now and the rest of it never kept.
    if (!skipping && end - begin > kMaxLineLength + 1) {
      AppendLineTooLong(pending);
      skipping = true;
    }
    if (skipping) begin = scan = end = 0;
  }
  // A last line without its LF is still a line.
  if (!skipping && begin < end) {
    AnswerOrReject(std::string_view(data + begin, end - begin), settings, pending);
  }
  return pending.empty() || Flush(output, pending, failure);
}

}  // namespace ombrelix::calc
