// The panel's Win32 half: a window of our own class, so that the controls
// on it are its children and clip its drawing; bevels and caption are
// painted through PaintClient.
#include "platform/ui/panel.h"

#include "platform/portable/backend.h"
#include "platform/win32/window.h"

namespace ombrelix {

namespace {

class PanelWindow : public NativeControl {
 public:
  using NativeControl::NativeControl;

  void Create(const TPanelSettings& settings) {
    WindowCreation creation;
    creation.Style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // The caption is the window's text too, so screen readers and tests
    // read it.
    creation.Text = settings.Caption;
    creation.Rect = ScaledRect(settings.Bounds);
    CreateFor(creation);
  }
};

}  // namespace

void TPanel::CreateNative(const TPanelSettings& settings) {
  MakeNative<PanelWindow>(*this, settings);
}

}  // namespace ombrelix
