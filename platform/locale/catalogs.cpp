#include "platform/locale/catalogs.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

namespace ombrelix {
namespace {

#include "catalogs.inc"

// "zh-Hans-CN" and "zh_CN.UTF-8" alike as {"zh", "CN"}: the language, and
// the region where there is one (a script maps to its usual region, since
// the catalogs are named by region).
struct Tag {
  std::string language;
  std::string region;
};

bool IsAlpha(std::string_view s) {
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return !s.empty();
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

Tag ParseTag(std::string_view text) {
  // The encoding and modifier of a locale name say nothing of the language.
  text = text.substr(0, text.find_first_of(".@"));
  Tag tag;
  std::size_t start = 0;
  for (int part = 0; start <= text.size(); ++part) {
    std::size_t end = text.find_first_of("-_", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    if (part == 0) {
      if (!IsAlpha(piece) || piece.size() > 3) return Tag{};
      tag.language = Lower(piece);
    } else if (piece.size() == 4 && IsAlpha(piece) && tag.region.empty()) {
      const std::string script = Lower(piece);
      if (tag.language == "zh" && script == "hans") tag.region = "CN";
      if (tag.language == "zh" && script == "hant") tag.region = "TW";
    } else if (piece.size() == 2 && IsAlpha(piece)) {
      tag.region = Upper(piece);
      break;
    }
    start = end + 1;
  }
  return tag;
}

// "C", "POSIX", "C.UTF-8": the program's own texts.
bool IsPlainLocale(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  return name == "C" || name == "POSIX";
}

const Catalog* Find(std::string_view name) {
  for (const Catalog& catalog : kCatalogs) {
    if (name == catalog.Language) return &catalog;
  }
  return nullptr;
}

}  // namespace

// Each byte value that stands for a pair (po_to_inc.cmake) expanded, the
// others as they are, until the NUL that ends the text; the stored bytes
// are turned back first.
std::vector<std::string> TextsOf(const Catalog* catalog) {
  unsigned char pairOf[256] = {};  // the pair's index + 1
  for (std::size_t i = 0; i < std::size(kPairs); ++i) {
    pairOf[kPairs[i][0]] = static_cast<unsigned char>(i + 1);
  }
  std::vector<std::string> texts(kTextCount);
  const unsigned char* in = catalog ? catalog->Texts : kEnglish;
  for (std::string& text : texts) {
    // A pair's bytes may stand for pairs in turn: a stack of the bytes to
    // expand, the next on top.
    unsigned char pending[std::size(kPairs) + 1];
    for (; *in != 0; ++in) {
      std::size_t depth = 0;
      pending[depth++] = static_cast<unsigned char>((*in - 1 + 127) % 255 + 1);
      while (depth > 0) {
        const unsigned char byte = pending[--depth];
        if (const unsigned char pair = pairOf[byte]) {
          pending[depth++] = kPairs[pair - 1][2];
          pending[depth++] = kPairs[pair - 1][1];
        } else {
          text += static_cast<char>(byte);
        }
      }
    }
    ++in;
  }
  return texts;
}

const Catalog* Catalogs(std::size_t& count) {
  count = std::size(kCatalogs);
  return kCatalogs;
}

const Catalog* ChooseCatalog(const std::vector<std::string>& languages) {
  for (const std::string& language : languages) {
    if (IsPlainLocale(language)) return nullptr;
    Tag tag = ParseTag(language);
    if (tag.language.empty()) continue;
    if (tag.language == "en") return nullptr;
    // Chinese without a region or script is most often written simplified.
    if (tag.language == "zh" && tag.region.empty()) tag.region = "CN";
    if (!tag.region.empty()) {
      if (const Catalog* catalog = Find(tag.language + "_" + tag.region)) return catalog;
    }
    if (const Catalog* catalog = Find(tag.language)) return catalog;
  }
  return nullptr;
}

std::vector<std::string> EnvironmentLanguages() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  const std::string messages = locale ? locale : "C";
  if (IsPlainLocale(messages)) return {messages};
  std::vector<std::string> languages;
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (colon != 0) languages.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  languages.push_back(messages);
  return languages;
}

}  // namespace ombrelix
