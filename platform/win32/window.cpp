#include "platform/win32/window.h"

#include <exception>
#include <string>

#include "core/error.h"
#include "platform/portable/backend.h"
#include "platform/portable/colors.h"
#include "platform/portable/fonts.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ombrelix {

namespace {

constexpr char kWindowClass[] = "OmbrelixWindow";

// The executable's first icon group, the program's icon.
BOOL CALLBACK TakeFirstIcon(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
  auto* result = reinterpret_cast<LPCSTR*>(found);
  *result = IS_INTRESOURCE(name) ? name : nullptr;
  return FALSE;
}

void RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = &WindowProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // The caption, the taskbar and Alt+Tab show the program's icon, not the
  // system's default.
  windowClass.hIcon = ProgramIconHandle(false);
  windowClass.hIconSm = ProgramIconHandle(true);
  // No background brush: PaintClient covers the whole client area.
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExA(&windowClass)) ThrowLastError("RegisterClassEx");
  registered = true;
}

// Only windows running our procedure carry an object in their user data.
Window* WindowFromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProcedure)) {
    return nullptr;
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

std::optional<DialogKey> DialogKeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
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

bool KeyIsDown(int key) {
  // The high bit means the key is down; the low bit is the toggle state. GetKeyState matches the
  // message being processed, not the keyboard at this instant.
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  if (id == WM_NCCREATE) {
    auto* creation = reinterpret_cast<CREATESTRUCTA*>(lParam);
    if (auto* window = static_cast<Window*>(creation->lpCreateParams)) {
      // Stored before the first Dispatch, because Default passes hwnd_ to the system even for
      // WM_NCCREATE itself.
      window->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO first) and after the
  // object let go of its window.
  if (!window) return DefWindowProcA(hwnd, id, wParam, lParam);

  WindowMessage message{id, wParam, lParam};
  try {
    message.Result = window->Dispatch(message);
  } catch (...) {
    // No exception may unwind through the system's code.
    Application.HandleException(std::current_exception());
  }
  // WM_NCDESTROY is the last message a window gets, so the link is cut only after it was
  // dispatched. With hwnd_ null, the destructor then returns at once instead of destroying a dead
  // handle.
  if (id == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    window->hwnd_ = nullptr;
  }
  return message.Result;
}

Window::~Window() {
  HWND hwnd = hwnd_;
  if (!hwnd) return;
  // A subclassed control gets its own procedure back first, so that it still handles its
  // destruction messages and can free what it holds.
  if (systemProc_) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  DestroyWindow(hwnd);
}

void Window::Create(const WindowCreation& creation) {
  // CreateWindowEx takes parent and owner in one argument; WS_CHILD decides which is meant. Parent
  // wins when both are set.
  HWND parent = creation.Parent ? creation.Parent : creation.Owner;
  const DWORD style = creation.Style | (creation.Parent ? WS_CHILD : 0);
  const RECT& r = creation.Rect;
  // A child's id tells its notifications apart; any unique value serves.
  static UINT_PTR nextChildId = 100;
  HMENU menu = creation.Parent ? reinterpret_cast<HMENU>(nextChildId++) : nullptr;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND hwnd;
  if (!creation.ClassName) {
    RegisterWindowClass();
    hwnd = CreateWindowExA(creation.ExStyle, kWindowClass, creation.Text.c_str(), style, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, parent, menu, instance, this);
  } else {
    hwnd =
        CreateWindowExA(creation.ExStyle, creation.ClassName, creation.Text.c_str(), style, r.left,
                        r.top, r.right - r.left, r.bottom - r.top, parent, menu, instance, nullptr);
    if (hwnd) {
      hwnd_ = hwnd;
      // The object must be in place before the procedure is swapped: WindowProcedure sends
      // messages without an object to DefWindowProcA, which would bypass the control's own
      // behavior.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
      systemProc_ = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
    }
  }
  if (!hwnd) ThrowLastError("CreateWindowEx");
}

LRESULT Window::Default(WindowMessage& m) {
  // What SetWindowLongPtrA returned may be a special handle rather than a plain function address,
  // so it has to go through CallWindowProcA.
  if (systemProc_) return CallWindowProcA(systemProc_, hwnd_, m.Id, m.WParam, m.LParam);
  return DefWindowProcA(hwnd_, m.Id, m.WParam, m.LParam);
}

TWinControl* ControlFromHandle(HWND hwnd) {
  Window* window = WindowFromHandle(hwnd);
  return window ? window->Control() : nullptr;
}

TForm* FormFromHandle(HWND hwnd) {
  const TWinControl* control = ControlFromHandle(hwnd);
  return control ? control->AsForm() : nullptr;
}

HWND HandleOf(const TWinControl& control) {
  return static_cast<HWND>(control.Handle());
}

COLORREF ToColorRef(TColor color) {
  // System colors are looked up on each call, so the result follows the user's current color
  // scheme.
  if (const std::optional<int> index = SystemColorIndex(color)) return GetSysColor(*index);
  const Rgb rgb = RgbOf(color);
  return RGB(rgb.Red, rgb.Green, rgb.Blue);
}

Rgb native::SystemColorRgb(int index) {
  const COLORREF shown = GetSysColor(index);
  return Rgb{GetRValue(shown), GetGValue(shown), GetBValue(shown)};
}

LPCSTR ProgramIconName() {
  LPCSTR name = nullptr;
  EnumResourceNamesA(GetModuleHandleA(nullptr), reinterpret_cast<LPCSTR>(RT_GROUP_ICON),
                     &TakeFirstIcon, reinterpret_cast<LONG_PTR>(&name));
  return name ? name : MAKEINTRESOURCEA(1);
}

// Loaded once for every window and kept for the program's life (a shared
// icon would come back at the size it was first loaded at).
HICON ProgramIconHandle(bool smallSize) {
  const auto load = [](int metric) {
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), ProgramIconName(), IMAGE_ICON,
                                         size, size, LR_DEFAULTCOLOR));
  };
  static const HICON large = load(SM_CXICON);
  static const HICON little = load(SM_CXSMICON);
  return smallSize ? little : large;
}

