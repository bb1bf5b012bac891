/*
 * Looks up English texts in one table for the chosen language and falls back to the English where
 * the table has no entry. UseLanguages builds the table and replaces it whole; before that,
 * lookups return the English. TranslateWith fills an argument into a translated text, while
 * TranslateMessage recovers the argument from a finished English message.
 */
#include "platform/ui/translate.h"

#include <string_view>
#include <utility>

#include "platform/locale/catalogs.h"
#include "platform/portable/backend.h"

namespace ombrelix {
namespace {

struct Translations {
  std::string language;
  // The English text and its translation in the backend's encoding. A few
  // dozen texts, each looked up once or twice: a plain search costs less
  // code than a sorted table in the Windows program.
  std::vector<std::pair<std::string, std::string>> texts;
};

Translations current;

// The pointer leads into current.texts, so it holds only until UseLanguages replaces the table.
const std::string* Find(std::string_view english) {
  for (const auto& [key, translated] : current.texts) {
    if (key == english) return &translated;
  }
  return nullptr;
}

constexpr std::string_view kPlaceholder = "%s";

}  // namespace

std::string Translate(const char* english) {
  const std::string* translated = Find(english);
  return translated ? *translated : std::string(english);
}

std::string TranslateWith(const char* english, const std::string& argument) {
  std::string text = Translate(english);
  // A translation without the placeholder would lose the argument, so the English text takes its
  // place.
  if (text.find(kPlaceholder) == std::string::npos) text = english;
  const std::size_t slot = text.find(kPlaceholder);
  if (slot != std::string::npos) text.replace(slot, kPlaceholder.size(), argument);
  return text;
}

std::string TranslateMessage(const std::string& english) {
  if (const std::string* translated = Find(english)) return *translated;
  for (const auto& [englishKey, translated] : current.texts) {
    const std::string_view key = englishKey;
    const std::size_t at = key.find(kPlaceholder);
    if (at == std::string_view::npos) continue;
    const std::string_view head = key.substr(0, at);
    const std::string_view tail = key.substr(at + kPlaceholder.size());
    // The length check keeps head and tail from overlapping and the subtractions from wrapping.
    // For the key "Cannot open %s.", the message "Cannot open a.txt." has 18 characters; less 12
    // of head and 1 of tail, the 5 of "a.txt" remain.
    if (english.size() < head.size() + tail.size() || english.compare(0, head.size(), head) != 0 ||
        english.compare(english.size() - tail.size(), tail.size(), tail) != 0) {
      continue;
    }
    const std::size_t slot = translated.find(kPlaceholder);
    if (slot == std::string::npos) return translated;
    std::string message = translated;
    message.replace(slot, kPlaceholder.size(),
                    english.substr(head.size(), english.size() - head.size() - tail.size()));
    return message;
  }
  return english;
}

void UseLanguages(const std::vector<std::string>& languages) {
  Translations next;
  if (const Catalog* catalog = ChooseCatalog(languages)) {
    next.language = catalog->Language;
    std::vector<std::string> english = TextsOf(nullptr);
    const std::vector<std::string> translated = TextsOf(catalog);
    // The lists are paired by index, so both must come in the same order. An empty translation
    // gets no entry and shows in English.
    for (std::size_t i = 0; i < translated.size(); ++i) {
      if (translated[i].empty()) continue;
      std::optional<std::string> shown = native::SystemText(translated[i]);
      // A language the system cannot show at all is not half shown.
      if (!shown) {
        // This drops the language too, so CurrentLanguage returns an empty string.
        next = Translations{};
        break;
      }
      next.texts.emplace_back(std::move(english[i]), std::move(*shown));
    }
  }
  current = std::move(next);
}

const std::string& CurrentLanguage() {
  return current.language;
}

}  // namespace ombrelix
