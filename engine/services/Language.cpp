/*
 * Translates between languages, their English names and their ISO codes through one table, and
 * works out the user's language from the system. LanguageFromName does the recognising for names,
 * codes and locale strings alike. LanguageFromSystemLocale feeds it SDL's preferred locales first
 * and the environment variables after that. Whatever matches nothing becomes Unknown.
 */
#include "platform/Language.h"

#include "engine/services/ServicesModule.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace gw {
namespace {
struct LanguageEntry {
    Language language;
    const char* name;
    const char* code;  // ISO 639-1
};
// Serves both directions: a language without a row here is named "Unknown" and cannot be
// recognised from its name or code.
constexpr LanguageEntry kLanguages[] = {
    {Language::English, "English", "en"},       {Language::Russian, "Russian", "ru"},
    {Language::French, "French", "fr"},         {Language::German, "German", "de"},
    {Language::Spanish, "Spanish", "es"},       {Language::Turkish, "Turkish", "tr"},
    {Language::Italian, "Italian", "it"},       {Language::Portuguese, "Portuguese", "pt"},
    {Language::Polish, "Polish", "pl"},         {Language::Ukrainian, "Ukrainian", "uk"},
    {Language::Belarusian, "Belarusian", "be"}, {Language::Kazakh, "Kazakh", "kk"},
    {Language::Czech, "Czech", "cs"},           {Language::Slovak, "Slovak", "sk"},
    {Language::Hungarian, "Hungarian", "hu"},   {Language::Romanian, "Romanian", "ro"},
    {Language::Bulgarian, "Bulgarian", "bg"},   {Language::Serbian, "Serbian", "sr"},
    {Language::Greek, "Greek", "el"},           {Language::Dutch, "Dutch", "nl"},
    {Language::Swedish, "Swedish", "sv"},       {Language::Norwegian, "Norwegian", "no"},
    {Language::Danish, "Danish", "da"},         {Language::Finnish, "Finnish", "fi"},
    {Language::Estonian, "Estonian", "et"},     {Language::Latvian, "Latvian", "lv"},
    {Language::Lithuanian, "Lithuanian", "lt"}, {Language::Hebrew, "Hebrew", "he"},
    {Language::Arabic, "Arabic", "ar"},         {Language::Hindi, "Hindi", "hi"},
    {Language::Indonesian, "Indonesian", "id"}, {Language::Thai, "Thai", "th"},
    {Language::Vietnamese, "Vietnamese", "vi"}, {Language::Chinese, "Chinese", "zh"},
    {Language::Japanese, "Japanese", "ja"},     {Language::Korean, "Korean", "ko"},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The equal lengths checked above keep b[i] in range. The casts matter because tolower is
    // undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const char* LanguageName(Language language) {
    for (const auto& e : kLanguages)
        if (e.language == language) return e.name;
    return "Unknown";
}

// Full names are tried on the whole trimmed text before it is cut down to a code. " de_DE@euro "
// matches no name, is cut to "de" and gives German.
Language LanguageFromName(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    for (const auto& e : kLanguages)
        if (EqualsIgnoreCase(text, e.name)) return e.language;
    // A locale code: the language part ends at a region or encoding separator ("ru_RU.UTF-8", "pt-BR").
    std::string_view code = text.substr(0, text.find_first_of("-_.@"));
    // The table has room for one code per language, so these alternative codes for Norwegian and
    // Hebrew are matched by hand.
    if (EqualsIgnoreCase(code, "nb") || EqualsIgnoreCase(code, "nn")) return Language::Norwegian;
    if (EqualsIgnoreCase(code, "iw")) return Language::Hebrew;
    for (const auto& e : kLanguages)
        if (EqualsIgnoreCase(code, e.code)) return e.language;
    return Language::Unknown;
}

Language LanguageFromSystemLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        Language found = Language::Unknown;
        // SDL lists locales by preference and ends the array with a null language, so the loop
        // stops at the first one that is recognised.
        for (SDL_Locale* l = locales; l->language && found == Language::Unknown; ++l)
            found = LanguageFromName(l->language);
        // The caller owns the array SDL returns, and one free releases all of it.
        SDL_free(locales);
        if (found != Language::Unknown) return found;
    }
    // The first variable that is set and not empty decides, even if it names no known language:
    // LC_ALL=C gives Unknown although LANG may be fr_FR.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return LanguageFromName(value);
    return Language::Unknown;
}

}  // namespace gw
