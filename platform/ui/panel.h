// A framed area with an optional centred caption; other controls may lie on
// it. Not a tab stop, but it keeps its place in the tab order so that the
// controls on it are reached in turn.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/types.h"

namespace ombrelix {

enum TPanelBevel { bvNone, bvLowered, bvRaised };

struct TPanelSettings {
  TBounds Bounds;
  std::string Caption;
  // The outer bevel lies on the panel's edge, the inner one just inside it.
  TPanelBevel BevelInner = bvNone;
  TPanelBevel BevelOuter = bvRaised;
  int BevelWidth = 1;
  TAlignment Alignment = taCenter;  // the caption is always centred vertically
  TColor Color = clBtnFace;
  std::optional<TFont> Font;  // none: the parent's font
  int TabOrder = -1;
};

class TPanel : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  TPanel(TWinControl& parent, const TPanelSettings& settings);
  ~TPanel() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  void PaintClient(Canvas& canvas) override;
  // A panel that holds other controls is a pane, their frame, which screen
  // readers read through; one that holds none is read as its caption.
  TAccessible Describe() const override;

 private:
  void CreateNative(const TPanelSettings& settings);

  std::string caption_;
  TPanelBevel bevelInner_;
  TPanelBevel bevelOuter_;
  int bevelWidth_;
  TAlignment alignment_;
};

}  // namespace ombrelix
