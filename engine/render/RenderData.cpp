/*
 * Lists the render components' fields for the Reflector, answers colour lookups on decals by
 * property name, and picks the camera to draw with. The components hold data and do no drawing
 * here. Registration adds the five component types to the registry.
 */
#include "engine/render/RenderData.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/Log.h"

namespace gw {

namespace {
const char* const kBaseColor = "_BaseColor";
}

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", fieldOfView_);
    r.Field("nearClipPlane", near_);
    r.Field("farClipPlane", far_);
    r.Field("depth", depth_);
}

void MeshRenderer::Reflect(Reflector& r) {
    r.Enum("shape", shape_, {"box", "plane", "sphere", "cylinder", "capsule", "mesh"});
    r.Field("mesh", mesh_);
    r.Field("color", color_);
}

void Light::Reflect(Reflector& r) {
    r.Enum("lightType", type_, {"point", "spot", "directional"});
    r.Field("color", color_);
    r.Field("intensity", intensity_);
    r.Field("range", range_);
    r.Field("spotAngle", spotAngle_);
}

void Outline::Reflect(Reflector& r) {
    r.Field("color", color_);
    r.Field("width", width_);
    r.Field("target", target_);
}

void DecalProjector::Reflect(Reflector& r) {
    r.Field("size", size_);
    r.Field("baseColor", baseColor_);
}

bool DecalProjector::HasColor(const std::string& name) const { return name == kBaseColor; }

// An unknown name logs a warning with the object's path and yields transparent black, which a
// stored colour could equally be; HasColor tells the two apart without logging.
Color DecalProjector::GetColor(const std::string& name) const {
    if (name == kBaseColor) return baseColor_;
    Log::Warning("DecalProjector", gameObject().Path() + ": the material has no colour '" + name + "'");
    return Color(0, 0, 0, 0);
}

void DecalProjector::SetColor(const std::string& name, const Color& c) {
    if (name == kBaseColor) {
        baseColor_ = c;
        return;
    }
    // An unknown name leaves baseColor_ as it was.
    Log::Warning("DecalProjector", gameObject().Path() + ": the material has no colour '" + name + "'");
}

Camera* FindRenderingCamera(const World& world) {
    Camera* best = nullptr;
    // One pass keeps the best so far. The >= lets a later camera win a tie: depths 0, 2, 2 select
    // the third, so the result depends on the order of ActiveObjects.
    for (GameObject* o : world.ActiveObjects())
        for (auto* cam : o->GetComponents<Camera>())
            if (cam->enabled() && (!best || cam->depth() >= best->depth())) best = cam;
    return best;
}

void RegisterRenderComponents(ComponentRegistry& r) {
    r.Add<Camera>();
    r.Add<MeshRenderer>();
    r.Add<Light>();
    r.Add<Outline>();
    r.Add<DecalProjector>();
}

}  // namespace gw
