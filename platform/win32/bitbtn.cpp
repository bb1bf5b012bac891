// The glyph button's Win32 half: the system's BUTTON control in owner-draw
// style, so that it keeps the system's press, focus and Space handling while
// the face is drawn by PaintButton (reflected WM_DRAWITEM). The hint is a
// tooltip fed with the button's mouse messages; the tooltip does not
// subclass the button, since our window procedure must stay the button's.
#include "platform/ui/bitbtn.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "platform/portable/backend.h"
#include "platform/win32/hint_window.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

// The common controls' library is loaded when the first hint is needed, not
// at every start-up; loading it registers the tooltip's window class.
void LoadTooltipClass() {
  static const bool loaded = [] {
    HMODULE library = LoadLibraryA("comctl32.dll");
    if (!library) ThrowLastError("LoadLibrary(comctl32.dll)");
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // Through the untyped function pointer that any entry may be cast from.
    auto init = reinterpret_cast<InitFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "InitCommonControlsEx")));
    if (!init) ThrowLastError("GetProcAddress(InitCommonControlsEx)");
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    init(&classes);
    return true;
  }();
  (void)loaded;
}

struct Tooltip {
  HWND Window = nullptr;
  std::string Text;  // the tool keeps a pointer to it
  ~Tooltip() {
    if (Window) DestroyWindow(Window);
  }
};

class BitBtnWindow : public NativeControl {
 public:
  explicit BitBtnWindow(TBitBtn& button) : NativeControl(button), button_(button) {}

  void Create(const TBitBtnSettings& settings) {
    WindowCreation creation;
    creation.ClassName = "BUTTON";
    creation.Style = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    creation.Text = button_.Caption();
    creation.Rect = ScaledRect(settings.Bounds);
    CreateFor(creation);
  }

  // Made on the first question or the first mouse message: most runs never
  // show a hint, and the tooltip's library is then never loaded. Tried
  // once: a tooltip that cannot be made is reported once, and the button
  // goes on without its hint.
  HWND HintWindow() {
    if (button_.Hint().empty() || !Handle()) return nullptr;
    if (!tooltip_) {
      tooltip_ = std::make_unique<Tooltip>();
      tooltip_->Text = button_.Hint();
      MakeTooltip(*tooltip_);
    }
    return tooltip_->Window;
  }

  LRESULT Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        if (HWND tip = HintWindow()) {
          const DWORD at = GetMessagePos();
          MSG relayed{Handle(),
                      m.Id,
                      m.WParam,
                      m.LParam,
                      static_cast<DWORD>(GetMessageTime()),
                      POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}};
          SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
        }
        return NativeControl::Dispatch(m);
      case WM_LBUTTONDBLCLK:
        // A quick second click is another press, not a double-click notice.
        m.Id = WM_LBUTTONDOWN;
        return NativeControl::Dispatch(m);
      default:
        return NativeControl::Dispatch(m);
    }
  }

  bool Reflect(WindowMessage& m) override {
    switch (m.Id) {
      case WM_COMMAND: {
        if (HIWORD(m.WParam) != BN_CLICKED) return false;
        button_.Clicked();
        m.Result = 0;
        return true;
      }
      case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
        GdiCanvas canvas(item->hDC);
        button_.PaintButton(canvas, ToTRect(item->rcItem), (item->itemState & ODS_SELECTED) != 0,
                            (item->itemState & ODS_FOCUS) != 0,
                            (item->itemState & ODS_DISABLED) == 0);
        m.Result = TRUE;
        return true;
      }
      default:
        return false;
    }
  }

 private:
  void MakeTooltip(Tooltip& tooltip) const {
    LoadTooltipClass();
    HWND button = Handle();
    HWND root = GetAncestor(button, GA_ROOT);
    tooltip.Window = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                     WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    if (!tooltip.Window) ThrowLastError("CreateWindowEx");
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = root;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = &tooltip.Text[0];
    if (!SendMessageA(tooltip.Window, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool))) {
      DestroyWindow(tooltip.Window);
      tooltip.Window = nullptr;
      ThrowLastError("TTM_ADDTOOL");
    }
  }

  TBitBtn& button_;
  std::unique_ptr<Tooltip> tooltip_;  // made when first needed
};

}  // namespace

void TBitBtn::CreateNative(const TBitBtnSettings& settings) {
  MakeNative<BitBtnWindow>(*this, settings);
}

HWND HintWindowOf(const TBitBtn& button) {
  return static_cast<BitBtnWindow&>(NativeOf(button)).HintWindow();
}

}  // namespace ombrelix
