// The panel: drawn by the program, heard as its Describe says.
#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/panel.h"
#include "platform/web/page.h"

namespace ombrelix {

void NativeControl::Create(const TPanelSettings& s) {
  Make(page::Kind::Panel, s.Caption, ScaleBounds(s.Bounds, 96), s.Color,
       page::Extra::Painted);
  Tell();
  ThePage().labelBefore = nullptr;
}

void TPanel::CreateNative(const TPanelSettings& s) { MakeNative<NativeControl>(*this, s); }

}  // namespace ombrelix
