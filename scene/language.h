// The languages of the labels, the help and the full-screen question. A text
// that exists in every language is one row of a table: a new language is one
// more column.
#pragma once

#include <array>

enum class Language { english, slovak };
inline constexpr int languageCount = 2;

// One text per language, in the order of Language.
using Translations = std::array<const char*, languageCount>;

inline const char* inLanguage(const Translations& texts, Language language) {
    return texts[static_cast<int>(language)];
}

// The language that Ctrl+L switches to.
inline Language nextLanguage(Language language) {
    return static_cast<Language>((static_cast<int>(language) + 1) % languageCount);
}
