// The locale source and string table of the machine the program runs on:
// the Windows locale and the program's STRINGTABLE resource in the Windows
// build, the environment's POSIX locale and a built-in copy of the same
// string table elsewhere.
#pragma once

#include <memory>

#include "core/regional_settings.h"

namespace ombrelix {

std::unique_ptr<LocaleSource> SystemLocaleSource();
std::unique_ptr<StringTable> ProgramStringTable();
// Whether the regional settings are read when first asked for rather than
// at start-up: where reading them costs the start-up a noticeable time.
bool ReadRegionalSettingsOnFirstUse();

}  // namespace ombrelix
