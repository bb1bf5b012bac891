// The month grid's Win32 half: a window of our own class with the system's
// sunken client edge; mouse and key messages become the grid's clicks and
// keys.
#include "platform/ui/calendar.h"

#include <windowsx.h>

#include <optional>

#include "platform/portable/month_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/portable/backend.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

std::optional<GridKey> GridKeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
      return GridKey::Left;
    case VK_RIGHT:
      return GridKey::Right;
    case VK_UP:
      return GridKey::Up;
    case VK_DOWN:
      return GridKey::Down;
    case VK_HOME:
      return GridKey::Home;
    case VK_END:
      return GridKey::End;
    case VK_PRIOR:
      return GridKey::PageUp;
    case VK_NEXT:
      return GridKey::PageDown;
    default:
      return std::nullopt;
  }
}

class CalendarWindow : public NativeControl {
 public:
  explicit CalendarWindow(TCalendar& calendar) : NativeControl(calendar), calendar_(calendar) {}

  void Create(const TCalendarSettings& settings) {
    WindowCreation creation;
    creation.Style = WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS;
    // Exactly two pixels of sunken edge on each side.
    creation.ExStyle = WS_EX_CLIENTEDGE;
    creation.Rect = ScaledRect(settings.Bounds);
    CreateFor(creation);
  }

  LRESULT Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (!calendar_.Focused()) {
          clicking_ = true;
          calendar_.SetFocus();
          clicking_ = false;
        }
        calendar_.ClickAt(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        return 0;
      case WM_KEYDOWN:
        // Alt held comes as WM_SYSKEYDOWN, which the grid leaves alone.
        if (const std::optional<GridKey> key = GridKeyOf(m.WParam)) {
          calendar_.KeyDown(GridKeyWith(*key, GetKeyState(VK_SHIFT) < 0,
                                        GetKeyState(VK_CONTROL) < 0, false));
          return 0;
        }
        return Default(m);
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
      case WM_SETFOCUS:
        calendar_.Invalidate();
        calendar_.FocusArrived(clicking_);
        return 0;
      case WM_KILLFOCUS:
        calendar_.Invalidate();
        return 0;
      default:
        return NativeControl::Dispatch(m);
    }
  }

 private:
  TCalendar& calendar_;
  bool clicking_ = false;  // the focus comes with a click on a day
};

}  // namespace

void TCalendar::CreateNative(const TCalendarSettings& settings) {
  MakeNative<CalendarWindow>(*this, settings);
}

}  // namespace ombrelix
