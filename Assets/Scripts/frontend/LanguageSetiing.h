#pragma once
// The interface language: at start the stored choice ("language" in PlayerDataStore) if the localisation data
// still has it, else the device's system language if it has that, else the first enabled language. One button
// steps through the enabled languages, others pick one of a fixed table of six; both store the choice.
#include "platform/Component.h"

#include <array>
#include <string>
#include <vector>

namespace gw {

class LanguageSetiing : public Behaviour {
    GW_COMPONENT(LanguageSetiing)
public:
    void Reflect(Reflector& r) override;
    void Start() override;

    /// The next enabled language after the one at currentIndex, made current and stored.
    void SwitchLanguage();
    /// orderedLanguages[index], made current and stored if the data has it; currentIndex is left as it was.
    void SetLanguageByIndex(int index);

    static constexpr const char* LanguageKey = "language";

private:
    std::vector<std::string> languages;
    /// Position in `languages` of the language last chosen by Start or SwitchLanguage; -1 when that language is
    /// there only under a regional variant of its name.
    int currentIndex = 0;
    static constexpr std::array<const char*, 6> orderedLanguages{"English", "Russian", "French", "German", "Spanish",
                                                                 "Turkish"};
};

}  // namespace gw
