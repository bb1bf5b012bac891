// Two stacked arrow buttons: the upper half steps up, the lower half down.
// A press clicks at once and repeats while held (first after 400 ms, then
// every 100 ms while the pointer stays on the pressed half). Never a tab
// stop and never focused, so the focus stays where the user had it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/types.h"

namespace ombrelix {

// Up or Down (platform/portable/spin_repeat.h).
enum class SpinHalf;
class SpinRepeat;

struct TSpinButtonSettings {
  TBounds Bounds;
  int TabOrder = -1;
  std::string AccessibleName;  // what screen readers call it: what it changes
  std::string AccessibleDescription;  // and what else they tell: its keys
};

class TSpinButton : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  TSpinButton(TWinControl& parent, const TSpinButtonSettings& settings);
  ~TSpinButton() override;

  // A failure ends the press (capture and repeat) before it goes on to the
  // error box, so the repeat cannot pile error boxes on each other.
  std::function<void()> OnUpClick;
  std::function<void()> OnDownClick;

  const std::string& AccessibleName() const { return accessibleName_; }
  // What it steps as screen readers say it ("June"); screen readers
  // watching it hear of a change (AnnounceValue).
  const std::string& AccessibleValue() const { return accessibleValue_; }
  void SetAccessibleValue(const std::string& value);

  bool IsPressed() const;
  // The half drawn pressed now: the pressed half while the pointer is on it.
  std::optional<SpinHalf> SunkenHalf() const;

  void PaintClient(Canvas& canvas) override;
  // A spin button named by what it changes, its value as set, described
  // by its settings; Increase and Decrease click its upper and lower half.
  TAccessible Describe() const override;
  void DoAccessibleAction(AccessibleAction action) override;

  // The backend reports the pointer's left button pressed (a quick second
  // press is a press like the first), the pointer moved while pressed, the
  // press's end (released, or the pointer taken by a menu, a box or another
  // window), the control enabled or disabled, and the control's timer: a
  // press clicks at once, captures the pointer and repeats over the timer
  // (spin_repeat.h).
  void PointerPressed(TPoint at);
  void PointerMoved(TPoint at);
  void PressEnded();
  void EnabledChanged(bool enabled);
  void TimerFired();

 private:
  void CreateNative(const TSpinButtonSettings& settings);
  std::optional<SpinHalf> HalfAt(TPoint at) const;
  void ArmTimer();
  // A failure ends the press before it goes on.
  void Fire(SpinHalf half);
  // Screen readers watching it hear that its value changed.
  void AnnounceValue();

  std::string accessibleName_;
  std::string accessibleDescription_;
  std::string accessibleValue_;
  std::unique_ptr<SpinRepeat> repeat_;
};

}  // namespace ombrelix
