// Linked with a backend's library (ombrelix_backend_contract): every entry
// of BackendContract (backend.h) must be defined there, or the link fails
// naming the one missing. Never run; no program links it.
#include "platform/portable/backend.h"

namespace ombrelix {
namespace {

// Volatile, so that every list, and so every entry, is referred to.
const void* const volatile kEveryEntry[] = {
    &BackendContract::kFunctions, &BackendContract::kMembers, &BackendContract::kCreateNative,
    &BackendContract::kDeleters,  &BackendContract::kServices, &BackendContract::kCanvas,
    &BackendContract::kEvents};

}  // namespace
}  // namespace ombrelix

int main() {
  return ombrelix::kEveryEntry[0] == nullptr ? 1 : 0;
}
