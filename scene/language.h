// The languages of the labels, the help and the full-screen question. A text
// that exists in every language is one row of a table: a new language is one
// more column, and every row that lacks it fails to compile.
#pragma once

#include <array>
#include <type_traits>

enum class Language { english, slovak };
inline constexpr int languageCount = 2;

// One value per language, in the order of Language.
template <typename T>
struct PerLanguage {
    template <typename... Values, typename = std::enable_if_t<sizeof...(Values) == languageCount>>
    constexpr PerLanguage(Values... inOrder) : values{static_cast<T>(inOrder)...} {}

    constexpr const T& operator[](Language language) const { return values[static_cast<int>(language)]; }

    std::array<T, languageCount> values;
};

using Translations = PerLanguage<const char*>;

// The language that Ctrl+L switches to.
inline Language nextLanguage(Language language) {
    return static_cast<Language>((static_cast<int>(language) + 1) % languageCount);
}
