#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" const void* _Unwind_Find_FDE(void* pc, void* bases);

namespace {

struct Bases {
  void* tbase;
  void* dbase;
  void* func;
};

std::vector<std::string> unwound;

struct Mark {
  explicit Mark(const char* name) : name(name) {}
  ~Mark() { unwound.push_back(name); }
  const char* name;
};

int counted = 0;  // error objects alive

struct CountedError : std::runtime_error {
  explicit CountedError(const std::string& what) : std::runtime_error(what) { ++counted; }
  CountedError(const CountedError& other) : std::runtime_error(other) { ++counted; }
  ~CountedError() override { --counted; }
};

[[gnu::noinline]] void Innermost(int depth) {
  Mark mark("innermost");
  if (depth >= 0) throw CountedError("from depth " + std::to_string(depth));
}

[[gnu::noinline]] void Middle(int depth) {
  Mark mark("middle");
  std::function<void()> call = [depth] { Innermost(depth); };
  call();
}

[[gnu::noinline]] void Outer(int depth) {
  Mark mark("outer");
  Middle(depth);
}

[[gnu::noinline]] int Leaf(int value) {
  return value * 3 + 1;
}

int data = 0;

// A wrong record (another function's, or one cut short) would skip or
// repeat destructors, or lose the exception.
TEST(ExceptionRuntime, ThrownThroughFramesRunsEachDestructorOnceInOrder) {
  unwound.clear();
  std::string what;
  try {
    Outer(2);
  } catch (const std::runtime_error& error) {
    what = error.what();
  }
  EXPECT_EQ(what, "from depth 2");
  EXPECT_EQ(unwound, (std::vector<std::string>{"innermost", "middle", "outer"}));
  EXPECT_EQ(counted, 0);
}

// The library's own frames (std::vector::at throws from libstdc++'s code).
TEST(ExceptionRuntime, ThrownFromTheLibraryIsCaught) {
  std::vector<int> numbers(2);
  EXPECT_THROW((void)numbers.at(5), std::out_of_range);
}

TEST(ExceptionRuntime, FrameRecordsCoverCodeAndNothingElse) {
  auto* start = reinterpret_cast<unsigned char*>(&Leaf);
  Bases bases{};
  EXPECT_NE(_Unwind_Find_FDE(start + 1, &bases), nullptr);
  EXPECT_EQ(bases.func, start) << "the record's function starts where Leaf does";
  EXPECT_EQ(_Unwind_Find_FDE(&data, &bases), nullptr) << "data lies in no function";
}

// Kept, rethrown and copied: the record of a kept exception and the
// dependent ones of its rethrows are freed once, the object with the last.
TEST(ExceptionRuntime, KeptExceptionsOutliveTheirHandlersAndAreFreedOnce) {
  std::exception_ptr kept;
  try {
    Innermost(7);
  } catch (...) {
    kept = std::current_exception();
  }
  for (int i = 0; i < 3; ++i) {
    try {
      std::rethrow_exception(kept);
    } catch (const CountedError& error) {
      EXPECT_STREQ(error.what(), "from depth 7");
    }
  }
  EXPECT_EQ(counted, 1);
  kept = nullptr;
  EXPECT_EQ(counted, 0);
}

// One thrown while another is handled, then the first rethrown.
TEST(ExceptionRuntime, NestedThrowsKeepEachTheirOwn) {
  std::string inner, outer;
  try {
    try {
      Innermost(1);
    } catch (const CountedError&) {
      try {
        Innermost(2);
      } catch (const CountedError& second) {
        inner = second.what();
      }
      throw;
    }
  } catch (const CountedError& first) {
    outer = first.what();
  }
  EXPECT_EQ(inner, "from depth 2");
  EXPECT_EQ(outer, "from depth 1");
  EXPECT_EQ(counted, 0);
}

// Many in turn: each one's memory back before the next.
TEST(ExceptionRuntime, ManyThrowsInTurn) {
  int caught = 0;
  for (int i = 0; i < 2000; ++i) {
    try {
      Innermost(i);
    } catch (const CountedError&) {
      ++caught;
    }
  }
  EXPECT_EQ(caught, 2000);
  EXPECT_EQ(counted, 0);
}

}  // namespace
