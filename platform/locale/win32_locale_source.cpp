#include "platform/locale/win32_locale_source.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ombrelix {

Win32LocaleSource::Win32LocaleSource() : lcid_(GetSystemDefaultLCID()) {}

std::optional<std::string> Win32LocaleSource::Fetch(LocaleItem item, unsigned bufferSize) const {
  if (bufferSize == 0) return std::nullopt;  // a zero size would ask for the length instead
  std::vector<char> buffer(bufferSize, '\0');
  const int count = GetLocaleInfoA(static_cast<LCID>(lcid_), static_cast<LCTYPE>(item),
                                   buffer.data(), static_cast<int>(bufferSize));
  if (count <= 0) return std::nullopt;
  const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(count) - 1,
                                                   strnlen(buffer.data(), bufferSize));
  return std::string(buffer.data(), length);
}

}  // namespace ombrelix
