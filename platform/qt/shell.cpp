// The shell services of platform/ui/shell.h on a Linux desktop. There is no
// Notepad: a document meant for it opens in the desktop's default viewer for
// its type (xdg-open), started with an argument list, never through a shell,
// so the path reaches it unchanged, spaces and all.
#include "platform/ui/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/error.h"
#include "platform/qt/qt_style.h"

namespace ombrelix {

namespace {

struct ProgramMapping {
  const char* windowsProgram;  // compared without regard to case
  const char* program;
};

// The desktop's opener picks the user's viewer for the document.
constexpr ProgramMapping kPrograms[] = {
    {"NOTEPAD.EXE", "xdg-open"},
};

bool SameIgnoringCase(const std::string& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}

QString ProgramFor(const std::string& program) {
  for (const ProgramMapping& mapping : kPrograms) {
    if (SameIgnoringCase(program, mapping.windowsProgram)) {
      return QString::fromLatin1(mapping.program);
    }
  }
  return ToQString(program);
}

}  // namespace

std::string ProgramFileName() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", &path[0], path.size());
    if (length < 0) throw Error(std::string("readlink failed: ") + std::strerror(errno));
    // A full buffer may mean a longer path: grow and read again.
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// Beside the program in the build tree; once installed, in the
// documentation folder of the prefix the program itself lies in.
std::string ReadmePath() {
  const std::string program = ProgramFileName();
  std::string folder = program.substr(0, program.find_last_of('/'));
  if (FileExists(folder + "/README.TXT")) return folder + "/README.TXT";
  std::string installed = OMBRELIX_README_FROM_PROGRAM;
  for (; installed.compare(0, 3, "../") == 0; installed.erase(0, 3)) {
    const std::size_t slash = folder.find_last_of('/');
    folder.erase(slash == std::string::npos ? 0 : slash);
  }
  return folder + "/" + installed;
}

bool FileExists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void DefaultBeep() {
  QApplication::beep();
}

// Whether the program started is not examined: a desktop without an opener
// shows nothing, like a shell that cannot find Notepad.
void OpenWithProgram(const std::string& program, const std::string& parameters,
                     const std::string& directory, ShowCommand) {
  QStringList arguments;
  if (!parameters.empty()) arguments << ToQString(parameters);
  QProcess::startDetached(ProgramFor(program), arguments, ToQString(directory));
}

}  // namespace ombrelix
