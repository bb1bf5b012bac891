// A locale source that answers some items from the command line and the rest
// from the system, so that both go through the same loading rules.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/regional_settings.h"

namespace ombrelix::calc {

class OverrideLocaleSource : public LocaleSource {
 public:
  OverrideLocaleSource(const LocaleSource& base, std::map<LocaleItem, std::string> overrides)
      : base_(base), overrides_(std::move(overrides)) {}

  std::optional<std::string> Fetch(LocaleItem item, unsigned bufferSize) const override {
    const auto found = overrides_.find(item);
    if (found == overrides_.end()) return base_.Fetch(item, bufferSize);
    // Like the system: a text that does not fit the buffer with its NUL is not read.
    if (found->second.size() + 1 > bufferSize) return std::nullopt;
    return found->second;
  }

 private:
  const LocaleSource& base_;
  std::map<LocaleItem, std::string> overrides_;
};

}  // namespace ombrelix::calc
