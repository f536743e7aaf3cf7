/*
 * Chooses the game's language at start and lets the player change it later. Start loads the list
 * and takes the first match of the stored language, the system language and the first listed one.
 * The two switching methods apply a language and store it under `LanguageKey`, which the next
 * Start reads back. Start itself stores nothing, so until the player chooses, the system language
 * is consulted each time.
 */
#include "LanguageSetiing.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/SystemServices.h"

#include <algorithm>

namespace gw {

namespace {
constexpr const char* kSource = "LanguageSetiing";

/// The localisation package's test as this component always asks it: regional variants match, the table is
/// loaded first, disabled languages do not count.
bool HasLanguage(const std::string& name) { return Localization::Current().HasLanguage(name, true, true, true); }
}  // namespace

void LanguageSetiing::Reflect(Reflector& r) {
    r.Operation("SwitchLanguage", [this] { SwitchLanguage(); });
    r.Operation("SetLanguageByIndex", [this](int index) { SetLanguageByIndex(index); });
}

void LanguageSetiing::Start() {
    Localization& loc = Localization::Current();
    languages = loc.GetAllLanguages(true);
    if (languages.empty()) {
        Log::Error(kSource, "Не найдены языки в Glossa!");
        return;
    }

    std::string choice;
    PlayerDataStore& store = PlatformLayer::Current().playerData();
    if (store.HasKey(LanguageKey)) {
        std::string stored = store.GetString(LanguageKey, "");
        // A stored name that the table no longer offers is ignored, and the search moves on to the
        // system language.
        if (HasLanguage(stored)) choice = stored;
    }
    if (choice.empty()) {
        std::string system = SystemServices::Current().systemLanguage();
        if (HasLanguage(system)) choice = system;
    }
    if (choice.empty()) {
        loc.SetCurrentLanguage(languages[0]);
        currentIndex = 0;
        return;
    }
    loc.SetCurrentLanguage(choice);
    auto it = std::find(languages.begin(), languages.end(), choice);
    // HasLanguage also accepts regional variants, so the choice may be valid without appearing
    // literally in the list; -1 marks that case.
    currentIndex = it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
}

void LanguageSetiing::SwitchLanguage() {
    if (languages.empty()) return;
    const int count = static_cast<int>(languages.size());
    // From -1 (a regional match at start) this lands on the first language.
    currentIndex = (currentIndex + 1) % count;
    const std::string& name = languages[static_cast<std::size_t>(currentIndex)];
    Localization::Current().SetCurrentLanguage(name);
    PlatformLayer::Current().playerData().SetString(LanguageKey, name, true);
    Log::Info(kSource, "Язык переключён на: " + name);
}

// The index counts in `orderedLanguages`, not in the `languages` list that SwitchLanguage steps
// through. An index outside it is ignored silently, while a listed but unavailable language logs a
// warning and changes nothing.
void LanguageSetiing::SetLanguageByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(orderedLanguages.size())) return;
    const std::string name = orderedLanguages[static_cast<std::size_t>(index)];
    if (!HasLanguage(name)) {
        Log::Warning(kSource, "Язык " + name + " не найден в Glossa!");
        return;
    }
    Localization::Current().SetCurrentLanguage(name);
    PlatformLayer::Current().playerData().SetString(LanguageKey, name, true);
    Log::Info(kSource, "Язык выбран: " + name);
}

}  // namespace gw
