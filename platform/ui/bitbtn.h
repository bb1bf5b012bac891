// A push button with a glyph beside its caption, drawn by us. The kind bkOK
// is the usual OK button: caption "OK", a green check mark, the form's
// default button, and pressing it closes the form with the OK result.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/types.h"

namespace ombrelix {

enum TBitBtnKind { bkCustom, bkOK };
// bsNew and bsAutoDetect both draw the flat modern 3-D look.
enum TButtonStyle { bsAutoDetect, bsNew };

struct TBitBtnSettings {
  TBounds Bounds;
  TBitBtnKind Kind = bkCustom;
  std::string Caption;  // bkOK: "OK" when empty
  TButtonStyle Style = bsAutoDetect;
  std::optional<TFont> Font;  // none: the parent's font
  // The glyph's distance from the left edge; -1 centres glyph and caption.
  int Margin = -1;
  // The gap between glyph and caption; -1 centres the caption in the room
  // the glyph leaves (or, with Margin -1 too, spreads the room evenly).
  int Spacing = 4;
  std::string Hint;  // shown in a tooltip while the pointer rests on it
  int TabOrder = -1;
};

class TBitBtn : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  TBitBtn(TWinControl& parent, const TBitBtnSettings& settings);
  ~TBitBtn() override;

  const std::string& Caption() const { return caption_; }
  TBitBtnKind Kind() const { return kind_; }
  int Margin() const { return margin_; }
  int Spacing() const { return spacing_; }
  const std::string& Hint() const { return hint_; }

  std::function<void()> OnClick;

  bool IsButton() const override { return true; }
  bool IsDefault() const override { return kind_ == bkOK; }
  // OnClick; then bkOK closes the form: a modal one with mrOk, a modeless
  // one is closed unless OnClick already did.
  void Click() override;

  // A push button named by its caption: not every system reads a button
  // drawn by the program as one.
  TAccessible Describe() const override;

  // The face, pressed or not, focused or not.
  void PaintButton(Canvas& canvas, const TRect& rect, bool pressed, bool focused, bool enabled);

 private:
  void CreateNative(const TBitBtnSettings& settings);

  std::string caption_;
  TBitBtnKind kind_;
  int margin_;
  int spacing_;
  std::string hint_;
};

}  // namespace ombrelix
