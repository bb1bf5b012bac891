// A fake of the backend's primitives (platform/portable/backend.h), so that
// the native tests run the product's rules: each control's state is kept
// in memory, and the focus and the activation move as a desktop moves them,
// reporting to the rules as a backend does. No rule of the window layer is
// written here.
#include "tests/platform_portable/headless.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/portable/spin_repeat.h"
#include "platform/portable/window_stack.h"
#include "platform/ui/application.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/button.h"
#include "platform/ui/calendar.h"
#include "platform/ui/menu.h"
#include "platform/ui/panel.h"
#include "platform/ui/shell.h"

namespace ombrelix {

namespace {
// Every window made, in the order it was made.
std::vector<const TWinControl*>& MadeLog() {
  // Made on first use, so it is ready whichever code asks first. A destroyed control stays in the
  // log until Reset, so the entries serve for counting and comparing addresses and must not be
  // followed without knowing that the control still lives.
  static std::vector<const TWinControl*> made;
  return made;
}
}  // namespace

// The state in memory of one control, standing in for a toolkit's widget. The type of the settings
// picks the Create overload, and the primitives below read and write the fields directly.
class NativeControl {
 public:
  explicit NativeControl(TWinControl& control) : Control(control) {}

  void Create(const TFormSettings& s) {
    MadeLog().push_back(&Control);
    // A width or height that is not positive means that the form gives its client size instead.
    // With Width 0 and ClientWidth 300 the form is 300 wide before scaling to the screen's
    // density.
    Bounds = ScaleBounds(TBounds{s.Left, s.Top, s.Width > 0 ? s.Width : s.ClientWidth,
                                 s.Height > 0 ? s.Height : s.ClientHeight},
                         Application.ScreenDpi());
    // A form starts hidden, while other controls keep the default of visible and appear together
    // with their form.
    Visible = false;
    Text = s.Caption;
  }
  void Create(const TEditSettings& s) { Place(s.Bounds, s.Text); }
  void Create(const TLabelSettings& s) { Place(s.Bounds, s.Caption); }
  void Create(const TPanelSettings& s) { Place(s.Bounds, s.Caption); }
  void Create(const TButtonSettings& s) { Place(s.Bounds, s.Caption); }
  void Create(const TBitBtnSettings& s) {
    Place(s.Bounds, static_cast<TBitBtn&>(Control).Caption());
  }
  // The 2-pixel sunken edge lies outside the client area.
  void Create(const TCalendarSettings& s) {
    Place(s.Bounds, "");
    // The edge is taken off after scaling, so it stays 2 pixels at any density. A grid placed at
    // 317 by 120 pixels keeps a client area of 313 by 116.
    Bounds = TRect{Bounds.Left + 2, Bounds.Top + 2, Bounds.Right - 2, Bounds.Bottom - 2};
  }
  void Create(const TSpinButtonSettings& s) { Place(s.Bounds, ""); }

  TWinControl& Control;
  TRect Bounds;
  bool Visible = true;
  bool Enabled = true;
  bool Topmost = false;
  std::string Text;
  headless::Selection Selected;
  // Empty while no timer runs. The control may still stand in the desktop's timer list then, so
  // this field, not the list, says whether a timer is running.
  std::optional<std::uint32_t> TimerDue;  // on the fake clock
  bool Captured = false;

 private:
  void Place(const TBounds& bounds, const std::string& text) {
    MadeLog().push_back(&Control);
    Bounds = ScaleBounds(bounds, Application.ScreenDpi());
    Text = text;
  }
};

class NativeApplication {};

// What a modal form changed on the desktop and has to give back: the form active before it and the
// forms it disabled. BeginModal allocates it and EndModal frees it.
class NativeModal {
 public:
  TForm* Previous = nullptr;
  std::vector<NativeControl*> Disabled;
};

namespace {

// The focus leaving a field: a toolkit may drop its selection down to the
// caret.
class FakeWindowStack : public WindowStack {
 public:
  bool dropSelections = false;

