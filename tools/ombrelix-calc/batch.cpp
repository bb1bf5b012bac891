#include "tools/ombrelix-calc/batch.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "core/error.h"
#include "core/tax.h"

namespace ombrelix::calc {
namespace {

constexpr std::size_t kReadSize = std::size_t{1} << 20;
constexpr std::size_t kWriteSize = std::size_t{1} << 20;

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

bool WriteAll(std::FILE* output, std::string& pending, std::string& failure) {
  const bool written = std::fwrite(pending.data(), 1, pending.size(), output) == pending.size();
  pending.clear();
  if (!written || std::fflush(output) != 0) {
    failure = std::string("cannot write standard output: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

void AnswerLine(std::string_view line, const RegionalSettings& settings, std::string& out) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t tab = line.find('\t');
  const std::string_view amount = line.substr(0, tab);
  const std::string_view rate =
      tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  try {
    const TaxResult result = ComputeTaxAndTotal(amount, rate, settings);
    out += result.Tax;
    out += '\t';
    out += result.Total;
  } catch (const Error& error) {
    out += "error\t";
    out += error.Message();
    out += '.';
  }
  out += '\n';
}

bool RunBatch(int inputFd, std::FILE* output, const RegionalSettings& settings,
              std::string& failure) {
  std::vector<char> buffer(kReadSize);
  std::string pending;
  pending.reserve(kWriteSize + 8192);
  std::size_t begin = 0;  // first byte not yet answered
  std::size_t end = 0;    // end of the bytes read
  for (;;) {
    // What has been answered goes out before a read that may wait, so that a
    // caller feeding one line at a time gets each answer in turn.
    if (!pending.empty() && !WriteAll(output, pending, failure)) return false;

    std::memmove(buffer.data(), buffer.data() + begin, end - begin);
    end -= begin;
    begin = 0;
    if (buffer.size() - end < kReadSize / 2) buffer.resize(buffer.size() * 2);
    const long n = ReadSome(inputFd, buffer.data() + end, buffer.size() - end);
    if (n < 0) {
      failure = std::string("cannot read standard input: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    end += static_cast<std::size_t>(n);

    const char* const data = buffer.data();
    while (const void* found = std::memchr(data + begin, '\n', end - begin)) {
      const std::size_t lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - data);
      AnswerLine(std::string_view(data + begin, lineEnd - begin), settings, pending);
      begin = lineEnd + 1;
      if (pending.size() >= kWriteSize && !WriteAll(output, pending, failure)) return false;
    }
  }
  // A last line without its LF is still a line.
  if (begin < end)
    AnswerLine(std::string_view(buffer.data() + begin, end - begin), settings, pending);
  return pending.empty() || WriteAll(output, pending, failure);
}

}  // namespace ombrelix::calc
