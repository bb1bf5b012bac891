// Forms: top-level windows that keep their own focus and tab order.
//
// A focus move runs in one place, ControlFocused: the previous control's
// exit first; if that fails (the error box has been shown) the move stops
// there, the new control has the focus and nothing is selected; otherwise
// the new control's entry, which selects an edit's text unless the focus
// came by a click or went back after a deactivation.
#include <windowsx.h>

#include <vector>

#include "core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/win32/window.h"

namespace ombrelix {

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
  // Without the system menu there are no caption buttons at all.
  if (s.BorderStyle != bsNone && (s.BorderIcons & biSystemMenu)) {
    style |= WS_SYSMENU;
    if (s.BorderStyle != bsDialog) {
      if (s.BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
      if (s.BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
    }
  }
  return style;
}

RECT FormRect(const TFormSettings& s, DWORD style, DWORD exStyle) {
  RECT rect{0, 0, Scaled(s.Width), Scaled(s.Height)};
  if (s.Width <= 0 || s.Height <= 0) {
    rect = RECT{0, 0, Scaled(s.ClientWidth), Scaled(s.ClientHeight)};
    if (!AdjustWindowRectEx(&rect, style, FALSE, exStyle)) ThrowLastError("AdjustWindowRectEx");
  }
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  int left = Scaled(s.Left);
  int top = Scaled(s.Top);
  if (s.Position == poScreenCenter) {
    left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  return RECT{left, top, left + width, top + height};
}

bool FromThisProcess(HWND hwnd) {
  if (!hwnd) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process == GetCurrentProcessId();
}

void AppendInTabOrder(const TWinControl& parent, std::vector<TWinControl*>& list) {
  for (TWinControl* child : parent.Children()) {
    list.push_back(child);
    AppendInTabOrder(*child, list);
  }
}

}  // namespace

TForm::TForm(const TFormSettings& settings)
    : TWinControl(nullptr, settings.Color, settings.Font, false, -1), position_(settings.Position) {
  const bool main = Application.CreatingMainForm();
  WindowCreation creation;
  creation.Style = FormStyle(settings);
  creation.ExStyle = settings.BorderStyle == bsDialog ? WS_EX_DLGMODALFRAME : 0;
  // The main form is the program's taskbar button; the others belong to the
  // hidden application window and have none.
  if (main) creation.ExStyle |= WS_EX_APPWINDOW;
  creation.Owner = main ? nullptr : static_cast<HWND>(Application.Handle());
  creation.Text = settings.Caption;
  creation.Rect = FormRect(settings, creation.Style, creation.ExStyle);
  CreateHandle(creation);
}

TForm::~TForm() {
  tearingDown_ = true;
  Application.FormHidden(*this);
}

std::string TForm::Caption() const {
  HWND hwnd = static_cast<HWND>(Handle());
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd, &text[0], static_cast<int>(text.size()))));
  return text;
}

void TForm::SetCaption(const std::string& caption) {
  SetWindowTextA(static_cast<HWND>(Handle()), caption.c_str());
}

void TForm::Show() {
  HWND hwnd = static_cast<HWND>(Handle());
  if (IsWindowVisible(hwnd)) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);
    return;
  }
  enterOnActivate_ = true;
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
}

