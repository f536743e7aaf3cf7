#pragma once
// The localisation package: a term table (Assets/Localization/terms.csv), its enabled languages and the current
// interface language.
//
// Table format (CSV, UTF-8, quoted fields as usual): the header row is "Term" followed by one language name per
// column; every other row is a term followed by its translations. A row whose term is "#enabled" holds 1 or 0 per
// language column and marks which languages are offered (without it every language is). A malformed table is a
// load error naming the file and the line; the package then has no languages and translates nothing.
#include <string>
#include <unordered_map>
#include <vector>

namespace gw {

class Localization {
public:
    /// The current world's localisation package.
    static Localization& Current();

    explicit Localization(std::string termsFile);

    /// Loads the table unless it was loaded (or failed to load) before. False when there is no usable table.
    bool InitializeIfNeeded();
    bool initialized() const { return initialized_; }
    /// The load error ("file:line: reason"), empty when the table loaded.
    const std::string& loadError() const { return loadError_; }

    /// The term's translation into the current language; empty for an unknown or empty term and for a missing
    /// translation. Initialises the table first if needed.
    std::string Translate(const std::string& term);

    /// Language names in table order. Initialises the table first if needed.
    std::vector<std::string> GetAllLanguages(bool skipDisabled = true);
    /// Whether the table has the language. `allowRegions`: a name differing only in a region part matches
    /// ("English (Canada)" and "English"); `initialize`: load the table first if needed (otherwise an unloaded
    /// table has nothing); `skipDisabled`: disabled languages do not count.
    bool HasLanguage(const std::string& name, bool allowRegions = true, bool initialize = true,
                     bool skipDisabled = true);

    /// Makes an enabled language current, by exact name or else by a regional match. False (warning line) when
    /// the table has no such enabled language; the current language then stays.
    bool SetCurrentLanguage(const std::string& name);
    /// The current language's name as the table spells it (the first enabled language after loading).
    const std::string& currentLanguage() const { return current_; }

    /// The name without its region part ("English (Canada)" → "English").
    static std::string BaseLanguageName(const std::string& name);

private:
    struct LanguageColumn {
        std::string name;
        bool enabled = true;
    };
    int FindLanguage(const std::string& name, bool allowRegions, bool skipDisabled) const;
    bool Load();

    std::string termsFile_;
    bool initialized_ = false;
    bool attempted_ = false;
    std::string loadError_;
    std::vector<LanguageColumn> languages_;
    std::unordered_map<std::string, std::vector<std::string>> terms_;  // term → one text per language column
    std::string current_;
    int currentIndex_ = -1;
};

}  // namespace gw
