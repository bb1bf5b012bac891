// The Win32 side of the window layer's base classes: what a control's
// implementation needs beyond the public headers.
#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"

namespace ombrelix {

// The program's private messages.
enum PrivateMessage : UINT {
  // Application window: destroy the form in lParam (a TForm*), caFree.
  kReleaseForm = WM_APP + 1,
  // Form: the remembered focus goes back once activation is done.
  kRestoreFocus = WM_APP + 2,
};

struct WindowMessage {
  UINT Id;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result = 0;
};

// A window of the program's own class (ClassName null), or a system control
// that is then subclassed.
struct WindowCreation {
  const char* ClassName = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  std::string Text;
  RECT Rect{};           // screen pixels: on the parent, or on the screen
  HWND Owner = nullptr;  // top-level windows only
};

// One owner for one GDI object.
template <class Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() { Reset(); }
  void Reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }
  Handle Get() const { return handle_; }

 private:
  Handle handle_ = nullptr;
};

struct NativeWindow {
  HWND Handle = nullptr;
  WNDPROC SystemProc = nullptr;  // the subclassed control's own procedure
  GdiObject<HFONT> Font;
  GdiObject<HBRUSH> Background;
};

// The one window procedure of every window and subclassed control.
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The control bound to a window of ours; null for any other window.
TWinControl* ControlFromHandle(HWND hwnd);
TForm* FormFromHandle(HWND hwnd);

COLORREF ToColorRef(TColor color);
// A font at the screen's DPI; throws ombrelix::Error when it cannot be made.
HFONT CreateFontFor(const TFont& font);
// 96 px/inch → screen pixels.
int Scaled(int pixelsAt96);
RECT ScaledRect(const TBounds& bounds);
// One message of a loop: the form's dialog keys first, then the usual
// translation and dispatch.
void TranslateAndDispatch(MSG& msg);
// Throws ombrelix::Error naming the call and the system's error code.
[[noreturn]] void ThrowLastError(const char* call);

}  // namespace ombrelix
