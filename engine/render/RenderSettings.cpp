/*
 * Turns the scene's "render" JSON into a RenderSettings value held by a world module. The
 * installer hooks Apply to the scene-settings key, and Apply reports failure through its return
 * value and error text.
 */
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

namespace gw {

namespace {

// Accepts three or four numbers, integers included, and writes c only once all have passed. Three
// numbers get alpha 1, so [0.02, 0.02, 0.03] becomes (0.02, 0.02, 0.03, 1).
bool ReadColor(const nlohmann::json& v, Color& c) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    for (const auto& x : v)
        if (!x.is_number()) return false;
    c = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
    return true;
}

}  // namespace

bool RenderSettingsModule::Apply(const std::string& jsonText, std::string& error) {
    // The false turns off parse exceptions; malformed text comes back as a discarded value, caught
    // below.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "render settings: expected an object";
        return false;
    }
    // Starts from the defaults, so an omitted field gets its default and not the previous scene's
    // value.
    RenderSettings s;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        bool ok = true;
        if (k == "ambient") {
            ok = ReadColor(v, s.ambient);
        } else if (k == "background") {
            ok = ReadColor(v, s.background);
        } else if (k == "fogColor") {
            ok = ReadColor(v, s.fogColor);
        } else if (k == "fogStart" || k == "fogEnd" || k == "fogDensity") {
            ok = v.is_number();
            // The nested conditional picks the member to assign to.
            if (ok) (k == "fogStart" ? s.fogStart : k == "fogEnd" ? s.fogEnd : s.fogDensity) = v.get<float>();
        } else if (k == "fog") {
            ok = v.is_string();
            if (ok) {
                const std::string m = v.get<std::string>();
                if (m == "none") s.fog = FogMode::None;
                else if (m == "linear") s.fog = FogMode::Linear;
                else if (m == "exp2") s.fog = FogMode::Exp2;
                else ok = false;
            }
        } else {
            error = "render settings: unknown field '" + k + "'";
            return false;
        }
        if (!ok) {
            error = "render settings: field '" + k + "' has a wrong value";
            return false;
        }
    }
    // Reached only when every field passed, so a failed Apply leaves the current settings
    // untouched.
    settings_ = s;
    return true;
}

void InstallRenderSettingsModule(World& world) {
    // A repeated call keeps the existing module and its settings.
    if (world.GetModule<RenderSettingsModule>()) return;
    auto* m = world.AddModule(std::make_unique<RenderSettingsModule>());
    // The handler holds a plain pointer to the module, so it must not be called after the module
    // is destroyed.
    world.SetSceneSettingsHandler("render", [m](World&, const std::string& text, std::string& error) {
        return m->Apply(text, error);
    });
}

}  // namespace gw
