#include "tests/platform_portable/headless.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "core/error.h"
#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/portable/spin_repeat.h"
#include "platform/ui/application.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/shell.h"
#include "platform/ui/button.h"
#include "platform/ui/calendar.h"
#include "platform/ui/menu.h"
#include "platform/ui/panel.h"
#include "platform/ui/shell.h"

namespace ombrelix {

class NativeControl {
 public:
  NativeControl(TWinControl& control, TRect bounds, bool visible)
      : Control(control), Bounds(bounds), Visible(visible) {}

  TWinControl& Control;
  TRect Bounds;
  bool Visible;
  bool Enabled = true;
  bool Topmost = false;
  std::string Text;
  headless::Selection Selected;
  SpinRepeat Repeat;
};

class NativeApplication {};

namespace {

struct Desktop {
  std::vector<NativeControl*> forms;
  TWinControl* focus = nullptr;
  TForm* active = nullptr;
  std::vector<TForm*> activated;  // the forms active before, latest last
  bool clicking = false;
  std::vector<std::string> errorBoxes;
  int beeps = 0;
  std::deque<std::function<void()>> queue;
};

Desktop& Screen() {
  static Desktop desktop;
  return desktop;
}

NativeControl& Make(TWinControl& control, const TBounds& bounds, bool visible = true) {
  return *new NativeControl(control, ScaleBounds(bounds, Application.ScreenDpi()), visible);
}

bool RunPosted() {
  Desktop& desktop = Screen();
  if (desktop.queue.empty()) return false;
  std::function<void()> step = std::move(desktop.queue.front());
  desktop.queue.pop_front();
  Application.Guard(step);
  return true;
}

bool Inside(const TWinControl* control, const TWinControl& ancestor) {
  for (; control; control = control->Parent()) {
    if (control == &ancestor) return true;
  }
  return false;
}

// A change of the active window: the focus leaves the old one, and the new
// one hears of it the way WM_ACTIVATE tells it.
void Activate(TForm& form, bool fromOwnWindow) {
  Desktop& desktop = Screen();
  if (desktop.active == &form) return;
  if (desktop.active) desktop.activated.push_back(desktop.active);
  desktop.active = &form;
  desktop.focus = nullptr;
  form.Activated(fromOwnWindow);
}

void Enter(TWinControl& control) {
  Desktop& desktop = Screen();
  if (desktop.focus == &control) return;
  desktop.focus = &control;
  TForm* form = control.ParentForm();
  if (form == &control) {
    form->FocusReturned();
  } else if (control.FormIsLive()) {
    form->ControlFocused(control, desktop.clicking);
  }
}

}  // namespace

void NativeControlDeleter::operator()(NativeControl* native) const {
  Desktop& desktop = Screen();
  if (desktop.focus == &native->Control) desktop.focus = nullptr;
  if (desktop.active == &native->Control) desktop.active = nullptr;
  auto& activated = desktop.activated;
  activated.erase(std::remove(activated.begin(), activated.end(), &native->Control),
                  activated.end());
  desktop.forms.erase(std::remove(desktop.forms.begin(), desktop.forms.end(), native),
                      desktop.forms.end());
  delete native;
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const {
  delete native;
}

// The application.

void DefaultBeep() {
  ++Screen().beeps;
}

void TApplication::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  LoadRegionalSettingsFromSystem();
  native_.reset(new NativeApplication);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
}

int TApplication::Run() {
  Initialize();
  terminated_ = false;
  if (mainForm_) {
    mainForm_->Show();
    while (!terminated_ && RunPosted()) {
    }
  }
  terminated_ = true;
  DestroyForms();
  return 0;
}

void TApplication::Terminate() {
  terminated_ = true;
}

void TApplication::ProcessMessages() {
  while (RunPosted()) {
  }
}

void TApplication::Release(TForm& form) {
  headless::Post([&form] { Application.DestroyForm(&form); });
}

void TApplication::ShowErrorBox(const std::string& message) {
  Screen().errorBoxes.push_back(message + ".");
}

WindowHandle TApplication::Handle() const {
  return nullptr;
}

// Windowed controls.

WindowHandle TWinControl::Handle() const {
  return native_.get();
}

TRect TWinControl::BoundsRect() const {
  return native_->Bounds;
}

TRect TWinControl::ClientRect() const {
  return TRect{0, 0, native_->Bounds.Width(), native_->Bounds.Height()};
}

bool TWinControl::Visible() const {
  return native_->Visible;
}

void TWinControl::SetVisible(bool visible) {
  native_->Visible = visible;
}

bool TWinControl::Enabled() const {
  return native_->Enabled;
}

void TWinControl::SetEnabled(bool enabled) {
  native_->Enabled = enabled;
}

// Visible up to the form, and enabled itself.
bool TWinControl::CanFocus() const {
  for (const TWinControl* control = this; control; control = control->Parent()) {
    if (!control->Visible()) return false;
  }
  return Enabled();
}

void TWinControl::SetFocus() {
  if (CanFocus()) Enter(*this);
}

bool TWinControl::Focused() const {
  return Screen().focus == this;
}

void TWinControl::Invalidate() {}

void TWinControl::InvalidateArea(const TRect&) {}

void TWinControl::Update() {}

std::string TWinControl::NativeText() const {
  return native_->Text;
}

void TWinControl::SetNativeText(const std::string& text) {
  native_->Text = text;
  native_->Selected = {};
  if (auto* edit = dynamic_cast<TEdit*>(this)) edit->Changed();
}

// Forms.

void TForm::CreateNative(const TFormSettings& settings) {
  const TBounds bounds{settings.Left, settings.Top,
                       settings.Width > 0 ? settings.Width : settings.ClientWidth,
                       settings.Height > 0 ? settings.Height : settings.ClientHeight};
  NativeControl& native = Make(*this, bounds, false);
  native.Text = settings.Caption;
  AttachNative(NativeControlPtr(&native));
  Screen().forms.push_back(&native);
}

void TForm::Show() {
  if (!Visible()) {
    enterOnActivate_ = true;
    SetVisible(true);
  }
  Activate(*this, Screen().active != nullptr);
}

void TForm::ShowInactive() {
  SetVisible(true);
}

void TForm::Hide() {
  if (!Visible()) return;
  Desktop& desktop = Screen();
  const bool wasActive = desktop.active == this;
  SetVisible(false);
  if (Inside(desktop.focus, *this)) desktop.focus = nullptr;
  if (wasActive) desktop.active = nullptr;
  enterOnActivate_ = false;
  Application.FormHidden(*this);
  if (!wasActive) return;
  // The program's main form takes the activation back; without one, the
  // system gives it to the window active before.
  TForm* next = Application.MainForm();
  if (!next || next == this || !next->Visible() || !next->Enabled()) {
    next = nullptr;
    for (auto it = desktop.activated.rbegin(); it != desktop.activated.rend() && !next; ++it) {
      if (*it != this && (*it)->Visible() && (*it)->Enabled()) next = *it;
    }
  }
  if (next) Activate(*next, true);
}

void TForm::Minimize() {
  Hide();
}

bool TForm::IsActive() const {
  return Screen().active == this;
}

TModalResult TForm::ShowModal() {
  if (modal_ || Visible()) throw Error("Cannot make a visible window modal");
  Desktop& desktop = Screen();
  TForm* previous = desktop.active;
  std::vector<NativeControl*> disabled;
  for (NativeControl* form : desktop.forms) {
    if (form != &NativeOf(*this) && form->Visible && form->Enabled) {
      form->Enabled = false;
      disabled.push_back(form);
    }
  }
  modal_ = true;
  modalResult_ = mrNone;
  Show();
  while (!ModalEnded()) {
    if (!RunPosted()) {
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    }
  }
  for (NativeControl* form : disabled) form->Enabled = true;
  modal_ = false;
  Hide();
  if (previous && previous->Visible()) Activate(*previous, true);
  return modalResult_;
}

void TForm::SendNextDialogControl(bool backward) {
  SelectNext(!backward);
}

void TForm::SetTopmost(bool topmost) {
  NativeOf(*this).Topmost = topmost;
}

bool TForm::Topmost() const {
  return NativeOf(*this).Topmost;
}

void TForm::Repaint() {}

// The other controls.

void TEdit::CreateNative(const TEditSettings& settings) {
  NativeControl& native = Make(*this, settings.Bounds);
  native.Text = settings.Text;
  AttachNative(NativeControlPtr(&native));
}

void TEdit::SelectAll() {
  NativeOf(*this).Selected = {0, Text().size()};
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
}

void TLabel::CreateNative(const TLabelSettings& settings) {
  NativeControl& native = Make(*this, settings.Bounds);
  native.Text = settings.Caption;
  AttachNative(NativeControlPtr(&native));
}

TSize TLabel::FittedSize() const {
  return TSize{static_cast<int>(caption_.size()) * 6, 13};
}

void TLabel::FitToText() {}

void TLabel::PaintClient(Canvas& canvas) {
  canvas.Text(ClientRect(), caption_, Font(), TextFormat{});
}

void TPanel::CreateNative(const TPanelSettings& settings) {
  NativeControl& native = Make(*this, settings.Bounds);
  native.Text = settings.Caption;
  AttachNative(NativeControlPtr(&native));
}

void TButton::CreateNative(const TButtonSettings& settings) {
  NativeControl& native = Make(*this, settings.Bounds);
  native.Text = settings.Caption;
  AttachNative(NativeControlPtr(&native));
}

void TBitBtn::CreateNative(const TBitBtnSettings& settings) {
  NativeControl& native = Make(*this, settings.Bounds);
  native.Text = caption_;
  AttachNative(NativeControlPtr(&native));
}

WindowHandle TBitBtn::HintWindow() const {
  return nullptr;
}

// The 2-pixel sunken edge lies outside the client area.
void TCalendar::CreateNative(const TCalendarSettings& settings) {
  NativeControl& native = Make(*this, settings.Bounds);
  native.Bounds = TRect{native.Bounds.Left + 2, native.Bounds.Top + 2, native.Bounds.Right - 2,
                        native.Bounds.Bottom - 2};
  AttachNative(NativeControlPtr(&native));
}

void TCalendar::AnnounceDate() {}

void TSpinButton::CreateNative(const TSpinButtonSettings& settings) {
  AttachNative(NativeControlPtr(&Make(*this, settings.Bounds)));
}

bool TSpinButton::IsPressed() const {
  return NativeOf(*this).Repeat.IsPressed();
}

std::optional<SpinHalf> TSpinButton::SunkenHalf() const {
  return NativeOf(*this).Repeat.SunkenHalf();
}

void TPopupMenu::Popup(int, int) {}

// The system services.

LocalTime SystemLocalTime() {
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

namespace headless {

void Reset() {
  Desktop& desktop = Screen();
  desktop.focus = nullptr;
  desktop.active = nullptr;
  desktop.activated.clear();
  desktop.clicking = false;
  desktop.errorBoxes.clear();
  desktop.beeps = 0;
  desktop.queue.clear();
}

void Click(TWinControl& control, TPoint at) {
  Desktop& desktop = Screen();
  if (auto* edit = dynamic_cast<TEdit*>(&control)) NativeOf(*edit).Selected = {};
  desktop.clicking = true;
  control.SetFocus();
  desktop.clicking = false;
  if (!control.FormIsLive()) return;
  if (control.IsButton()) {
    control.Click();
  } else if (auto* calendar = dynamic_cast<TCalendar*>(&control)) {
    calendar->ClickAt(at.X, at.Y);
  }
}

void PressKey(DialogKey key, bool shift) {
  Desktop& desktop = Screen();
  TForm* form = desktop.active;
  if (!form) return;
  bool used = true;
  Application.Guard([&] { used = form->HandleDialogKey(key, shift); });
  if (used || key != DialogKey::Enter) return;
  if (dynamic_cast<TEdit*>(desktop.focus)) Type("\r");
}

void Type(const std::string& text) {
  for (const char typed : text) {
    auto* edit = dynamic_cast<TEdit*>(Screen().focus);
    if (!edit) return;
    char key = typed;
    Application.Guard([&] { key = edit->KeyPressed(typed); });
    if (key == 0 || key == '\r') continue;
    NativeControl& native = NativeOf(*edit);
    std::string changed = native.Text;
    const Selection selected = native.Selected;
    changed.replace(selected.Start, selected.End - selected.Start, 1, key);
    edit->SetText(changed);
    NativeOf(*edit).Selected = {selected.Start + 1, selected.Start + 1};
  }
}

void SwitchToOtherProgram() {
  Desktop& desktop = Screen();
  desktop.active = nullptr;
  desktop.focus = nullptr;
}

void ReturnTo(TForm& form) {
  Activate(form, false);
}

void HoldSpin(TSpinButton& spin, SpinHalf half) {
  NativeOf(spin).Repeat.Press(half, 0);
}

void ReleaseSpin(TSpinButton& spin) {
  NativeOf(spin).Repeat.Release();
}

TWinControl* Focus() {
  return Screen().focus;
}

TForm* ActiveForm() {
  return Screen().active;
}

Selection SelectionOf(const TEdit& edit) {
  return NativeOf(edit).Selected;
}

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

void Post(std::function<void()> step) {
  Screen().queue.push_back(std::move(step));
}

}  // namespace headless
}  // namespace ombrelix
