// The shell of the browser program: its "executable" is the page, the
// read-me the site's README.TXT beside it, Notepad's place a new tab.
#include "platform/ui/shell.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/dom.h"

namespace ombrelix {

std::string ProgramFileName() {
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    var href = location.href;
    var size = lengthBytesUTF8(href) + 1;
    var out = _malloc(size);
    stringToUTF8(href, out, size);
    return out;
  }));
  std::string path(text);
  std::free(text);
  return path;
}

std::string ReadmePath() {
  return "README.TXT";  // beside the page, wherever the site puts it
}

bool FileExists(const std::string& path) {
  return ombrelix_dom_file_exists(path.c_str()) != 0;
}

void DefaultBeep() {
  ombrelix_dom_beep();
}

// The program's name says which viewer a desktop would start; the browser
// shows the document itself.
void OpenWithProgram(const std::string&, const std::string& parameters, const std::string&,
                     ShowCommand) {
  ombrelix_dom_open_document(parameters.c_str());
}

}  // namespace ombrelix