 protected:
  // Collapses the selection to the side where the caret stands. A selection from 2 to 5 becomes 5
  // to 5, or 2 to 2 when the caret is at its start. Fields keep their selection unless a test
  // asked for this with DropSelectionsWithTheFocus.
  void FocusLeaving(TWinControl& control) override {
    auto* edit = dynamic_cast<TEdit*>(&control);
    if (!edit || !dropSelections) return;
    headless::Selection& selected = NativeOf(*edit).Selected;
    const std::size_t caret = selected.CaretAtStart ? selected.Start : selected.End;
    selected = {caret, caret};
  }
};

// The state shared by all the primitives and the headless helpers. It outlives each test, so Reset
// has to bring it back to its start between them.
struct Desktop {
  std::vector<NativeControl*> forms;
  FakeWindowStack stack;
  bool clicking = false;
  bool quit = false;
  std::uint32_t now = 0;
  std::vector<NativeControl*> timers;
  // The item the next menu will answer with, counted from 0; -1 means that the menu is closed
  // without a choice.
  int menuChoice = -1;
  std::vector<headless::MenuOpening> menus;
  std::vector<std::string> errorBoxes;
  std::vector<bool> topmostErrorBoxes;
  bool dark = false;
  std::string topmostUnavailable;
  int beeps = 0;
  std::deque<std::function<void()>> queue;
};

Desktop& Screen() {
  static Desktop desktop;
  return desktop;
}

// A step the page's loop would end with, where nothing may block: the
// modal form whose end was asked for ends.
void AfterEvent() {
  if constexpr (!native::kHasNestedLoop) ModalStep();
}

// Runs the oldest posted step and tells whether there was one. The step is taken off the queue
// before it runs, so it may post further steps or run the queue itself without meeting itself
// again.
bool RunPosted() {
  Desktop& desktop = Screen();
  if (desktop.queue.empty()) return false;
  std::function<void()> step = std::move(desktop.queue.front());
  desktop.queue.pop_front();
  Application.Guard(step);
  AfterEvent();
  return true;
}

void ActivateForm(TForm& form, bool fromOwnWindow) {
  Screen().stack.Activate(form, fromOwnWindow);
}

void Enter(TWinControl& control) {
  WindowStack& stack = Screen().stack;
  // A control that already has the focus is left alone; otherwise it would lose its selection and
  // be told of an arrival that did not happen.
  if (stack.Focus() == &control) return;
  // The old control is left before the new one is recorded, so that FocusLeaving still acts on the
  // field that is losing the focus.
  stack.LeaveFocus();
  stack.SetFocus(control);
  if (auto* form = dynamic_cast<TForm*>(&control)) {
    form->FocusReturned();
  } else {
    control.FocusArrived(Screen().clicking);
  }
}

// A window leaves the screen: the focus in it goes, and an active one
// passes the activation to the window active before it, as a desktop does.
void Withdraw(NativeControl& native) {
  // The flag is cleared before the stack acts, so that whatever runs during the change of
  // activation already sees this window as hidden.
  native.Visible = false;
  if (auto* form = dynamic_cast<TForm*>(&native.Control)) Screen().stack.Withdraw(*form);
}

// The cast is unchecked, so callers may pass only the native part of a form.
TForm& FormOf(NativeControl& native) {
  return static_cast<TForm&>(native.Control);
}

}  // namespace

// The desktop keeps plain pointers, so they must all go before the delete. A pointer left behind
// would be followed by Elapse through the timers or by BeginModal through the forms.
void NativeControlDeleter::operator()(NativeControl* native) const {
  Desktop& desktop = Screen();
  desktop.timers.erase(std::remove(desktop.timers.begin(), desktop.timers.end(), native),
                       desktop.timers.end());
  desktop.stack.Forget(native->Control);
  desktop.forms.erase(std::remove(desktop.forms.begin(), desktop.forms.end(), native),
                      desktop.forms.end());
  delete native;
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const {
  delete native;
}

// Each control's creation.

void TForm::CreateNative(const TFormSettings& settings) {
  Screen().forms.push_back(&MakeNative<NativeControl>(*this, settings));
}
void TEdit::CreateNative(const TEditSettings& s) { MakeNative<NativeControl>(*this, s); }
void TLabel::CreateNative(const TLabelSettings& s) { MakeNative<NativeControl>(*this, s); }
void TPanel::CreateNative(const TPanelSettings& s) { MakeNative<NativeControl>(*this, s); }
void TButton::CreateNative(const TButtonSettings& s) { MakeNative<NativeControl>(*this, s); }
void TBitBtn::CreateNative(const TBitBtnSettings& s) { MakeNative<NativeControl>(*this, s); }
void TCalendar::CreateNative(const TCalendarSettings& s) { MakeNative<NativeControl>(*this, s); }
void TSpinButton::CreateNative(const TSpinButtonSettings& s) {
  MakeNative<NativeControl>(*this, s);
}

namespace native {

// The application.

NativeApplication* StartApplication(const std::string&, int& dpi) {
  // 96 dots per inch is Windows' density at 100 percent.
  dpi = 96;
  return new NativeApplication;
}
void SetApplicationTitle(NativeApplication&, const std::string&) {}

void RunEventLoop() {
  Desktop& desktop = Screen();
  // A quit left from an earlier loop must not end this one before its first step. A quit asked for
  // by a step ends the loop after that step and leaves the rest of the queue waiting.
  desktop.quit = false;
  while (!desktop.quit && RunPosted()) {
  }
}

void QuitEventLoops() { Screen().quit = true; }

// Also runs the steps that are posted meanwhile, until the queue is empty, and pays no heed to a
// quit.
bool DispatchWaitingEvents() {
  while (RunPosted()) {
  }
  return true;
}

// An empty queue ends the loop as a quit message would.
bool WaitAndDispatchEvents() { return RunPosted(); }

// Windows' default colours, or a dark desktop's where a test asks.
Rgb SystemColorRgb(int index) {
  return headless::SystemColors(index);
}

// Records the box instead of blocking on it. The text and the topmost flag go into two lists with
// matching positions. The focus makes its trip to the box and back only where a test lets
// selections drop.
void ShowErrorMessage(const std::string&, const std::string& text, bool topmost) {
  Desktop& desktop = Screen();
  desktop.errorBoxes.push_back(text);
  desktop.topmostErrorBoxes.push_back(topmost);
  TForm* owner = desktop.stack.Active();
  if (!desktop.stack.dropSelections || !owner) return;
  // The box is up and closed; its owner is active again.
  desktop.stack.LeaveFocus();
  // The owner was remembered above because after this call the stack no longer has it as the
  // active form.
  desktop.stack.Deactivate();
  ActivateForm(*owner, true);
}

// Every windowed control.

TPoint MenuAnchorOf(const NativeControl& native) {
  return TPoint{native.Bounds.Left, native.Bounds.Top};
}

void Resize(NativeControl& native, TSize size) {
  native.Bounds.Right = native.Bounds.Left + size.Width;
  native.Bounds.Bottom = native.Bounds.Top + size.Height;
}

void Focus(NativeControl& native) { Enter(native.Control); }

// A fixed 6 pixels per byte and a height of 13, whatever the font, so layouts do not depend on
// installed fonts: "About" measures 30 by 13. A letter outside ASCII takes several bytes in UTF-8
// and counts as wider.
TSize MeasureText(const std::string& text, const TFont&, int) {
  return TSize{static_cast<int>(text.size()) * 6, 13};
}

bool PaintParentUnder(NativeControl&, Canvas&) { return true; }

void StartTimer(NativeControl& native, std::uint32_t ms) {
  Desktop& desktop = Screen();
  // Starting a running timer again only moves its due time: at 100 on the fake clock, 400 ms make
  // it due at 500. The search below keeps the control in the list once, so it cannot fire twice
  // for one due time.
  native.TimerDue = desktop.now + ms;
  if (std::find(desktop.timers.begin(), desktop.timers.end(), &native) == desktop.timers.end()) {
    desktop.timers.push_back(&native);
  }
}

// The control stays in the timer list, because this may be called while Elapse is walking it;
// Elapse passes over an entry without a due time.
void StopTimer(NativeControl& native) { native.TimerDue.reset(); }
std::uint32_t TickCount() { return Screen().now; }
void CapturePointer(NativeControl& native) { native.Captured = true; }
void ReleasePointer(NativeControl& native) { native.Captured = false; }

// Forms.

void ShowActive(NativeControl& form) {
  form.Visible = true;
  // Counts as coming from an own window if one of the program's forms is already active.
  ActivateForm(FormOf(form), Screen().stack.Active() != nullptr);
}

void Activate(NativeControl& form) { ActivateForm(FormOf(form), true); }

NativeModal* BeginModal(NativeControl& form) {
  Desktop& desktop = Screen();
  auto* modal = new NativeModal;
  modal->Previous = desktop.stack.Active();
  for (NativeControl* other : desktop.forms) {
    // Only forms enabled until now are noted. With one modal form over another, the inner one
    // finds the main window already disabled and leaves it out, so ending the inner one does not
    // open the main window too early.
    if (other != &form && other->Visible && other->Enabled) {
      other->Enabled = false;
      modal->Disabled.push_back(other);
    }
  }
  return modal;
}

// Must come before EndModal, which frees the record read here.
void EndInputBlock(NativeModal& modal) {
  for (NativeControl* form : modal.Disabled) form->Enabled = true;
}

void EndModal(NativeModal* modal) {
  // A form hidden in the meantime is not activated, and there may have been no active form at all.
  if (modal->Previous && modal->Previous->Visible()) ActivateForm(*modal->Previous, true);
  delete modal;
}

// Per control.


int ChooseFromMenu(NativeControl&, TPopupMenu& menu, TPoint screen) {
  Desktop& desktop = Screen();
  headless::MenuOpening opening{screen, {}, {}};
  for (const TMenuItem* item : menu.Items()) {
    opening.Captions.push_back(item->Caption);
    opening.Available.push_back(item->Available());
  }
  desktop.menus.push_back(opening);
  const int chosen = desktop.menuChoice;
  // A choice serves one menu only; the next one is closed without a choice unless the test sets
  // another.
  desktop.menuChoice = -1;
  return chosen;
}

std::string TopmostUnavailable() { return Screen().topmostUnavailable; }

}  // namespace native

// The members that are primitives.

WindowHandle TApplication::Handle() const { return nullptr; }
void TApplication::Release(TForm& form) {
  // The form is destroyed when the queue reaches this step, not during the call, so a form can ask
  // for its own release from one of its handlers. The step holds a reference, so the form must
  // still exist then.
  headless::Post([&form] { Application.DestroyForm(&form); });
}
WindowHandle TWinControl::Handle() const { return native_.get(); }
TRect TWinControl::BoundsRect() const { return native_->Bounds; }
TRect TWinControl::ClientRect() const {
  return TRect{0, 0, native_->Bounds.Width(), native_->Bounds.Height()};
}
bool TWinControl::Visible() const { return native_->Visible; }

void TWinControl::SetVisible(bool visible) {
  if (visible) {
    native_->Visible = true;
  } else {
    Withdraw(*native_);
  }
}

bool TWinControl::Enabled() const { return native_->Enabled; }

void TWinControl::SetEnabled(bool enabled) {
  native_->Enabled = enabled;
  if (auto* spin = dynamic_cast<TSpinButton*>(this)) spin->EnabledChanged(enabled);
}

// The control and each of its parents must be visible, but only the control itself is asked
// whether it is enabled. A button on a hidden form therefore cannot take the focus.
bool TWinControl::CanFocus() const {
  for (const TWinControl* control = this; control; control = control->Parent()) {
    if (!control->Visible()) return false;
  }
  return Enabled();
}

bool TWinControl::Focused() const { return Screen().stack.Focus() == this; }
void TWinControl::Invalidate() {}
void TWinControl::InvalidateArea(const TRect&) {}
void TWinControl::Update() {}
std::string TWinControl::NativeText() const { return native_->Text; }

// An edit reports its change, as the system's field does.
void TWinControl::SetNativeText(const std::string& text) {
  native_->Text = text;
  native_->Selected = {};
  if (auto* edit = dynamic_cast<TEdit*>(this)) edit->Changed();
}

// Goes past the window stack, so the active form and the focus stay where they are.
void TForm::ShowInactive() { NativeOf(*this).Visible = true; }
bool TForm::IsActive() const { return Screen().stack.Active() == this; }
void TForm::Minimize() { Withdraw(NativeOf(*this)); }
void TForm::SendNextDialogControl(bool backward) { SelectNext(!backward); }
void TForm::SetTopmost(bool topmost) { NativeOf(*this).Topmost = topmost; }
bool TForm::Topmost() const { return NativeOf(*this).Topmost; }
void TForm::Repaint() {}
void TCalendar::AnnounceDate() {}
void TSpinButton::AnnounceValue() {}
void TEdit::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
void TEdit::SelectAll() { NativeOf(*this).Selected = {0, Text().size()}; }
// Start is kept at or before End, with a flag for the caret's side, while the caller gets anchor
// and caret. Start 2 and End 5 with the caret at the start give anchor 5 and caret 2.
TEditSelection TEdit::Selection() const {
  const headless::Selection& s = NativeOf(*this).Selected;
  const int start = static_cast<int>(s.Start);
  const int end = static_cast<int>(s.End);
  return s.CaretAtStart ? TEditSelection{end, start} : TEditSelection{start, end};
}
void TEdit::SetSelection(TEditSelection selection) {
  // The reverse of Selection: anchor 5 and caret 2 are stored as 2 to 5 with the caret at the
  // start. Equal ends store the flag as false.
  NativeOf(*this).Selected = {static_cast<std::size_t>(std::min(selection.Anchor, selection.Caret)),
                              static_cast<std::size_t>(std::max(selection.Anchor, selection.Caret)),
                              selection.Caret < selection.Anchor};
}

// The system services.

LocalTime SystemLocalTime() {
  // A fixed moment, so that no result depends on the machine's clock.
  return LocalTime{1996, 6, 19, 10, 30, 0, 0};
}

TFont MessageFont() {
  return TFont{};
}

int ScreenWidth() {
  return 1024;
}

TSize ScreenTextExtent(const std::string& text, const TFont&, int) {
  return TSize{static_cast<int>(text.size()) * 6, 13};
}

// English, unless a test chooses a language itself (UseLanguages).
namespace native {
std::vector<std::string> UserLanguages() {
  return {};
}
std::optional<std::string> SystemText(const std::string& utf8) {
  return utf8;
}
}  // namespace native

// No file and no program: the shell's part is each backend's.
std::string ProgramFileName() {
  return "ombrelix";
}

std::string ReadmePath() {
  return "README.TXT";
}

bool FileExists(const std::string&) {
  return false;
}

void DefaultBeep() {
  ++Screen().beeps;
}

void OpenWithProgram(const std::string&, const std::string&, const std::string&, ShowCommand) {}

namespace headless {

const std::vector<const TWinControl*>& WindowsMade() {
  return MadeLog();
}

// Forms that are still alive stay in the desktop's list, as only their deletion takes them out. A
// test may therefore call this halfway and go on using its windows, but no form is active and none
// has the focus afterwards.
void Reset() {
  MadeLog().clear();
  Desktop& desktop = Screen();
  desktop.stack.Clear();
  desktop.stack.dropSelections = false;
  desktop.topmostUnavailable.clear();
  desktop.clicking = false;
  desktop.quit = false;
  desktop.now = 0;
  desktop.timers.clear();
  desktop.menuChoice = -1;
  desktop.menus.clear();
  desktop.errorBoxes.clear();
  desktop.dark = false;
  desktop.topmostErrorBoxes.clear();
  desktop.beeps = 0;
  desktop.queue.clear();
}

void Click(TWinControl& control, TPoint at) {
  Desktop& desktop = Screen();
  // A press puts the caret somewhere and ends the old selection, so it is dropped before the field
  // learns that the focus came by a click.
  if (auto* edit = dynamic_cast<TEdit*>(&control)) NativeOf(*edit).Selected = {};
  desktop.clicking = true;
  control.SetFocus();
  desktop.clicking = false;
  // Asked after the focus has moved, because that runs the form's own code; a form no longer live
  // then gets no click.
  if (control.FormIsLive()) {
    if (control.IsButton()) {
      control.Clicked();
    } else if (auto* calendar = dynamic_cast<TCalendar*>(&control)) {
      calendar->ClickAt(at.X, at.Y);
    }
  }
  AfterEvent();
}

void PressKey(DialogKey key, bool shift) {
  TForm* form = Screen().stack.Active();
  if (!form) return;
  // Enter that the dialog does not use goes on to the focused edit as a carriage return, which
  // reaches the field's key handler but inserts nothing.
  if (!form->DialogKeyPressed(key, shift, false) && key == DialogKey::Enter &&
      dynamic_cast<TEdit*>(Screen().stack.Focus())) {
    Type("\r");
  }
  AfterEvent();
}

void Type(const std::string& text) {
  for (const char typed : text) {
    // The focus is looked up for each character, since the handler of the one before may have
    // moved it.
    auto* edit = dynamic_cast<TEdit*>(Screen().stack.Focus());
    if (!edit) return;
    char key = typed;
    Application.Guard([&] { key = edit->KeyPressed(typed); });
    // The handler returns the character to insert, which may differ from the typed one; 0 means
    // that it was swallowed.
    if (key == 0 || key == '\r') continue;
    NativeControl& native = NativeOf(*edit);
    std::string changed = native.Text;
    // Copied before SetText, which may reset it. Typing 9 over the selection from 1 to 3 in "1234"
    // gives "194", and the caret then goes to 2.
    const Selection selected = native.Selected;
    changed.replace(selected.Start, selected.End - selected.Start, 1, key);
    edit->SetText(changed);
    NativeOf(*edit).Selected = {selected.Start + 1, selected.Start + 1};
  }
}

void SwitchToOtherProgram() {
  Screen().stack.Deactivate();
}

void ReturnTo(TForm& form) {
  ActivateForm(form, false);
}

void HoldSpin(TSpinButton& spin, SpinHalf half) {
  const TRect client = spin.ClientRect();
  // The top row of pixels lies in the upper half and the bottom row in the lower: y is 0 or 19 in
  // a button 20 high. The press lasts until ReleaseSpin, so Elapse can let it repeat.
  spin.PointerPressed(TPoint{client.Width() / 2, half == SpinHalf::Up ? 0 : client.Height() - 1});
}

void ReleaseSpin(TSpinButton& spin) {
  spin.PressEnded();
}

void MoveOnSpin(TSpinButton& spin, std::optional<SpinHalf> half) {
  const TRect client = spin.ClientRect();
  // Without a half the pointer goes 5 pixels below the button, outside both halves.
  const int y = !half ? client.Height() + 5 : *half == SpinHalf::Up ? 0 : client.Height() - 1;
  spin.PointerMoved(TPoint{client.Width() / 2, y});
}

bool PointerCaptured(const TWinControl& control) {
  return NativeOf(control).Captured;
}

// One millisecond at a time, as the system's timer messages arrive.
void Elapse(std::uint32_t ms) {
  Desktop& desktop = Screen();
  for (std::uint32_t i = 0; i < ms; ++i) {
    ++desktop.now;
    // Walked by index because a timer that fires may start another one, and the list growing would
    // make iterators invalid.
    for (std::size_t t = 0; t < desktop.timers.size(); ++t) {
      NativeControl* native = desktop.timers[t];
      if (!native->TimerDue || *native->TimerDue > desktop.now) continue;
      // Cleared before the call, so that TimerFired can start the timer anew. Clearing it
      // afterwards would wipe out the new due time and end the repeat after one step.
      native->TimerDue.reset();
      if (auto* spin = dynamic_cast<TSpinButton*>(&native->Control)) {
        Application.Guard([spin] { spin->TimerFired(); });
      }
    }
  }
}

bool TimerRunning(const TWinControl& control) {
  return NativeOf(control).TimerDue.has_value();
}

void DropSelectionsWithTheFocus(bool drop) {
  Screen().stack.dropSelections = drop;
}

void ChooseInNextMenu(int index) {
  Screen().menuChoice = index;
}

const std::vector<MenuOpening>& MenusOpened() {
  return Screen().menus;
}

TWinControl* Focus() {
  return Screen().stack.Focus();
}

TForm* ActiveForm() {
  return Screen().stack.Active();
}

// Counts the forms alive now: the number falls when one is destroyed, unlike the log behind
// WindowsMade.
std::size_t FormsMade() {
  return Screen().forms.size();
}

void EndTopmost(TForm& form) {
  // The flag goes first, so that the form already reads itself as no longer topmost when it is
  // told.
  NativeOf(form).Topmost = false;
  form.TopmostEnded();
  AfterEvent();
}

void RefuseTopmost(const std::string& why) {
  Screen().topmostUnavailable = why;
}

Selection SelectionOf(const TEdit& edit) {
  return NativeOf(edit).Selected;
}

// An empty field with its selection at 0 counts as all selected.
bool AllSelected(const TEdit& edit) {
  const Selection selected = SelectionOf(edit);
  return selected.Start == 0 && selected.End == edit.Text().size();
}

int Beeps() {
  return Screen().beeps;
}

const std::vector<std::string>& ErrorBoxes() {
  return Screen().errorBoxes;
}

void UseDarkDesktop(bool dark) {
  Screen().dark = dark;
}

Rgb SystemColors(int index) {
  struct Pair {
    int Index;
    Rgb Light;
    Rgb Dark;
  };
  static const Pair kColors[] = {
      {5, {255, 255, 255}, {42, 42, 42}},     // window
      {8, {0, 0, 0}, {255, 255, 255}},        // window text
      {13, {0, 0, 128}, {42, 130, 218}},      // highlight
      {14, {255, 255, 255}, {255, 255, 255}}, // highlighted text
      {15, {192, 192, 192}, {53, 53, 53}},    // button face
      {16, {128, 128, 128}, {35, 35, 35}},    // button shadow
      {17, {128, 128, 128}, {127, 127, 127}}, // grey text
      {18, {0, 0, 0}, {255, 255, 255}},       // button text
      {20, {255, 255, 255}, {74, 74, 74}},    // button highlight
      {21, {0, 0, 0}, {20, 20, 20}},          // 3-D dark shadow
      {22, {223, 223, 223}, {66, 66, 66}},    // 3-D light
  };
  for (const Pair& pair : kColors) {
    if (pair.Index == index) return Screen().dark ? pair.Dark : pair.Light;
  }
  // An index outside the table gets the button face of the palette in use.
  return Screen().dark ? Rgb{53, 53, 53} : Rgb{192, 192, 192};
}

const std::vector<bool>& ErrorBoxesTopmost() {
  return Screen().topmostErrorBoxes;
}

void Post(std::function<void()> step) {
  // Nothing runs here; the step waits its turn until a test or a loop runs the queue, oldest
  // first.
  Screen().queue.push_back(std::move(step));
}

}  // namespace headless
}  // namespace ombrelix
