// Answers lines AMOUNT<TAB>RATE read from one file descriptor, one output line
// each, on a stdio stream.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "core/regional_settings.h"

namespace ombrelix::calc {

// Appends the answer to one input line (without its LF) to `out`:
// "TAX<TAB>TOTAL\n" or "error<TAB>MESSAGE.\n".
void AnswerLine(std::string_view line, const RegionalSettings& settings, std::string& out);

// Reads until end of input. Returns false when reading or writing failed, with
// `failure` saying what went wrong.
bool RunBatch(int inputFd, std::FILE* output, const RegionalSettings& settings,
              std::string& failure);

}  // namespace ombrelix::calc
