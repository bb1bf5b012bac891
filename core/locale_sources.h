// A locale source answered from a table: for tests, and for settings given
// in place of the system's. It reads like the system: an item that is not
// in the table fails, and a text that does not fit the buffer together with
// its NUL is not read.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/regional_settings.h"

namespace ombrelix {

class TableLocaleSource : public LocaleSource {
 public:
  TableLocaleSource() = default;
  explicit TableLocaleSource(std::map<LocaleItem, std::string> items);

  void Set(LocaleItem item, std::string text);
  void Remove(LocaleItem item);

  std::optional<std::string> Fetch(LocaleItem item, unsigned bufferSize) const override;

 private:
  std::map<LocaleItem, std::string> items_;
};

}  // namespace ombrelix
