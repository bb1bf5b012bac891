// The spin button: its painting, and the press and its repeat over
// SpinRepeat and the backend's timer, clock and pointer capture.
#include "platform/ui/spin_button.h"

#include "platform/portable/backend.h"
#include "platform/portable/spin_repeat.h"

namespace ombrelix {

namespace {

// One half as a small button of its own with a triangle pointing its way.
void PaintHalf(Canvas& canvas, TRect rect, bool up, bool sunken, bool enabled) {
  canvas.FillRect(rect, clBtnFace);
  if (sunken) {
    canvas.Frame3D(rect, clBtnShadow, clBtnHighlight, 1);
    canvas.Frame3D(rect, cl3DDkShadow, cl3DLight, 1);
  } else {
    canvas.Frame3D(rect, cl3DLight, cl3DDkShadow, 1);
    canvas.Frame3D(rect, clBtnHighlight, clBtnShadow, 1);
  }
  const int offset = sunken ? 1 : 0;
  // Half base width, whatever fits of 3 pixels at 96 px/inch.
  int half = canvas.Scale(3);
  if (half * 2 + 1 > rect.Width()) half = (rect.Width() - 1) / 2;
  if (half * 2 > rect.Height()) half = rect.Height() / 2;
  if (half <= 0) return;
  const int centreX = (rect.Left + rect.Right - 1) / 2 + offset;
  const int top = (rect.Top + rect.Bottom - half) / 2 + offset;
  const TColor color = enabled ? clBtnText : clGrayText;
  if (up) {
    canvas.Polygon({{centreX, top}, {centreX + half, top + half}, {centreX - half, top + half}},
                   color);
  } else {
    canvas.Polygon({{centreX - half, top}, {centreX + half, top}, {centreX, top + half}}, color);
  }
}

}  // namespace

TSpinButton::TSpinButton(TWinControl& parent, const TSpinButtonSettings& settings)
    : TWinControl(&parent, clBtnFace, std::nullopt, false, settings.TabOrder),
      accessibleName_(settings.AccessibleName),
      accessibleDescription_(settings.AccessibleDescription),
      repeat_(std::make_unique<SpinRepeat>()) {
  CreateNative(settings);
}

TSpinButton::~TSpinButton() = default;

bool TSpinButton::IsPressed() const {
  return repeat_->IsPressed();
}

std::optional<SpinHalf> TSpinButton::SunkenHalf() const {
  return repeat_->SunkenHalf();
}

TAccessible TSpinButton::Describe() const {
  std::optional<std::string> value;
  if (!accessibleValue_.empty()) value = accessibleValue_;
  return {AccessibleRole::SpinButton, accessibleName_, value,
          ActionBit(AccessibleAction::Increase) | ActionBit(AccessibleAction::Decrease),
          accessibleDescription_};
}

void TSpinButton::SetAccessibleValue(const std::string& value) {
  if (value == accessibleValue_) return;
  accessibleValue_ = value;
  AnnounceValue();
}

// As a click on the half: one step, no repeat.
void TSpinButton::DoAccessibleAction(AccessibleAction action) {
  Fire(action == AccessibleAction::Increase ? SpinHalf::Up : SpinHalf::Down);
}

std::optional<SpinHalf> TSpinButton::HalfAt(TPoint at) const {
  const TRect client = ClientRect();
  return SpinHitTest(client.Width(), client.Height(), at.X, at.Y);
}

void TSpinButton::ArmTimer() {
  const std::optional<std::uint32_t> delay = repeat_->DelayFrom(native::TickCount());
  if (delay) native::StartTimer(NativeOf(*this), *delay);
}

void TSpinButton::PointerPressed(TPoint at) {
  const std::optional<SpinHalf> half = HalfAt(at);
  if (!half) return;
  native::CapturePointer(NativeOf(*this));
  repeat_->Press(*half, native::TickCount());
  ArmTimer();
  Invalidate();
  Fire(*half);
}

void TSpinButton::PointerMoved(TPoint at) {
  if (!repeat_->IsPressed()) return;
  const std::optional<SpinHalf> sunken = repeat_->SunkenHalf();
  repeat_->PointerOver(HalfAt(at));
  if (repeat_->SunkenHalf() != sunken) Invalidate();
}

void TSpinButton::TimerFired() {
  const std::optional<SpinHalf> half = repeat_->Tick(native::TickCount());
  if (!repeat_->IsPressed()) {
    native::StopTimer(NativeOf(*this));
    return;
  }
  ArmTimer();
  if (half) Fire(*half);
}

void TSpinButton::PressEnded() {
  native::StopTimer(NativeOf(*this));
  const bool wasPressed = repeat_->IsPressed();
  repeat_->Release();
  native::ReleasePointer(NativeOf(*this));
  if (wasPressed) Invalidate();
}

void TSpinButton::EnabledChanged(bool enabled) {
  if (!enabled) PressEnded();
  Invalidate();
}

void TSpinButton::PaintClient(Canvas& canvas) {
  const TRect client = ClientRect();
  // The same split as SpinHitTest: the upper half is rows 0 .. height/2 - 1.
  const int split = client.Height() / 2;
  const std::optional<SpinHalf> sunken = SunkenHalf();
  const bool enabled = Enabled();
  PaintHalf(canvas, TRect{client.Left, client.Top, client.Right, split}, true,
            sunken == SpinHalf::Up, enabled);
  PaintHalf(canvas, TRect{client.Left, split, client.Right, client.Bottom}, false,
            sunken == SpinHalf::Down, enabled);
}

// The press's first click or a repeat.
void TSpinButton::Fire(SpinHalf half) {
  const std::function<void()>& handler = half == SpinHalf::Up ? OnUpClick : OnDownClick;
  try {
    if (handler) handler();
  } catch (...) {
    PressEnded();
    throw;
  }
}

}  // namespace ombrelix
