// The edit field's shared half: its text, the auto-select rule on entry and
// the events of typing.
#include "platform/portable/backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/shell.h"

namespace ombrelix {

TEdit::TEdit(TWinControl& parent, const TEditSettings& settings)
    : TWinControl(&parent, settings.Color, settings.Font, settings.TabStop, settings.TabOrder),
      readOnly_(settings.ReadOnly),
      autoSelect_(settings.AutoSelect) {
  CreateNative(settings);
}

TEdit::~TEdit() = default;

std::string TEdit::Text() const {
  return NativeText();
}

// The system reports the change, so OnChange fires as for typing.
void TEdit::SetText(const std::string& text) {
  SetNativeText(text);
}

// Entered from the keyboard (Tab, Enter, the window opening), the text is
// selected, so typing replaces it; a click places the caret and selects
// nothing, and coming back to the window leaves the selection as it was.
void TEdit::DoEnter(bool keyboardEntry) {
  kept_.reset();
  TWinControl::DoEnter(keyboardEntry);
  if (keyboardEntry && autoSelect_) SelectAll();
}

// The error box cut the entry short: no selection of an earlier entry
// shows again, so typing does not replace the text; the caret stays.
void TEdit::EntryCutShort() {
  const TEditSelection at = Selection();
  const TEditSelection caret{at.Caret, at.Caret};
  if (at != caret) SetSelection(caret);
  if (kept_) kept_ = caret;  // what the box's closing gives back
}

void TEdit::DoExit() {
  kept_.reset();
  TWinControl::DoExit();
}

// A box of the program is opening over the field's window: the selection
// and caret are what the user comes back to (the Windows edit keeps them;
// a field that drops them would have the next value typed appended to the
// old one).
void TEdit::KeepPlace() {
  kept_ = Selection();
}

// The focus is back: what was kept, unless the text changed since.
void TEdit::RestorePlace() {
  if (!kept_) return;
  const TEditSelection kept = *kept_;
  kept_.reset();
  if (Selection() != kept) SetSelection(kept);
}

void TEdit::Changed() {
  kept_.reset();
  if (OnChange && FormIsLive()) OnChange();
}

// A field holds as much as the Windows program's edit control takes with
// no limit set (30,000 characters, measured under Wine); what it cannot
// hold is dropped, never in silence.
int TEdit::Capacity() {
  return 30000;
}

void TEdit::TextCut() {
  DefaultBeep();
}

char TEdit::KeyPressed(char key) {
  if (OnKeyPress && FormIsLive()) OnKeyPress(key);
  return key;
}

// The program's only way to its commands from the keyboard.
bool TEdit::KeyboardMenuRequested() {
  TForm* form = ParentForm();
  return form && !form->TearingDown() && form->ContextMenuRequested(std::nullopt);
}

}  // namespace ombrelix
