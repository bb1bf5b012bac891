// A fake of the backend's primitives, for native tests of the window
// layer's rules: each control's state is kept in memory, and the focus, the
// activation, the timers and the user's clicks and keys reach the rules as
// a desktop's would, through the calls the headers mark "the backend
// reports".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/portable/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/spin_button.h"

namespace ombrelix::headless {

// Forgets the previous test's focus, activation, boxes and queued steps.
void Reset();

// --- What the user does -----------------------------------------------------

// A left click: the control takes the focus by the click (an edit's caret
// goes to the start, nothing selected), then buttons are pressed and the
// grid selects the day at the client point.
void Click(TWinControl& control, TPoint at = {});
// A key pressed in the active form, as the message loop delivers it: first
// to the form as a dialog key; one it does not use reaches the focused edit
// (Enter as the character '\r').
void PressKey(DialogKey key, bool shift = false);
// Printable characters typed into the focused edit, each through its
// OnKeyPress; the text replaces the selection.
void Type(const std::string& text);
// The user turns to another program's window, and back to `form`.
void SwitchToOtherProgram();
void ReturnTo(TForm& form);
// Holds a spin button's half pressed, or lets it go; moves the pointer
// while pressed onto a half, or off both.
void HoldSpin(TSpinButton& spin, SpinHalf half);
void ReleaseSpin(TSpinButton& spin);
void MoveOnSpin(TSpinButton& spin, std::optional<SpinHalf> half);
// Time passes on the clock the timers and TickCount read.
void Elapse(std::uint32_t ms);
// A toolkit whose fields drop their selection when the focus leaves them
// (down to the caret), and whose error box takes the activation while it
// is up, as Qt's do; Reset goes back to Windows' ways.
void DropSelectionsWithTheFocus(bool drop);
// The item the user picks when the next menu opens (-1: none).
void ChooseInNextMenu(int index);
// The system takes the form out of the topmost band by itself (the user
// closed the floating window that held it).
void EndTopmost(TForm& form);
// A system that cannot keep a window above the others, saying why (empty:
// it can again); Reset: it can.
void RefuseTopmost(const std::string& why);

// --- What the desktop shows --------------------------------------------------

// Every window made since Reset, forms and controls, in the order made.
const std::vector<const TWinControl*>& WindowsMade();

TWinControl* Focus();
TForm* ActiveForm();
// The forms whose window exists, shown or not.
std::size_t FormsMade();
struct Selection {
  std::size_t Start = 0;
  std::size_t End = 0;
  bool CaretAtStart = false;
};
Selection SelectionOf(const TEdit& edit);
bool AllSelected(const TEdit& edit);
// The error boxes shown so far, each its text.
const std::vector<std::string>& ErrorBoxes();
// For each of them, whether it was put in the topmost band.
const std::vector<bool>& ErrorBoxesTopmost();
// The default beeps sounded so far.
int Beeps();
bool PointerCaptured(const TWinControl& control);
bool TimerRunning(const TWinControl& control);
struct MenuOpening {
  TPoint At;
  std::vector<std::string> Captions;
  std::vector<bool> Available;  // each item's
};
const std::vector<MenuOpening>& MenusOpened();

// --- The desktop's colours ----------------------------------------------------

// The system colours: Windows' defaults, or (dark) those of a dark desktop
// palette, Fusion's dark one; Reset goes back to the defaults.
void UseDarkDesktop(bool dark);
Rgb SystemColors(int index);

// --- The event queue -----------------------------------------------------------

// A step for a loop to run: ShowModal's runs one per turn and, finding the
// queue empty, ends as a quit message would end it.
void Post(std::function<void()> step);

}  // namespace ombrelix::headless