namespace {

// The system's bitmap faces come in the sizes of 96 px/inch alone: scaled,
// "System" kept its 96 px/inch height and "MS Sans Serif" lost its bold.
// Away from 96 px/inch they are asked as their scalable twin ("System" is
// bold by nature).
struct Face {
  const char* Name;
  bool Bold;
};

Face ScalableFace(const std::string& name, bool bold, int dpi) {
  if (dpi != 96) {
    if (lstrcmpiA(name.c_str(), "System") == 0) return {"Microsoft Sans Serif", true};
    if (lstrcmpiA(name.c_str(), "MS Sans Serif") == 0) return {"Microsoft Sans Serif", bold};
  }
  return {name.c_str(), bold};
}

}  // namespace

HFONT CreateFontFor(const TFont& font) {
  const int dpi = Application.ScreenDpi();
  const FontRequest request = RequestFor(font, dpi);
  const Face face = ScalableFace(font.Name, font.Bold, dpi);
  LOGFONTA log{};
  log.lfHeight = -request.CharacterHeight;  // negative: the character height
  log.lfWeight = face.Bold ? kBoldWeight : request.Weight;
  log.lfItalic = request.Italic ? TRUE : FALSE;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  log.lfQuality = DEFAULT_QUALITY;
  log.lfPitchAndFamily = DEFAULT_PITCH;
  lstrcpynA(log.lfFaceName, face.Name, LF_FACESIZE);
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
  // Width and height are scaled on their own, not as the difference of scaled edges, so controls
  // of equal width stay equal wherever they stand.
  return RECT{left, top, left + Scaled(bounds.Width), top + Scaled(bounds.Height)};
}

TRect ToTRect(const RECT& rect) {
  return TRect{rect.left, rect.top, rect.right, rect.bottom};
}

bool HandledAsDialogKey(HWND target, WPARAM virtualKey) {
  const std::optional<DialogKey> key = DialogKeyOf(virtualKey);
  if (!key) return false;
  // The focus may sit in a deeply nested child, so the form is sought at the top-level window. If
  // that is no form, the key takes its normal way.
  TForm* form = FormFromHandle(GetAncestor(target, GA_ROOT));
  return form && form->DialogKeyPressed(*key, KeyIsDown(VK_SHIFT),
                                        KeyIsDown(VK_CONTROL) || KeyIsDown(VK_MENU));
}

// Tab, Enter and Escape belong to the form before its control sees them.
void TranslateAndDispatch(MSG& msg) {
  // Returning before TranslateMessage also means that no WM_CHAR follows for a key the form used.
  if (msg.message == WM_KEYDOWN && HandledAsDialogKey(msg.hwnd, msg.wParam)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void ThrowLastError(const char* call) {
  throw Error(std::string(call) + " failed with system error " + std::to_string(GetLastError()));
}

}  // namespace ombrelix
