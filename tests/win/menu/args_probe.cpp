// Started through the shell by the launcher's test: writes the command line
// it was given and its working directory to probe.txt beside itself.
#include <windows.h>

#include <string>

namespace {

std::string OwnDirectory() {
  std::string path(32768, '\0');
  path.resize(GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of('\\') + 1);
}

std::string WorkingDirectory() {
  std::string directory(32768, '\0');
  directory.resize(GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), &directory[0]));
  return directory;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string report = std::string(GetCommandLineA()) + "\n" + WorkingDirectory() + "\n";
  const std::string partial = OwnDirectory() + "probe.tmp";
  HANDLE file = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(file);
  // Renamed when complete, so the test never reads half a report.
  MoveFileExA(partial.c_str(), (OwnDirectory() + "probe.txt").c_str(), MOVEFILE_REPLACE_EXISTING);
  return 0;
}
