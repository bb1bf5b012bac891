// The windowed control's Win32 primitives: one window per control, which
// the control's object owns, and what the rules ask of that window.
#include "platform/ui/controls.h"

#include "platform/portable/backend.h"
#include "platform/ui/form.h"
#include "platform/win32/accessible.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/window.h"

namespace ombrelix {

void NativeControlDeleter::operator()(NativeControl* native) const {
  delete native;
}

HFONT NativeControl::MakeFont() {
  if (!font_.Get()) font_.Reset(CreateFontFor(control_.Font()));
  return font_.Get();
}

void NativeControl::CreateFor(WindowCreation creation) {
  if (TWinControl* parent = control_.Parent()) creation.Parent = HandleOf(*parent);
  MakeFont();
  Create(creation);
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
}

// A child whose window and client rectangles are the same has no border,
// scroll bar or caption; a top-level window always goes the system's way.
bool NativeControl::HasFrame() const {
  HWND hwnd = Handle();
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) return true;
  RECT window{};
  RECT client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

LRESULT NativeControl::Dispatch(WindowMessage& m) {
  switch (m.Id) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (TWinControl* child = ControlFromHandle(reinterpret_cast<HWND>(m.LParam))) {
        if (NativeOf(*child).Reflect(m)) return m.Result;
      }
      return Default(m);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
      if (item->CtlType != ODT_MENU) {
        if (TWinControl* child = ControlFromHandle(item->hwndItem)) {
          if (NativeOf(*child).Reflect(m)) return m.Result;
        }
      }
      return Default(m);
    }
    case WM_SETFOCUS: {
      // Every control's focus goes through its form's focus move.
      const LRESULT result = Default(m);
      control_.FocusArrived(false);
      return result;
    }
    case WM_NCPAINT:
      // A child without a frame has nothing outside its client area to
      // draw; the system would still fetch a window context for it, which
      // under Wine asks the server for its visible region and the display.
      if (!HasFrame()) return 0;
      return Default(m);
    case WM_ERASEBKGND:
      if (OwnClass()) return 1;
      return Default(m);
    case WM_PAINT:
      if (OwnClass()) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        {
          GdiCanvas canvas(dc);
          control_.PaintClient(canvas);
        }
        EndPaint(Handle(), &paint);
        return 0;
      }
      return Default(m);
    case WM_PRINTCLIENT:
      if (OwnClass()) {
        GdiCanvas canvas(reinterpret_cast<HDC>(m.WParam));
        control_.PaintClient(canvas);
        return 0;
      }
      return Default(m);
    case WM_GETOBJECT:
      return AnswerGetObject(control_, m) ? m.Result : Default(m);
    case kAccessibleAction:
      control_.AccessibleActionRequested(static_cast<AccessibleAction>(m.WParam));
      return 0;
    default:
      return Default(m);
  }
}

WindowHandle TWinControl::Handle() const {
  return native_ ? native_->Handle() : nullptr;
}

TRect TWinControl::BoundsRect() const {
  RECT rect{};
  GetWindowRect(native_->Handle(), &rect);
  if (Parent()) MapWindowPoints(nullptr, HandleOf(*Parent()), reinterpret_cast<POINT*>(&rect), 2);
  return ToTRect(rect);
}

TRect TWinControl::ClientRect() const {
  RECT rect{};
  GetClientRect(native_->Handle(), &rect);
  return ToTRect(rect);
}

bool TWinControl::Visible() const {
  return (GetWindowLongA(native_->Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TWinControl::SetVisible(bool visible) {
  ShowWindow(native_->Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

bool TWinControl::Enabled() const {
  return IsWindowEnabled(native_->Handle()) != FALSE;
}

void TWinControl::SetEnabled(bool enabled) {
  EnableWindow(native_->Handle(), enabled ? TRUE : FALSE);
}

bool TWinControl::CanFocus() const {
  return IsWindowVisible(native_->Handle()) && IsWindowEnabled(native_->Handle());
}

bool TWinControl::Focused() const {
  return native_ && native_->Handle() && GetFocus() == native_->Handle();
}

void TWinControl::Invalidate() {
  RedrawWindow(native_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWinControl::InvalidateArea(const TRect& area) {
  const RECT rect{area.Left, area.Top, area.Right, area.Bottom};
  RedrawWindow(native_->Handle(), &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWinControl::Update() {
  RedrawWindow(native_->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

std::string TWinControl::NativeText() const {
  HWND hwnd = native_->Handle();
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd, &text[0], static_cast<int>(text.size()))));
  return text;
}

void TWinControl::SetNativeText(const std::string& text) {
  SetWindowTextA(native_->Handle(), text.c_str());
}

namespace native {

TPoint MenuAnchorOf(const NativeControl& native) {
  POINT at{0, 0};
  ClientToScreen(native.Handle(), &at);
  return TPoint{at.x, at.y};
}

void Resize(NativeControl& native, TSize size) {
  SetWindowPos(native.Handle(), nullptr, 0, 0, size.Width, size.Height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Focus(NativeControl& native) {
  ::SetFocus(native.Handle());
}

}  // namespace native

}  // namespace ombrelix
