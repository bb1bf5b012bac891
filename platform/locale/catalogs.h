// The catalogs of the program's texts in other languages, built in from
// resources/po, and the choice of one for the user's languages.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ombrelix {

struct Catalog {
  const char* Language;  // as the catalog's file is named: "de", "pt_BR"
  const unsigned char* Texts;  // encoded: read through TextsOf
};

// The English texts in the template's order, or with a catalog its
// translations in the same order, an empty one where it has none.
std::vector<std::string> TextsOf(const Catalog* catalog);
// The built-in catalogs, COUNT of them.
const Catalog* Catalogs(std::size_t& count);

// The catalog of the first of LANGUAGES (most preferred first) that has
// one, or null for English. A language is a POSIX locale name ("de_DE.UTF-8",
// "sr_RS@latin") or a BCP 47 tag ("pt-BR", "zh-Hans-CN"); as gettext does,
// "ll_CC" takes the catalog "ll_CC", else "ll". English, "C" and "POSIX"
// end the search: the program's own texts are English.
const Catalog* ChooseCatalog(const std::vector<std::string>& languages);

// The user's languages as gettext reads them from the environment:
// LANGUAGE's list (unless the messages locale is C or POSIX), then the
// first of LC_ALL, LC_MESSAGES and LANG that is set.
std::vector<std::string> EnvironmentLanguages();

}  // namespace ombrelix
