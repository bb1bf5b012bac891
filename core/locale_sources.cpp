/*
 * Serves locale texts from a map that Set and Remove edit and Fetch copies from.
 */
#include "core/locale_sources.h"

#include <utility>

namespace ombrelix {

TableLocaleSource::TableLocaleSource(std::map<LocaleItem, std::string> items)
    : items_(std::move(items)) {}

void TableLocaleSource::Set(LocaleItem item, std::string text) {
  // Adds the item or replaces its earlier text.
  items_[item] = std::move(text);
}

void TableLocaleSource::Remove(LocaleItem item) {
  items_.erase(item);
}

std::optional<std::string> TableLocaleSource::Fetch(LocaleItem item, unsigned bufferSize) const {
  const auto found = items_.find(item);
  // A 4-character text needs bufferSize 5, an empty one still 1.
  if (found == items_.end() || found->second.size() + 1 > bufferSize) return std::nullopt;
  return found->second;
}

}  // namespace ombrelix