void TForm::ShowInactive() {
  HWND hwnd = static_cast<HWND>(Handle());
  if (IsWindowVisible(hwnd)) return;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TForm::Hide() {
  HWND hwnd = static_cast<HWND>(Handle());
  if (!IsWindowVisible(hwnd)) return;
  const bool wasActive = GetActiveWindow() == hwnd;
  ShowWindow(hwnd, SW_HIDE);
  enterOnActivate_ = false;
  Application.FormHidden(*this);
  // The system would pass the activation to whatever window is next, maybe
  // another program's; the program's main form takes it back.
  TForm* main = Application.MainForm();
  if (wasActive && main && main != this && IsWindowVisible(static_cast<HWND>(main->Handle())) &&
      IsWindowEnabled(static_cast<HWND>(main->Handle()))) {
    SetForegroundWindow(static_cast<HWND>(main->Handle()));
    SetActiveWindow(static_cast<HWND>(main->Handle()));
  }
}

void TForm::Close() {
  if (modal_) {
    // The modal loop asks OnClose.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  TCloseAction action = caHide;
  if (OnClose) OnClose(action);
  switch (action) {
    case caNone:
      return;
    case caMinimize:
      ShowWindow(static_cast<HWND>(Handle()), SW_MINIMIZE);
      return;
    case caHide:
    case caFree:
      if (this == Application.MainForm()) {
        Application.Terminate();
        return;
      }
      Hide();
      if (action == caFree) Application.Release(*this);
      return;
  }
}

namespace {

struct ModalDisabling {
  HWND modal;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOther(HWND hwnd, LPARAM data) {
  auto* disabling = reinterpret_cast<ModalDisabling*>(data);
  if (hwnd != disabling->modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    EnableWindow(hwnd, FALSE);
    disabling->windows.push_back(hwnd);
  }
  return TRUE;
}

}  // namespace

TModalResult TForm::ShowModal() {
  HWND hwnd = static_cast<HWND>(Handle());
  if (modal_ || IsWindowVisible(hwnd)) throw Error("Cannot make a visible window modal");
  HWND previous = GetActiveWindow();
  ModalDisabling disabling{hwnd, {}};
  EnumThreadWindows(GetCurrentThreadId(), &DisableOther, reinterpret_cast<LPARAM>(&disabling));
  modal_ = true;
  modalResult_ = mrNone;
  Show();
  for (;;) {
    if (modalResult_ != mrNone) {
      TCloseAction action = caHide;
      if (OnClose) Application.Guard([&] { OnClose(action); });
      if (action != caNone) break;
      modalResult_ = mrNone;
    }
    if (!IsWindowVisible(hwnd)) {
      modalResult_ = mrCancel;
      break;
    }
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      // The program is ending: the outer loop gets the quit message too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    }
    TranslateAndDispatch(msg);
  }
  // Enabled again before the modal form goes, so that the activation
  // returns to the window that had it.
  for (HWND window : disabling.windows) EnableWindow(window, TRUE);
  modal_ = false;
  Hide();
  if (previous && IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
  return modalResult_;
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control && GetActiveWindow() == static_cast<HWND>(Handle())) {
    control->SetFocus();
    return;
  }
  focused_ = control;
}

std::vector<TWinControl*> TForm::TabOrderList() {
  std::vector<TWinControl*> list;
  AppendInTabOrder(*this, list);
  return list;
}

void TForm::SelectNext(bool forward) {
  const std::vector<TWinControl*> list = TabOrderList();
  const int count = static_cast<int>(list.size());
  if (count == 0) return;
  int start = forward ? -1 : count;
  for (int i = 0; i < count; ++i) {
    if (list[static_cast<size_t>(i)] == focused_) start = i;
  }
  for (int step = 1; step <= count; ++step) {
    const int index = ((start + (forward ? step : -step)) % count + count) % count;
    TWinControl* candidate = list[static_cast<size_t>(index)];
    if (candidate->TabStop() && candidate->CanFocus()) {
      candidate->SetFocus();
      return;
    }
  }
}

void TForm::SendNextDialogControl(bool backward) {
  SendMessageA(static_cast<HWND>(Handle()), WM_NEXTDLGCTL, backward ? 1 : 0, 0);
}

TWinControl* TForm::FindButton(bool defaultButton) {
  for (TWinControl* control : TabOrderList()) {
    if (!control->IsButton() || !control->CanFocus()) continue;
    if (defaultButton ? control->IsDefault() : control->IsCancel()) return control;
  }
  return nullptr;
}

bool TForm::HandleDialogKey(DialogKey key, bool shift) {
  if (focused_ && focused_->Focused() && focused_->WantsKey(key)) return false;
  switch (key) {
    case DialogKey::Tab:
      SelectNext(!shift);
      return true;
    case DialogKey::Enter: {
      TWinControl* button = focused_ && focused_->IsButton() ? focused_ : FindButton(true);
      if (!button) return false;
      button->Click();
      return true;
    }
    case DialogKey::Escape: {
      TWinControl* button = FindButton(false);
      if (!button) return false;
      button->Click();
      return true;
    }
  }
  return false;
}

void TForm::SetTopmost(bool topmost) {
  SetWindowPos(static_cast<HWND>(Handle()), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

bool TForm::Topmost() const {
  return (GetWindowLongA(static_cast<HWND>(Handle()), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void TForm::Repaint() {
  RedrawWindow(static_cast<HWND>(Handle()), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TForm::ControlFocused(TWinControl& control, bool byClick) {
  if (tearingDown_ || &control == focused_) return;
  TWinControl* previous = focused_;
  focused_ = &control;
  if (previous && !Application.Guard([previous] { previous->DoExit(); })) return;
  const bool keyboardEntry = !byClick && !restoringFocus_;
  Application.Guard([&control, keyboardEntry] { control.DoEnter(keyboardEntry); });
}

void TForm::ControlDestroyed(TWinControl& control) {
  // Controls go only with their form.
  tearingDown_ = true;
  if (focused_ == &control) focused_ = nullptr;
}

void TForm::EnterOnShow() {
  enterOnActivate_ = false;
  TWinControl* target = focused_ && focused_->CanFocus() ? focused_ : nullptr;
  if (!target) {
    for (TWinControl* control : TabOrderList()) {
      if (control->TabStop() && control->CanFocus()) {
        target = control;
        break;
      }
    }
  }
  if (!target) {
    ::SetFocus(static_cast<HWND>(Handle()));
    return;
  }
  // The window opening is an entry of its own, even into the control that
  // had the focus when the form was last shown.
  focused_ = nullptr;
  if (target->Focused()) {
    ControlFocused(*target, false);
  } else {
    target->SetFocus();
  }
}

std::intptr_t TForm::OnActivateMessage(WindowMessage& m) {
  if (LOWORD(m.WParam) == WA_INACTIVE || HIWORD(m.WParam)) return Default(m);
  const bool opening = enterOnActivate_;
  // Coming back from another program is no activation for OnActivate; a
  // window of our own that is no form (a message box) is none either.
  const bool due =
      Application.FormActivated(*this, FromThisProcess(reinterpret_cast<HWND>(m.LParam)));
  if (opening) {
    EnterOnShow();
  } else if (focused_ && focused_->CanFocus()) {
    restoringFocus_ = true;
    focused_->SetFocus();
    restoringFocus_ = false;
  } else {
    ::SetFocus(static_cast<HWND>(Handle()));
  }
  if ((opening || due) && OnActivate) OnActivate();
  return 0;
}

std::intptr_t TForm::OnNextDialogControl(WindowMessage& m) {
  if (LOWORD(m.LParam) != 0) {
    if (TWinControl* control = ControlFromHandle(reinterpret_cast<HWND>(m.WParam))) {
      control->SetFocus();
    }
    return 0;
  }
  SelectNext(m.WParam == 0);
  return 0;
}

std::intptr_t TForm::OnContextMenu(WindowMessage& m) {
  if (!PopupMenu) return Default(m);
  POINT at{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  if (m.LParam == -1) {
    // From the keyboard: at the focused control, or the form's corner.
    at = POINT{0, 0};
    HWND anchor = focused_ && focused_->Focused() ? static_cast<HWND>(focused_->Handle())
                                                  : static_cast<HWND>(Handle());
    ClientToScreen(anchor, &at);
  }
  PopupMenu->Popup(at.x, at.y);
  return 0;
}

std::intptr_t TForm::Dispatch(WindowMessage& m) {
  switch (m.Id) {
    case WM_ACTIVATE:
      return OnActivateMessage(m);
    case WM_SETFOCUS:
      // Back from minimized, the system focuses the form itself.
      if (focused_ && focused_->CanFocus() && !tearingDown_) {
        restoringFocus_ = true;
        focused_->SetFocus();
        restoringFocus_ = false;
      }
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_NEXTDLGCTL:
      return OnNextDialogControl(m);
    case WM_CONTEXTMENU:
      return OnContextMenu(m);
    default:
      return TWinControl::Dispatch(m);
  }
}

}  // namespace ombrelix
