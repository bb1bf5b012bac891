#include "platform/win32/window.h"

#include <exception>
#include <string>

#include "core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ombrelix {

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  if (id == WM_NCCREATE) {
    auto* creation = reinterpret_cast<CREATESTRUCTA*>(lParam);
    if (auto* control = static_cast<TWinControl*>(creation->lpCreateParams)) {
      control->Native().Handle = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
  }
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO first) and after the
  // object let go of its window.
  if (!control) return DefWindowProcA(hwnd, id, wParam, lParam);

  WindowMessage message{id, wParam, lParam};
  try {
    message.Result = control->Dispatch(message);
  } catch (...) {
    // No exception may unwind through the system's code.
    Application.HandleException(std::current_exception());
  }
  if (id == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    control->Native().Handle = nullptr;
  }
  return message.Result;
}

TWinControl* ControlFromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Only windows running our procedure carry a control in their user data.
  if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProcedure)) {
    return nullptr;
  }
  return reinterpret_cast<TWinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

TForm* FormFromHandle(HWND hwnd) {
  return dynamic_cast<TForm*>(ControlFromHandle(hwnd));
}

COLORREF ToColorRef(TColor color) {
  if (color & kSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

HFONT CreateFontFor(const TFont& font) {
  LOGFONTA log{};
  log.lfHeight = -Scaled(font.Height);  // negative: the character height
  log.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = font.Italic ? TRUE : FALSE;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  log.lfQuality = DEFAULT_QUALITY;
  log.lfPitchAndFamily = DEFAULT_PITCH;
  lstrcpynA(log.lfFaceName, font.Name.c_str(), LF_FACESIZE);
  HFONT handle = CreateFontIndirectA(&log);
  if (!handle) ThrowLastError("CreateFontIndirect");
  return handle;
}

int Scaled(int pixelsAt96) {
  return Application.Scale(pixelsAt96);
}

RECT ScaledRect(const TBounds& bounds) {
  const int left = Scaled(bounds.Left);
  const int top = Scaled(bounds.Top);
  return RECT{left, top, left + Scaled(bounds.Width), top + Scaled(bounds.Height)};
}

void ThrowLastError(const char* call) {
  throw Error(std::string(call) + " failed with system error " + std::to_string(GetLastError()));
}

}  // namespace ombrelix
