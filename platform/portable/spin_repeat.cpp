#include "platform/portable/spin_repeat.h"

namespace ombrelix {

namespace {

// Differences of a wrapping tick count, read as signed.
bool Reached(std::uint32_t now, std::uint32_t deadline) {
  return static_cast<std::int32_t>(now - deadline) >= 0;
}

}  // namespace

std::optional<SpinHalf> SpinHitTest(int width, int height, int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  return y < height / 2 ? SpinHalf::Up : SpinHalf::Down;
}

SpinHalf SpinRepeat::Press(SpinHalf half, std::uint32_t now) {
  pressed_ = half;
  onPressedHalf_ = true;
  deadline_ = now + kFirstDelayMs;
  return half;
}

void SpinRepeat::PointerOver(std::optional<SpinHalf> half) {
  onPressedHalf_ = pressed_.has_value() && half == pressed_;
}

std::optional<SpinHalf> SpinRepeat::Tick(std::uint32_t now) {
  if (!pressed_ || !Reached(now, deadline_)) return std::nullopt;
  deadline_ += ((now - deadline_) / kRepeatMs + 1) * kRepeatMs;
  if (!onPressedHalf_) return std::nullopt;
  return pressed_;
}

void SpinRepeat::Release() {
  pressed_.reset();
  onPressedHalf_ = false;
}

std::optional<std::uint32_t> SpinRepeat::NextDeadline() const {
  if (!pressed_) return std::nullopt;
  return deadline_;
}

std::optional<std::uint32_t> SpinRepeat::DelayFrom(std::uint32_t now) const {
  if (!pressed_) return std::nullopt;
  return Reached(now, deadline_) ? 0 : deadline_ - now;
}

}  // namespace ombrelix
