// The file-system and sound services of platform/ui/shell.h.
#include <windows.h>

#include <string>

#include "platform/ui/shell.h"
#include "platform/win32/window.h"

namespace ombrelix {

std::string ProgramFileName() {
  // The call reports truncation only by filling the whole buffer, so grow
  // it until the path fits with room to spare.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameA(nullptr, &path[0], size);
    if (length == 0) ThrowLastError("GetModuleFileName");
    if (length < size) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void DefaultBeep() { MessageBeep(0); }

}  // namespace ombrelix
