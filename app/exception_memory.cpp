// The memory of a thrown exception: libstdc++'s eh_alloc.o takes it from
// malloc or, when that fails, from an emergency pool it shares between
// threads under a lock, which brings libgcc's thread layer along: some
// 3 KB of the program. Every exception of this program is thrown on its
// one thread, so a few blocks of reserve, taken without a lock, serve when
// malloc fails (a std::bad_alloc still reaches its handler). Defined here,
// the library's stay out of the link.
//
// The run time's record of an exception lies before the thrown object: 96
// bytes for a thrown one (__cxa_refcounted_exception), 80 for a rethrown
// std::exception_ptr's (__cxa_dependent_exception), as i686 libstdc++ lays
// them out; both begin zeroed.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

constexpr std::size_t kHeaderSize = 96;
constexpr std::size_t kDependentSize = 80;

// Enough for the largest exception of the program with its record, and for
// one thrown while another is handled.
constexpr std::size_t kReserveBlock = 1024;
constexpr int kReserveBlocks = 4;
alignas(16) unsigned char reserve[kReserveBlocks][kReserveBlock];
bool reserveUsed[kReserveBlocks];

void* Allocate(std::size_t size) noexcept {
  void* block = std::malloc(size);
  for (int i = 0; block == nullptr && i < kReserveBlocks; ++i) {
    if (!reserveUsed[i] && size <= kReserveBlock) {
      reserveUsed[i] = true;
      block = reserve[i];
    }
  }
  if (block == nullptr) std::terminate();
  return block;
}

void Free(void* block) noexcept {
  for (int i = 0; i < kReserveBlocks; ++i) {
    if (block == reserve[i]) {
      reserveUsed[i] = false;
      return;
    }
  }
  std::free(block);
}

}  // namespace

extern "C" {

void* __cxa_allocate_exception(std::size_t size) noexcept {
  auto* block = static_cast<unsigned char*>(Allocate(kHeaderSize + size));
  std::memset(block, 0, kHeaderSize);
  return block + kHeaderSize;
}

void __cxa_free_exception(void* object) noexcept {
  Free(static_cast<unsigned char*>(object) - kHeaderSize);
}

void* __cxa_allocate_dependent_exception() noexcept {
  void* block = Allocate(kDependentSize);
  std::memset(block, 0, kDependentSize);
  return block;
}

void __cxa_free_dependent_exception(void* block) noexcept {
  Free(block);
}

}  // extern "C"
