// A fixed stream of calculator input lines, AMOUNT<TAB>RATE, for comparing
// two builds of the line tool byte for byte: plain and grouped figures,
// exponents, signs, both decimal marks, spaces, stray characters, huge and
// tiny values, missing tabs, CR line ends and bytes above 0x7F. The same
// lines on every compiler and CPU (xorshift64*, one draw per statement).
#pragma once

#include <cstdint>
#include <string>

namespace ombrelix {
namespace random_lines {

class Source {
 public:
  explicit Source(std::uint64_t seed = 0x2545F4914F6CDD1Du) : state_(seed | 1) {}

  // The next line, without its LF.
  std::string Line() {
    std::string line = Field();
    if (Below(200) != 0) line += '\t';
    line += Field();
    if (Below(50) == 0) line += "\t" + Field();
    if (Below(10) == 0) line += '\r';
    return line;
  }

 private:
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Du;
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }

  std::string Digits(unsigned count) {
    std::string out;
    for (unsigned i = 0; i < count; ++i) out += static_cast<char>('0' + Below(10));
    return out;
  }

  std::string Field() {
    std::string field;
    if (Below(20) == 0) field += ' ';
    const unsigned sign = Below(12);
    if (sign == 0) field += '-';
    if (sign == 1) field += '+';
    switch (Below(10)) {
      case 0:  // grouped
        field += Digits(1 + Below(3));
        for (unsigned groups = Below(4); groups > 0; --groups) field += (Below(2) ? "," : ".") + Digits(3);
        break;
      case 1:  // long
        field += Digits(1 + Below(40));
        break;
      case 2:
        field += '.' + Digits(1 + Below(6));
        break;
      default:
        field += Digits(1 + Below(7));
        break;
    }
    const unsigned tail = Below(8);
    if (tail < 3) field += (Below(4) ? '.' : ',') + Digits(Below(5));
    if (Below(8) == 0) {
      field += Below(2) ? 'e' : 'E';
      const unsigned exponentSign = Below(3);
      if (exponentSign == 0) field += '-';
      if (exponentSign == 1) field += '+';
      field += Digits(Below(5));
    }
    switch (Below(60)) {
      case 0:
        field += '%';
        break;
      case 1:
        field += "abc";
        break;
      case 2:
        field = "";
        break;
      case 3:
        field += "\xC3\xA9";  // a character of two bytes
        break;
      case 4:
        field += '$';
        break;
      case 5: {  // a control byte, never the line's own end
        const char control = static_cast<char>(1 + Below(31));
        field += control == '\n' ? '\v' : control;
        break;
      }
      default:
        break;
    }
    if (Below(20) == 0) field += ' ';
    return field;
  }

  std::uint64_t state_;
};

}  // namespace random_lines
}  // namespace ombrelix
