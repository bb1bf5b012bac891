// Writes COUNT lines of the fixed random stream to FILE.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/shared/random_lines.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: random_lines COUNT FILE\n");
    return 2;
  }
  const long count = std::atol(argv[1]);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  ombrelix::random_lines::Source source;
  std::string text;
  for (long i = 0; i < count; ++i) {
    text += source.Line();
    text += '\n';
    if (text.size() > (1u << 16)) {
      std::fwrite(text.data(), 1, text.size(), out);
      text.clear();
    }
  }
  std::fwrite(text.data(), 1, text.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
