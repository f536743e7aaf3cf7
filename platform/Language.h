#pragma once
// Natural languages as the platform and the device report them, with their English names ("Russian").
#include <string>
#include <string_view>

namespace gw {

enum class Language {
    Unknown,
    English,
    Russian,
    French,
    German,
    Spanish,
    Turkish,
    Italian,
    Portuguese,
    Polish,
    Ukrainian,
    Belarusian,
    Kazakh,
    Czech,
    Slovak,
    Hungarian,
    Romanian,
    Bulgarian,
    Serbian,
    Greek,
    Dutch,
    Swedish,
    Norwegian,
    Danish,
    Finnish,
    Estonian,
    Latvian,
    Lithuanian,
    Hebrew,
    Arabic,
    Hindi,
    Indonesian,
    Thai,
    Vietnamese,
    Chinese,
    Japanese,
    Korean,
};

/// The English name ("Russian"); "Unknown" for Language::Unknown.
const char* LanguageName(Language language);
/// Reads an English name ("Russian", any letter case) or an ISO 639-1 code with an optional region and encoding
/// ("ru", "ru-RU", "ru_RU.UTF-8"). Language::Unknown when it names none of the list.
Language LanguageFromName(std::string_view nameOrCode);

}  // namespace gw
