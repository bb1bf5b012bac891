// The glyph button's shared half: what pressing it does and its face.
#include "platform/ui/bitbtn.h"

#include "platform/portable/bitbtn_face.h"
#include "platform/portable/readable_text.h"
#include "platform/ui/form.h"
#include "platform/ui/translate.h"

namespace ombrelix {

TBitBtn::TBitBtn(TWinControl& parent, const TBitBtnSettings& settings)
    : TWinControl(&parent, clBtnFace, settings.Font, true, settings.TabOrder),
      caption_(settings.Kind == bkOK && settings.Caption.empty() ? Translate("OK")
                                                                 : settings.Caption),
      kind_(settings.Kind),
      margin_(settings.Margin),
      spacing_(settings.Spacing),
      hint_(settings.Hint) {
  CreateNative(settings);
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::Click() {
  if (OnClick) OnClick();
  if (kind_ != bkOK) return;
  TForm* form = ParentForm();
  if (!form) return;
  if (form->IsModal()) {
    form->SetModalResult(mrOk);
  } else if (form->Visible()) {
    form->Close();
  }
}

void TBitBtn::PaintButton(Canvas& canvas, const TRect& rect, bool pressed, bool focused,
                          bool enabled) {
  BitBtnFace face;
  face.CheckMark = kind_ == bkOK;
  face.Margin = margin_;
  face.Spacing = spacing_;
  face.IsDefault = IsDefault();
  face.Pressed = pressed;
  face.Focused = focused;
  face.Enabled = enabled;
  TFont font = Font();
  font.Color = ReadableTextColor(font.Color, clBtnFace);
  PaintBitBtnFace(canvas, rect, caption_, font, face);
}

TAccessible TBitBtn::Describe() const {
  return {AccessibleRole::PushButton, caption_};
}

}  // namespace ombrelix
