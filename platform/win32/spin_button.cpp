// The spin button's Win32 primitives: a window of our own class whose mouse,
// capture and timer messages go to the press rules, and the window's timer
// and mouse capture.
#include "platform/ui/spin_button.h"

#include <windowsx.h>

#include "platform/portable/backend.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;

TPoint PointOf(const WindowMessage& m) {
  return TPoint{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
}

class SpinButtonWindow : public NativeControl {
 public:
  explicit SpinButtonWindow(TSpinButton& spin) : NativeControl(spin), spin_(spin) {}
  ~SpinButtonWindow() override {
    if (Handle()) KillTimer(Handle(), kRepeatTimer);
  }

  void Create(const TSpinButtonSettings& settings) {
    WindowCreation creation;
    creation.Style = WS_VISIBLE | WS_CLIPSIBLINGS;
    creation.Rect = ScaledRect(settings.Bounds);
    CreateFor(creation);
  }

  LRESULT Dispatch(WindowMessage& m) override {
    switch (m.Id) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        spin_.PointerPressed(PointOf(m));
        return 0;
      case WM_MOUSEMOVE:
        spin_.PointerMoved(PointOf(m));
        return 0;
      case WM_LBUTTONUP:
        spin_.PressEnded();
        return 0;
      case WM_TIMER:
        if (m.WParam == kRepeatTimer) {
          spin_.TimerFired();
          return 0;
        }
        return Default(m);
      case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(m.LParam) != Handle()) spin_.PressEnded();
        return 0;
      case WM_CANCELMODE:
        spin_.PressEnded();
        return Default(m);
      case WM_ENABLE:
        spin_.EnabledChanged(m.WParam != 0);
        return Default(m);
      default:
        return NativeControl::Dispatch(m);
    }
  }

 private:
  TSpinButton& spin_;
};

}  // namespace

void TSpinButton::CreateNative(const TSpinButtonSettings& settings) {
  MakeNative<SpinButtonWindow>(*this, settings);
}

// A zero delay would be a busy timer; the system's minimum serves.
void native::StartTimer(NativeControl& native, std::uint32_t ms) {
  SetTimer(native.Handle(), kRepeatTimer, ms > 0 ? ms : USER_TIMER_MINIMUM, nullptr);
}

void native::StopTimer(NativeControl& native) {
  KillTimer(native.Handle(), kRepeatTimer);
}

std::uint32_t native::TickCount() {
  return GetTickCount();
}

void native::CapturePointer(NativeControl& native) {
  SetCapture(native.Handle());
}

void native::ReleasePointer(NativeControl& native) {
  if (GetCapture() == native.Handle()) ReleaseCapture();
}

}  // namespace ombrelix
