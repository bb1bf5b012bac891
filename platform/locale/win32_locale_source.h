// The system default locale through GetLocaleInfoA.
#pragma once

#include <optional>
#include <string>

#include "core/regional_settings.h"

namespace ombrelix {

class Win32LocaleSource : public LocaleSource {
 public:
  Win32LocaleSource();  // takes GetSystemDefaultLCID once
  // Reads into a buffer of exactly bufferSize characters; a positive count
  // is success.
  std::optional<std::string> Fetch(LocaleItem item, unsigned bufferSize) const override;

 private:
  unsigned long lcid_;
};

}  // namespace ombrelix
