#pragma once
// A scene's look, set under "settings": {"render": {...}} of the scene file:
//   {"ambient": [0.08, 0.08, 0.1], "background": [0.02, 0.02, 0.03], "fog": "linear",
//    "fogColor": [0.02, 0.02, 0.03], "fogStart": 4, "fogEnd": 18, "fogDensity": 0.1}
// "fog" is "none", "linear" (fogStart to fogEnd) or "exp2" (fogDensity). Colours are [r, g, b] or [r, g, b, a].
// Headless worlds keep the values too, so the same scene loads in both modes.
#include "engine/core/World.h"
#include "platform/Math.h"

#include <string>

namespace gw {

enum class FogMode { None, Linear, Exp2 };

struct RenderSettings {
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    Color background{0.05f, 0.05f, 0.06f, 1};
    FogMode fog = FogMode::None;
    Color fogColor{0.05f, 0.05f, 0.06f, 1};
    float fogStart = 0;
    float fogEnd = 300;
    float fogDensity = 0.01f;
};

class RenderSettingsModule final : public EngineModule {
public:
    const RenderSettings& settings() const { return settings_; }
    void Set(const RenderSettings& s) { settings_ = s; }
    /// Parses the "render" object; false with `error` on an unknown key or a wrong value. A scene without the key
    /// gets the defaults back.
    bool Apply(const std::string& jsonText, std::string& error);
    void OnSceneUnloading(World&) override { settings_ = {}; }

private:
    RenderSettings settings_;
};

/// Installs the module and its scene-settings key "render" (both modes).
void InstallRenderSettingsModule(World& world);

}  // namespace gw
