#pragma once
// What the renderer draws, as component state. Headless runs keep the state and draw nothing; the windowed
// renderer reads it every frame. The view: the enabled Camera on an object active in the hierarchy (of several,
// the highest `depth`, then the last in scene order).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflect.h"

#include <string>

namespace gw {

class Camera : public Component {
    GW_COMPONENT(Camera)
public:
    void Reflect(Reflector& r) override;

    /// Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float deg) { fieldOfView_ = deg; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    /// Of several rendering cameras the one with the highest depth is the view.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

private:
    float fieldOfView_ = 60;
    float near_ = 0.1f;
    float far_ = 500;
    float depth_ = 0;
};

enum class PrimitiveShape { Box, Plane, Sphere, Cylinder, Capsule, Mesh };

/// A drawn shape on its object's transform: a unit primitive (box 1×1×1, plane 10×10 facing +Y, sphere of
/// diameter 1, cylinder and capsule 2 high and 1 wide) or a mesh file ("Models/shelf.obj"), in one colour.
class MeshRenderer : public Component {
    GW_COMPONENT(MeshRenderer)
public:
    void Reflect(Reflector& r) override;

    PrimitiveShape shape() const { return shape_; }
    void SetShape(PrimitiveShape s) { shape_ = s; }
    /// The mesh file, used when the shape is Mesh.
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string path) { mesh_ = std::move(path); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    PrimitiveShape shape_ = PrimitiveShape::Box;
    std::string mesh_;
    Color color_ = Color::White();
};

enum class LightType { Point, Spot, Directional };

/// A light on its object's transform; spot and directional lights shine along the object's forward (+Z).
class Light : public Component {
    GW_COMPONENT(Light)
public:
    void Reflect(Reflector& r) override;

    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    /// Reach of point and spot lights, in scene units.
    float range() const { return range_; }
    void SetRange(float r) { range_ = r; }
    /// Full cone angle of a spot light, in degrees.
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float a) { spotAngle_ = a; }

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::White();
    float intensity_ = 1;
    float range_ = 10;
    float spotAngle_ = 30;
};

/// An outline drawn round `target` while this component is enabled (and its object active). With no target the
/// renderers of its own object and its children are outlined.
class Outline : public Component {
    GW_COMPONENT(Outline)
public:
    void Reflect(Reflector& r) override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Width in screen pixels.
    float width() const { return width_; }
    void SetWidth(float w) { width_ = w; }
    MeshRenderer* target() const { return target_.Get(); }
    void SetTarget(MeshRenderer* r) { target_ = r; }

private:
    Color color_ = Color::White();
    float width_ = 4;
    Ref<MeshRenderer> target_;
};

/// A decal projected down its object's -Y onto what lies within a box of `size` (x, z across, y deep), tinted by
/// its own material's colour "_BaseColor". Every projector has its own material, so a colour set on one never
/// shows on another, also on copies made from one template.
class DecalProjector : public Component {
    GW_COMPONENT(DecalProjector)
public:
    void Reflect(Reflector& r) override;

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s) { size_ = s; }

    /// Whether the material has the colour property `name` (it has "_BaseColor").
    bool HasColor(const std::string& name) const;
    /// The colour property `name`; (0, 0, 0, 0) with a warning when the material has none of that name.
    Color GetColor(const std::string& name) const;
    /// Sets the colour property `name`; a name the material lacks logs a warning and changes nothing.
    void SetColor(const std::string& name, const Color& c);

private:
    Vector3 size_{1, 1, 1};
    Color baseColor_ = Color::White();
};

}  // namespace gw
