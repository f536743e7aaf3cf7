#pragma once
// The achievements screen: when its object starts, each entry is marked unlocked (icon shown, image at alpha 0.7)
// or locked (icon hidden, image at alpha 0.3) by whether PlayerDataStore holds the entry's key.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Reflect.h"
#include "platform/UI.h"

#include <string>
#include <vector>

namespace gw {

/// One entry of the achievements screen.
struct AchievementData {
    /// The entry's picture; its alpha shows the state, its red, green and blue are kept.
    Ref<Image> image;
    /// Shown only while the achievement is unlocked.
    Ref<GameObject> iconObject;
    /// The key whose presence in PlayerDataStore (whatever its value) means unlocked.
    std::string achievementNamePrefsKey;

    void Reflect(Reflector& r) {
        r.Field("image", image);
        r.Field("iconObject", iconObject);
        r.Field("achievementNamePrefsKey", achievementNamePrefsKey);
    }
};

class AchievementsSystems : public Behaviour {
    GW_COMPONENT(AchievementsSystems)
public:
    void Reflect(Reflector& r) override;
    /// Marks every entry once; an achievement earned later shows at the next start of this object.
    void Start() override;

    std::vector<AchievementData> achievements;
};

}  // namespace gw
