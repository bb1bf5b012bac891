#include "platform/portable/spin_repeat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ombrelix {
namespace {

TEST(SpinRepeat, HitTestHalves) {
  // The calendar window's spin buttons are 20 x 39.
  EXPECT_EQ(SpinHitTest(20, 39, 0, 0), SpinHalf::Up);
  EXPECT_EQ(SpinHitTest(20, 39, 19, 18), SpinHalf::Up);
  EXPECT_EQ(SpinHitTest(20, 39, 10, 19), SpinHalf::Down);
  EXPECT_EQ(SpinHitTest(20, 39, 19, 38), SpinHalf::Down);
  EXPECT_EQ(SpinHitTest(20, 40, 5, 19), SpinHalf::Up);
  EXPECT_EQ(SpinHitTest(20, 40, 5, 20), SpinHalf::Down);
  EXPECT_EQ(SpinHitTest(20, 39, 20, 5), std::nullopt);
  EXPECT_EQ(SpinHitTest(20, 39, 5, 39), std::nullopt);
  EXPECT_EQ(SpinHitTest(20, 39, -1, 5), std::nullopt);
}

// Drives the state machine as a timer would: a tick at each deadline up to
// `until`, recording the times that clicked.
std::vector<std::uint32_t> RunUntil(SpinRepeat& spin, std::uint32_t until) {
  std::vector<std::uint32_t> clicks;
  while (spin.NextDeadline() && static_cast<std::int32_t>(until - *spin.NextDeadline()) >= 0) {
    const std::uint32_t now = *spin.NextDeadline();
    if (spin.Tick(now)) clicks.push_back(now);
  }
  return clicks;
}

using Times = std::vector<std::uint32_t>;

TEST(SpinRepeat, PressClicksThenRepeatsAfter400ThenEvery100) {
  SpinRepeat spin;
  EXPECT_FALSE(spin.NextDeadline());
  EXPECT_EQ(spin.Press(SpinHalf::Up, 0), SpinHalf::Up);
  EXPECT_EQ(spin.NextDeadline(), 400u);
  EXPECT_EQ(spin.DelayFrom(150), 250u);
  EXPECT_EQ(spin.Tick(399), std::nullopt);
  EXPECT_EQ(RunUntil(spin, 800), (Times{400, 500, 600, 700, 800}));
  spin.Release();
  EXPECT_FALSE(spin.IsPressed());
  EXPECT_FALSE(spin.NextDeadline());
  EXPECT_EQ(spin.Tick(900), std::nullopt);
}

TEST(SpinRepeat, ReleaseBeforeTheFirstRepeatGivesOneClick) {
  SpinRepeat spin;
  spin.Press(SpinHalf::Down, 1000);
  spin.Release();
  EXPECT_EQ(spin.Tick(1400), std::nullopt);
  EXPECT_EQ(spin.Tick(5000), std::nullopt);
}

TEST(SpinRepeat, LeavingThePressedHalfPausesAndReturningResumes) {
  SpinRepeat spin;
  spin.Press(SpinHalf::Down, 0);
  EXPECT_EQ(RunUntil(spin, 500), (Times{400, 500}));
  spin.PointerOver(SpinHalf::Up);  // the other half does not repeat either
  EXPECT_EQ(RunUntil(spin, 750), Times{});
  spin.PointerOver(std::nullopt);
  EXPECT_EQ(RunUntil(spin, 1000), Times{});
  spin.PointerOver(SpinHalf::Down);
  EXPECT_EQ(spin.Tick(1100), SpinHalf::Down);
  EXPECT_EQ(RunUntil(spin, 1300), (Times{1200, 1300}));
}

TEST(SpinRepeat, LeavingBeforeTheFirstRepeat) {
  SpinRepeat spin;
  spin.Press(SpinHalf::Up, 0);
  spin.PointerOver(std::nullopt);
  EXPECT_EQ(RunUntil(spin, 420), Times{});
  spin.PointerOver(SpinHalf::Up);
  EXPECT_EQ(RunUntil(spin, 600), (Times{500, 600}));
}

TEST(SpinRepeat, LateTickClicksOnceAndKeepsTheCadence) {
  SpinRepeat spin;
  spin.Press(SpinHalf::Up, 0);
  EXPECT_EQ(spin.Tick(950), SpinHalf::Up);
  EXPECT_EQ(spin.NextDeadline(), 1000u);
  EXPECT_EQ(spin.Tick(960), std::nullopt);
}

TEST(SpinRepeat, TickCountWrapsAround) {
  SpinRepeat spin;
  const std::uint32_t start = 0xFFFFFF00u;
  spin.Press(SpinHalf::Up, start);
  EXPECT_EQ(spin.Tick(start + 399), std::nullopt);
  EXPECT_EQ(spin.NextDeadline(), start + 400);
  EXPECT_EQ(RunUntil(spin, start + 500), (Times{start + 400, start + 500}));
}

TEST(SpinRepeat, NewPressRestartsTheSchedule) {
  SpinRepeat spin;
  spin.Press(SpinHalf::Up, 0);
  EXPECT_EQ(RunUntil(spin, 500), (Times{400, 500}));
  spin.Release();
  EXPECT_EQ(spin.Press(SpinHalf::Down, 550), SpinHalf::Down);
  EXPECT_EQ(spin.NextDeadline(), 950u);
  EXPECT_EQ(spin.Tick(950), SpinHalf::Down);
}

}  // namespace
}  // namespace ombrelix
