// What screen readers are told of the controls we paint ourselves. The
// system has no name, value or role for a window of our own class, so such
// a control answers WM_GETOBJECT with the system's own client object wrapped
// in ours, which gives our name, value and role and leaves the rest
// (state, place, focus, navigation) to the system.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/window.h"

namespace ombrelix {

// A control's answer to WM_GETOBJECT, in message.Result, from its
// Describe(), asked at every question so that the answer follows the
// control's captions and dates; false leaves it to the system: controls
// without a role of their own, objects other than the client, and every one
// when the accessibility library cannot be loaded.
bool AnswerGetObject(TWinControl& control, WindowMessage& message);

}  // namespace ombrelix
