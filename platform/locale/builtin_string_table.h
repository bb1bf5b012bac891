// The program's string table compiled in, for builds without Windows
// resources; generated from resources/strings.rc, so both builds say the same.
#pragma once

#include <string>

#include "core/regional_settings.h"

namespace ombrelix {

class BuiltinStringTable : public StringTable {
 public:
  // Empty for an id the table does not have, as with the resource.
  std::string Load(unsigned id) const override;
};

}  // namespace ombrelix
