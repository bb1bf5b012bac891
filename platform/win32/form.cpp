// The form's Win32 primitives: a top-level window, its activation and focus
// messages handed to the form's rules, showing, hiding and the modal
// disabling of the program's other windows.
#include <windowsx.h>

#include <vector>

#include "platform/portable/backend.h"
#include "platform/portable/form_frame.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/win32/window.h"

namespace ombrelix {

// The modal form, the window active before it, the windows it disabled.
class NativeModal {
 public:
  HWND Modal;
  HWND Previous;
  std::vector<HWND> Disabled;
};

namespace {

DWORD FormStyle(const TFormSettings& s) {
  DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (s.BorderStyle) {
    case bsNone:
      style |= WS_POPUP;
      break;
    case bsSingle:
      style |= WS_OVERLAPPED | WS_CAPTION;
      break;
    case bsSizeable:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      style |= WS_POPUP | WS_CAPTION;
      break;
  }
  const CaptionButtons buttons = CaptionButtonsOf(s);
  if (buttons.SystemMenu) style |= WS_SYSMENU;
  if (buttons.Minimize) style |= WS_MINIMIZEBOX;
  if (buttons.Maximize) style |= WS_MAXIMIZEBOX;
  return style;
}

RECT FormRect(const TFormSettings& s, DWORD style, DWORD exStyle) {
  RECT rect{0, 0, Scaled(s.Width), Scaled(s.Height)};
  if (s.Width <= 0 || s.Height <= 0) {
    rect = RECT{0, 0, Scaled(s.ClientWidth), Scaled(s.ClientHeight)};
    if (!AdjustWindowRectEx(&rect, style, FALSE, exStyle)) ThrowLastError("AdjustWindowRectEx");
  }
  const TSize outer{rect.right - rect.left, rect.bottom - rect.top};
  const TRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const TPoint at = FormOrigin(s, outer, screen, Application.ScreenDpi());
  return RECT{at.X, at.Y, at.X + outer.Width, at.Y + outer.Height};
}

bool FromThisProcess(HWND hwnd) {
  if (!hwnd) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process == GetCurrentProcessId();
}

class FormWindow : public NativeControl {
 public:
  explicit FormWindow(TForm& form) : NativeControl(form), form_(form) {}

  void Create(const TFormSettings& settings) {
    const bool main = Application.CreatingMainForm();
    WindowCreation creation;
    creation.Style = FormStyle(settings);
    creation.ExStyle = settings.BorderStyle == bsDialog ? WS_EX_DLGMODALFRAME : 0;
    // The main form is the program's taskbar button; the others have
    // none: a form without a border (the splash) as a tool window of no
    // owner, the rest as windows of the hidden application window.
    const bool borderless = settings.BorderStyle == bsNone;
    if (main) creation.ExStyle |= WS_EX_APPWINDOW;
    if (!main && borderless) creation.ExStyle |= WS_EX_TOOLWINDOW;
    creation.Owner = main || borderless ? nullptr : static_cast<HWND>(Application.Handle());
    creation.Text = settings.Caption;
    creation.Rect = FormRect(settings, creation.Style, creation.ExStyle);
    CreateFor(creation);
  }

  LRESULT Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_ACTIVATE:
        return OnActivate(m);
      case WM_SETFOCUS:
        // Back from minimized, the system focuses the form itself.
        form_.FocusReturned();
        return 0;
      case WM_CLOSE:
        form_.Close();
        return 0;
      case WM_WININICHANGE:  // also WM_SETTINGCHANGE
        if (native::HearsBroadcasts(form_)) ReloadRegionalSettingsFromSystem();
        return Default(m);
      case WM_GETICON:
        // The window's own icon, asked as the taskbar and Alt+Tab do,
        // beside the class's. Answered here rather than set by WM_SETICON,
        // which under Wine costs each form a round of work with the X
        // server for an icon it had from its class already.
        return reinterpret_cast<LRESULT>(ProgramIconHandle(m.WParam != ICON_BIG));
      case WM_NEXTDLGCTL:
        return OnNextDialogControl(m);
      case WM_CONTEXTMENU: {
        // From the keyboard, lParam is -1.
        std::optional<TPoint> at;
        if (m.LParam != -1) at = TPoint{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        return form_.ContextMenuRequested(at) ? 0 : Default(m);
      }
      default:
        return NativeControl::Dispatch(m);
    }
  }

 private:
  LRESULT OnActivate(WindowMessage& m) {
    if (LOWORD(m.WParam) == WA_INACTIVE || HIWORD(m.WParam)) return Default(m);
    // A window of our own that is no form (a message box) is no activation
    // for OnActivate.
    form_.Activated(FromThisProcess(reinterpret_cast<HWND>(m.LParam)));
    return 0;
  }

  LRESULT OnNextDialogControl(WindowMessage& m) {
    if (LOWORD(m.LParam) != 0) {
      if (TWinControl* control = ControlFromHandle(reinterpret_cast<HWND>(m.WParam))) {
        control->SetFocus();
      }
      return 0;
    }
    form_.SelectNext(m.WParam == 0);
    return 0;
  }

  TForm& form_;
};

BOOL CALLBACK DisableOther(HWND hwnd, LPARAM data) {
  auto* modal = reinterpret_cast<NativeModal*>(data);
  if (hwnd != modal->Modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    EnableWindow(hwnd, FALSE);
    modal->Disabled.push_back(hwnd);
  }
  return TRUE;
}

}  // namespace

void TForm::CreateNative(const TFormSettings& settings) {
  MakeNative<FormWindow>(*this, settings);
}

void TForm::ShowInactive() {
  HWND hwnd = HandleOf(*this);
  if (IsWindowVisible(hwnd)) return;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool TForm::IsActive() const {
  return GetActiveWindow() == HandleOf(*this);
}

void TForm::Minimize() {
  ShowWindow(HandleOf(*this), SW_MINIMIZE);
}

void TForm::SendNextDialogControl(bool backward) {
  SendMessageA(HandleOf(*this), WM_NEXTDLGCTL, backward ? 1 : 0, 0);
}

// Never an activation: a modal form put in the band before it is shown
// was activated while hidden, so its opening found it active already and
// its first control never got the focus.
void TForm::SetTopmost(bool topmost) {
  SetWindowPos(HandleOf(*this), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool TForm::Topmost() const {
  return (GetWindowLongA(HandleOf(*this), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The band is always there.
std::string native::TopmostUnavailable() {
  return {};
}

void TForm::Repaint() {
  RedrawWindow(HandleOf(*this), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

namespace native {

void ShowActive(NativeControl& form) {
  HWND hwnd = form.Handle();
  if (IsWindowVisible(hwnd)) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    ShowWindow(hwnd, SW_SHOW);
  }
  SetForegroundWindow(hwnd);
}

void Activate(NativeControl& form) {
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
}

NativeModal* BeginModal(NativeControl& form) {
  auto* modal = new NativeModal{form.Handle(), GetActiveWindow(), {}};
  EnumThreadWindows(GetCurrentThreadId(), &DisableOther, reinterpret_cast<LPARAM>(modal));
  return modal;
}

void EndInputBlock(NativeModal& modal) {
  for (HWND window : modal.Disabled) EnableWindow(window, TRUE);
}

void EndModal(NativeModal* modal) {
  HWND previous = modal->Previous;
  delete modal;
  if (previous && IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
}

}  // namespace native

}  // namespace ombrelix
