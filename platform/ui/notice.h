// A short notice to the user.
#pragma once

#include <string>

namespace ombrelix {

// A modal window captioned with the application title: the text,
// word-wrapped, and one "OK" button that Enter and Escape both press; no
// icon. Sized to the text and centred on the screen; returns once closed.
void ShowNotice(const std::string& text);

}  // namespace ombrelix
