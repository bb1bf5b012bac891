// A plain push button: the system's BUTTON control. Pressed by a click, by
// Space or Enter when focused, by Enter anywhere in the form when it is the
// default button and by Escape when it is the cancel button.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/types.h"

namespace ombrelix {

struct TButtonSettings {
  TBounds Bounds;
  std::string Caption;
  std::optional<TFont> Font;  // none: the parent's font
  bool Default = false;
  bool Cancel = false;
  // Not mrNone: pressing the button ends its form's modal loop with it.
  TModalResult ModalResult = mrNone;
  int TabOrder = -1;
};

class TButton : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  TButton(TWinControl& parent, const TButtonSettings& settings);
  ~TButton() override;

  std::function<void()> OnClick;

  bool IsButton() const override { return true; }
  bool IsDefault() const override { return default_; }
  bool IsCancel() const override { return cancel_; }
  // OnClick, then the button's modal result to its form.
  void Click() override;

 private:
  void CreateNative(const TButtonSettings& settings);

  bool default_;
  bool cancel_;
  TModalResult modalResult_;
};

}  // namespace ombrelix
