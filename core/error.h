// The one error type of the program: its message is what the user reads in
// the error box, without the closing full stop (the box adds it).
#pragma once

#include <stdexcept>
#include <string>

namespace ombrelix {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}

  // The whole message; what() ends at a NUL that the quoted text may hold.
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace ombrelix
