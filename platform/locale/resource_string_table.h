// The STRINGTABLE resource of the running executable.
#pragma once

#include <string>

#include "core/regional_settings.h"

namespace ombrelix {

class ResourceStringTable : public StringTable {
 public:
  // Empty when the executable has no string of that id.
  std::string Load(unsigned id) const override;
};

}  // namespace ombrelix
