// The program's texts in the user's language. The English texts are the
// keys (resources/po/ombrelix.pot lists them all); a language without a
// catalog, or a text its catalog lacks, shows the English text itself.
#pragma once

#include <string>
#include <vector>

namespace ombrelix {

std::string Translate(const char* english);

// The text of ENGLISH, in which "%s" stands for ARGUMENT.
std::string TranslateWith(const char* english, const std::string& argument);

// An error box's message: a catalog entry with "%s" matches a message that
// begins and ends as the English one does, the user's text between kept
// as typed.
std::string TranslateMessage(const std::string& english);

// Chooses the catalog for the first of LANGUAGES (most preferred first)
// that has one; English when none has. Application.Initialize does this
// with the user's languages, before any form is made.
void UseLanguages(const std::vector<std::string>& languages);

// The catalog in use ("de", "pt_BR"), empty for English.
const std::string& CurrentLanguage();

}  // namespace ombrelix
