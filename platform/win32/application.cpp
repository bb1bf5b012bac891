// The application's Win32 primitives: DPI awareness, the message loop and
// the hidden application window, which receives the system's broadcasts
// (settings changes) and deferred form releases.
#include "platform/ui/application.h"

#include <windows.h>

#include "platform/portable/backend.h"
#include "platform/win32/window.h"

namespace ombrelix {

// Top-level and unowned, so that broadcasts reach it; never shown. Made
// when first needed (the owner of a bordered form other than the main one,
// a form's release): under Wine every top-level window costs the start-up
// a round of work with the server and the X server, and the start shows
// only the splash and the main window, which need no owner. Until it is
// made, the forms hear the broadcasts in its stead (HearsBroadcasts).
class NativeApplication : public Window {
 public:
  explicit NativeApplication(const std::string& title) : title_(title) {}

  HWND Made() {
    if (!Handle()) {
      WindowCreation creation;
      creation.Style = WS_POPUP;
      creation.ExStyle = WS_EX_TOOLWINDOW;
      creation.Text = title_;
      Create(creation);
    }
    return Handle();
  }

  void SetTitle(const std::string& title) {
    title_ = title;
    if (Handle()) SetWindowTextA(Handle(), title.c_str());
  }

  LRESULT Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_WININICHANGE:  // also WM_SETTINGCHANGE
        ReloadRegionalSettingsFromSystem();
        return 0;
      case kReleaseForm:
        Application.DestroyForm(reinterpret_cast<TForm*>(m.LParam));
        return 0;
      default:
        return Default(m);
    }
  }

 private:
  std::string title_;
};

namespace {

NativeApplication* theApplication = nullptr;

}  // namespace

void NativeApplicationDeleter::operator()(NativeApplication* native) const {
  if (native == theApplication) theApplication = nullptr;
  delete native;
}

namespace native {

NativeApplication* StartApplication(const std::string& title, int& dpi) {
  // Sharp on high-DPI screens: the system then reports the real DPI and
  // does not stretch our windows. Looked up, since older systems lack it.
  using SetAwareFunction = BOOL(WINAPI*)();
  if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
    auto setAware =
        reinterpret_cast<SetAwareFunction>(GetProcAddress(user32, "SetProcessDPIAware"));
    if (setAware) setAware();
  }
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi <= 0) dpi = 96;
  }
  theApplication = new NativeApplication(title);
  return theApplication;
}

void SetApplicationTitle(NativeApplication& application, const std::string& title) {
  application.SetTitle(title);
}

// While the application's own window is not there to hear them: the main
// form, or before there is one every form (at the start, the splash alone).
bool HearsBroadcasts(const TForm& form) {
  if (theApplication && theApplication->Handle()) return false;
  const TForm* main = Application.MainForm();
  return main ? main == &form : true;
}

void RunEventLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) TranslateAndDispatch(msg);
}

void QuitEventLoops() {
  PostQuitMessage(0);
}

bool DispatchWaitingEvents() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Left for the loop that is to end.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateAndDispatch(msg);
  }
  return true;
}

bool WaitAndDispatchEvents() {
  MSG msg;
  const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  TranslateAndDispatch(msg);
  return true;
}

void ShowErrorMessage(const std::string& caption, const std::string& text, bool topmost) {
  MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(),
              MB_ICONERROR | MB_OK | (topmost ? MB_TOPMOST : 0));
}

}  // namespace native

void TApplication::Release(TForm& form) {
  PostMessageA(static_cast<HWND>(Handle()), kReleaseForm, 0, reinterpret_cast<LPARAM>(&form));
}

WindowHandle TApplication::Handle() const {
  return native_ ? native_->Made() : nullptr;
}

}  // namespace ombrelix
