// The label: the page's own text over its window's canvas, the label of
// the field made just after it.
#include "platform/portable/backend.h"
#include "platform/portable/scale.h"
#include "platform/ui/controls.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"
#include "platform/web/web_canvas.h"

namespace ombrelix {

void NativeControl::Create(const TLabelSettings& s) {
  const TFont font = s.Font ? *s.Font : Control.Parent()->Font();
  TRect rect = ScaleBounds(s.Bounds, 96);
  if (s.AutoSize) {
    const TSize size = PageTextExtent(s.Caption, font, s.WordWrap ? s.Bounds.Width : 0);
    rect.Right = rect.Left + (s.WordWrap ? s.Bounds.Width : size.Width);
    rect.Bottom = rect.Top + size.Height;
  }
  Make(page::Kind::Label, s.Caption, rect, 0, 0);
  Style(font, s.Alignment, -1, false);
  ombrelix_dom_label_layout(Id, s.WordWrap, s.Transparent, Control.Color());
  ThePage().labelBefore = this;
}

void TLabel::CreateNative(const TLabelSettings& s) { MakeNative<NativeControl>(*this, s); }

}  // namespace ombrelix
