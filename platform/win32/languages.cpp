// The program's language on Windows: the user's interface language, and
// the texts in the ANSI code page the program's windows take.
#include <windows.h>

#include "platform/portable/backend.h"

namespace ombrelix::native {

namespace {

std::string LocaleItem(LCID locale, LCTYPE item) {
  char buffer[16];
  const int length = GetLocaleInfoA(locale, item, buffer, sizeof buffer);
  return length > 1 ? std::string(buffer, static_cast<std::size_t>(length - 1)) : std::string();
}

}  // namespace

std::vector<std::string> UserLanguages() {
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  const std::string language = LocaleItem(locale, LOCALE_SISO639LANGNAME);
  if (language.empty()) return {};
  const std::string region = LocaleItem(locale, LOCALE_SISO3166CTRYNAME);
  return {region.empty() ? language : language + "_" + region};
}

// A text with a character the code page lacks is refused, not shown with
// question marks.
std::optional<std::string> SystemText(const std::string& utf8) {
  if (utf8.empty()) return utf8;
  const int size = static_cast<int>(utf8.size());
  const int wideLength =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), wideLength);
  BOOL lossy = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                         nullptr, 0, nullptr, &lossy);
  if (length <= 0 || lossy) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, text.data(), length,
                      nullptr, nullptr);
  return text;
}

}  // namespace ombrelix::native
