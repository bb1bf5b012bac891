// The Win32 backend's own side of the window layer: the object behind each
// control, which owns its window, and the one window procedure that routes
// every message to such an object.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/ui/controls.h"

namespace ombrelix {

// The program's private messages.
enum PrivateMessage : UINT {
  // Application window: destroy the form in lParam (a TForm*), caFree.
  kReleaseForm = WM_APP + 1,
  // A control: a screen reader's request for the action in wParam (an
  // AccessibleAction), run once its call was answered.
  kAccessibleAction = WM_APP + 2,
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
  RECT Rect{};            // screen pixels: on the parent, or on the screen
  HWND Parent = nullptr;  // child windows
  HWND Owner = nullptr;   // top-level windows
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

// One window and the object its messages go to: bound at WM_NCCREATE (a
// system control: right after its creation), let go before the window is
// destroyed, so that what the destruction sends meets the system's handling
// instead of a half-destroyed object.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return hwnd_; }
  // The control the window stands for; null for the application's window.
  virtual TWinControl* Control() { return nullptr; }

  void Create(const WindowCreation& creation);

  // The window procedure's entry.
  virtual LRESULT Dispatch(WindowMessage& message) { return Default(message); }
  // The part of a notification that the parent reflects back to the child
  // that sent it (true: handled, the result is in the message), so that each
  // control is complete in its own file.
  virtual bool Reflect(WindowMessage&) { return false; }

 protected:
  // The system's own handling: the subclassed control's procedure, or the
  // default window procedure.
  LRESULT Default(WindowMessage& message);
  bool OwnClass() const { return systemProc_ == nullptr; }

 private:
  friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);

  HWND hwnd_ = nullptr;
  WNDPROC systemProc_ = nullptr;  // the subclassed control's own procedure
};

// The backend's object behind one windowed control.
class NativeControl : public Window {
 public:
  explicit NativeControl(TWinControl& control) : control_(control) {}

  TWinControl* Control() override { return &control_; }
  TWinControl& Owner() const { return control_; }
  HFONT Font() const { return font_.Get(); }

  // The control's font, made before its window when the window's size
  // depends on it.
  HFONT MakeFont();
  // The control's window: a child of its parent control's window, or a
  // top-level one; in the control's font.
  void CreateFor(WindowCreation creation);

  // Anything to draw outside the client area.
  bool HasFrame() const;

  // Reflects the children's notifications, reports the focus to the form,
  // paints windows of the program's class through PaintClient.
  LRESULT Dispatch(WindowMessage& message) override;

 private:
  TWinControl& control_;
  GdiObject<HFONT> font_;
};

// Whether the form is to reload the regional settings on a settings
// broadcast (the application's own window does, once it is made).
namespace native {
bool HearsBroadcasts(const TForm& form);
}

// The one window procedure of every window and subclassed control.
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The control bound to a window of ours; null for any other window.
TWinControl* ControlFromHandle(HWND hwnd);
TForm* FormFromHandle(HWND hwnd);
HWND HandleOf(const TWinControl& control);

COLORREF ToColorRef(TColor color);
// A font at the screen's DPI; throws ombrelix::Error when it cannot be made.
HFONT CreateFontFor(const TFont& font);
// The program's icon: the name of its group in the executable, and the
// group's image at the system's small or large icon size.
LPCSTR ProgramIconName();
HICON ProgramIconHandle(bool smallSize);
// 96 px/inch → screen pixels.
int Scaled(int pixelsAt96);
RECT ScaledRect(const TBounds& bounds);
TRect ToTRect(const RECT& rect);
// A key press the form takes as a dialog key (Tab, Enter, Escape without
// Ctrl or Alt) goes to the form's HandleDialogKey; true: the form used it.
bool HandledAsDialogKey(HWND target, WPARAM virtualKey);
// One message of a loop: the form's dialog keys first, then the usual
// translation and dispatch.
void TranslateAndDispatch(MSG& msg);
// Throws ombrelix::Error naming the call and the system's error code.
[[noreturn]] void ThrowLastError(const char* call);

}  // namespace ombrelix
