// The program's language in the browser: the languages the user listed,
// most preferred first; the page's texts are UTF-8 as the catalogs are.
#include <emscripten.h>

#include <cstdlib>

#include "platform/portable/backend.h"

namespace ombrelix::native {

namespace {

// clang-format off
EM_JS(char*, ombrelix_user_languages, (), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                               : [navigator.language || ''];
  var all = list.join('\n');
  var size = lengthBytesUTF8(all) + 1;
  var text = _malloc(size);
  stringToUTF8(all, text, size);
  return text;
});
// clang-format on

}  // namespace

std::vector<std::string> UserLanguages() {
  char* joined = ombrelix_user_languages();
  std::vector<std::string> languages;
  std::string rest(joined ? joined : "");
  std::free(joined);
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find('\n', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) languages.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return languages;
}

std::optional<std::string> SystemText(const std::string& utf8) {
  return utf8;
}

}  // namespace ombrelix::native
