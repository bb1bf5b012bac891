// The local date from the system clock.
#include <windows.h>

#include <utility>

#include "platform/ui/clock.h"

namespace ombrelix {

namespace {

std::function<LocalTime()>& TestingSource() {
  static std::function<LocalTime()> source;
  return source;
}

}  // namespace

LocalTime CurrentLocalTime() {
  if (TestingSource()) return TestingSource()();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return LocalTime{now.wYear,   now.wMonth,  now.wDay,         now.wHour,
                   now.wMinute, now.wSecond, now.wMilliseconds};
}

Date Today() {
  return DateOfLocalTime(CurrentLocalTime());
}

void SetLocalTimeSourceForTesting(std::function<LocalTime()> source) {
  TestingSource() = std::move(source);
}

}  // namespace ombrelix
