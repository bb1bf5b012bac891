// The application object and its hidden window, which receives the
// system's broadcasts (settings changes) and deferred form releases.
#include "platform/ui/application.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/window.h"

namespace ombrelix {

TApplication Application;

namespace {

// Top-level and unowned, so that broadcasts reach it; never shown.
class ApplicationWindow : public TWinControl {
 public:
  explicit ApplicationWindow(const std::string& title)
      : TWinControl(nullptr, clBtnFace, std::nullopt, false, -1) {
    WindowCreation creation;
    creation.Style = WS_POPUP;
    creation.ExStyle = WS_EX_TOOLWINDOW;
    creation.Text = title;
    CreateHandle(creation);
  }

  std::intptr_t Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_WININICHANGE:  // also WM_SETTINGCHANGE
        ReloadRegionalSettingsFromSystem();
        return 0;
      case kReleaseForm:
        Application.DestroyForm(reinterpret_cast<TForm*>(m.LParam));
        return 0;
      default:
        return TWinControl::Dispatch(m);
    }
  }
};

std::optional<DialogKey> DialogKeyOf(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return std::nullopt;
  switch (msg.wParam) {
    case VK_TAB:
      return DialogKey::Tab;
    case VK_RETURN:
      return DialogKey::Enter;
    case VK_ESCAPE:
      return DialogKey::Escape;
    default:
      return std::nullopt;
  }
}

bool KeyDown(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

// Tab, Enter and Escape belong to the form before its control sees them.
bool HandledAsDialogKey(const MSG& msg) {
  const std::optional<DialogKey> key = DialogKeyOf(msg);
  if (!key || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return false;
  TForm* form = FormFromHandle(GetAncestor(msg.hwnd, GA_ROOT));
  if (!form) return false;
  bool used = true;
  Application.Guard([&] { used = form->HandleDialogKey(*key, KeyDown(VK_SHIFT)); });
  return used;
}

}  // namespace

void TranslateAndDispatch(MSG& msg) {
  if (HandledAsDialogKey(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

TApplication::TApplication() = default;

TApplication::~TApplication() {
  DestroyForms();
  window_.reset();
}

void TApplication::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Sharp on high-DPI screens: the system then reports the real DPI and
  // does not stretch our windows. Looked up, since older systems lack it.
  using SetAwareFunction = BOOL(WINAPI*)();
  if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
    auto setAware =
        reinterpret_cast<SetAwareFunction>(GetProcAddress(user32, "SetProcessDPIAware"));
    if (setAware) setAware();
  }
  if (HDC screen = GetDC(nullptr)) {
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi_ <= 0) dpi_ = 96;
  }
  LoadRegionalSettingsFromSystem();
  window_ = std::make_unique<ApplicationWindow>(title_);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (window_) SetWindowTextA(static_cast<HWND>(window_->Handle()), title.c_str());
}

void TApplication::BeginCreateForm() {
  Initialize();
  creatingMainForm_ = mainForm_ == nullptr;
}

void TApplication::EndCreateForm(std::unique_ptr<TForm> form) {
  if (form && creatingMainForm_) mainForm_ = form.get();
  creatingMainForm_ = false;
  if (form) forms_.push_back(std::move(form));
}

int TApplication::Run() {
  Initialize();
  terminated_ = false;
  if (mainForm_) {
    mainForm_->Show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) TranslateAndDispatch(msg);
  }
  terminated_ = true;
  DestroyForms();
  return 0;
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Left for the loop that is to end.
      terminated_ = true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateAndDispatch(msg);
  }
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    std::unique_ptr<TForm> form = std::move(forms_.back());
    forms_.pop_back();
    if (form.get() == mainForm_) mainForm_ = nullptr;
    form.reset();
  }
}

void TApplication::DestroyForm(TForm* form) {
  const auto found =
      std::find_if(forms_.begin(), forms_.end(),
                   [form](const std::unique_ptr<TForm>& owned) { return owned.get() == form; });
  if (found == forms_.end()) return;
  std::unique_ptr<TForm> doomed = std::move(*found);
  forms_.erase(found);
  if (doomed.get() == mainForm_) mainForm_ = nullptr;
}

void TApplication::Release(TForm& form) {
  PostMessageA(static_cast<HWND>(Handle()), kReleaseForm, 0, reinterpret_cast<LPARAM>(&form));
}

bool TApplication::Guard(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    HandleException(std::current_exception());
    return false;
  }
}

void TApplication::HandleException(std::exception_ptr error) {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      ShowErrorBox(e.what());
    } catch (...) {
      ShowErrorBox("Unknown error");
    }
  } catch (...) {
    // Out of memory while reporting: nothing more can be said.
  }
}

void TApplication::ShowErrorBox(const std::string& message) {
  // Owned by the active window, which is active again once the box closes.
  const std::string text = message + ".";
  MessageBoxA(GetActiveWindow(), text.c_str(), title_.c_str(), MB_ICONERROR | MB_OK);
}

bool TApplication::FormActivated(TForm& form, bool fromOwnWindow) {
  const bool changed = activeForm_ != &form;
  activeForm_ = &form;
  return changed && fromOwnWindow;
}

void TApplication::FormHidden(TForm& form) {
  if (activeForm_ == &form) activeForm_ = nullptr;
}

WindowHandle TApplication::Handle() const {
  return window_ ? window_->Handle() : nullptr;
}

int TApplication::Scale(int pixelsAt96) const {
  return MulDiv(pixelsAt96, dpi_, 96);
}

void ShowErrorBox(const std::string& message) {
  Application.ShowErrorBox(message);
}

void ProcessMessages() {
  Application.ProcessMessages();
}

int ScaleToScreen(int pixelsAt96) {
  return Application.Scale(pixelsAt96);
}

}  // namespace ombrelix
