// The notice window: a small dialog form of the layer's own controls, laid
// out around its text.
#include "platform/ui/notice.h"

#include <algorithm>
#include <memory>

#include "platform/portable/backend.h"
#include "platform/portable/fonts.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/translate.h"

namespace ombrelix {

namespace {

// 96 px/inch figures.
constexpr int kMargin = 12;
constexpr int kTextToButton = 14;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kMinTextWidth = 120;

struct NoticeLayout {
  TFont Font;
  TSize Text;  // 96 px/inch
  int ClientWidth = 0;
  int ClientHeight = 0;
};

// One line when it fits in half the screen's width, wrapped to that width
// otherwise.
NoticeLayout LayOut(const std::string& text) {
  NoticeLayout layout;
  layout.Font = MessageFont();
  const int maxWidth = ScreenWidth() / 2;
  TSize extent = ScreenTextExtent(text, layout.Font, 0);
  if (extent.Width > maxWidth) extent = ScreenTextExtent(text, layout.Font, maxWidth);
  const int dpi = Application.ScreenDpi();
  layout.Text = TSize{std::max(DesignPixels(extent.Width, dpi), kMinTextWidth),
                      DesignPixels(extent.Height, dpi)};
  layout.ClientWidth = std::max(layout.Text.Width, kButtonWidth) + 2 * kMargin;
  layout.ClientHeight = kMargin + layout.Text.Height + kTextToButton + kButtonHeight + kMargin;
  return layout;
}

TFormSettings NoticeSettings(const NoticeLayout& layout) {
  TFormSettings s;
  s.Caption = Application.Title();
  s.BorderStyle = bsDialog;
  s.BorderIcons = biSystemMenu;
  s.Position = poScreenCenter;
  s.ClientWidth = layout.ClientWidth;
  s.ClientHeight = layout.ClientHeight;
  s.Font = layout.Font;
  return s;
}

TLabelSettings TextSettings(const NoticeLayout& layout, const std::string& text) {
  TLabelSettings s;
  s.Bounds = {kMargin, kMargin, layout.Text.Width, layout.Text.Height};
  s.Caption = text;
  s.WordWrap = true;
  return s;
}

TButtonSettings OKSettings(const NoticeLayout& layout) {
  TButtonSettings s;
  s.Bounds = {(layout.ClientWidth - kButtonWidth) / 2, kMargin + layout.Text.Height + kTextToButton,
              kButtonWidth, kButtonHeight};
  s.Caption = Translate("OK");
  s.Default = true;
  s.Cancel = true;
  s.ModalResult = mrOk;
  return s;
}

class TNoticeForm : public TForm {
 public:
  TNoticeForm(const NoticeLayout& layout, const std::string& text)
      : TForm(NoticeSettings(layout)),
        Text(*this, TextSettings(layout, text)),
        OKButton(*this, OKSettings(layout)) {
    SetActiveControl(&OKButton);
    // Where nothing may block, it goes once it closed.
    if constexpr (!native::kHasNestedLoop) OnClose = [](TCloseAction& action) { action = caFree; };
  }

  TLabel Text;
  TButton OKButton;
};

}  // namespace

// The application owns the notice: where nothing may block, ShowModal
// returns while it is still shown.
void ShowNotice(const std::string& text) {
  auto notice = std::make_unique<TNoticeForm>(LayOut(text), text);
  TNoticeForm& shown = *notice;
  Application.KeepForm(std::move(notice));
  shown.ShowModal();
  if constexpr (native::kHasNestedLoop) Application.DestroyForm(&shown);  // closed by now
}

}  // namespace ombrelix
