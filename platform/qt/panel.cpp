// The panel's Qt half: a widget of ours, so that the controls on it are its
// children and clip its drawing; screen readers read its caption as its
// name.
#include "platform/ui/panel.h"

#include "platform/portable/backend.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/window.h"

namespace ombrelix {

namespace {

class PanelNative : public NativeControl {
 public:
  using NativeControl::NativeControl;

  void Create(const TPanelSettings& settings) {
    auto* widget = new ControlWidget<QWidget>(*this);
    widget->setAccessibleName(ToQString(settings.Caption));
    PaintByUs();
    Adopt(widget, RectOf(settings.Bounds));
  }
};

}  // namespace

void TPanel::CreateNative(const TPanelSettings& settings) {
  MakeNative<PanelNative>(*this, settings);
}

}  // namespace ombrelix
