#pragma once
// What a collider's shape is right now (kind, scaled dimensions, mesh) and where it stands in the world. Physics
// builds Bullet shapes from it; navigation turns it into triangles for the walkable-surface build.
#include "platform/Math.h"
#include "platform/Physics.h"

#include <memory>
#include <string>
#include <vector>

namespace gw::physics {

/// Triangles of a mesh in its own frame, wound so that cross(b - a, c - a) points out of the front face.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
};

/// Loads an OBJ file (positions and faces; polygons are fanned into triangles). Cached by path.
std::shared_ptr<const MeshData> LoadObjMesh(const std::string& path, std::string& error);
/// The built-in meshes (null for None).
std::shared_ptr<const MeshData> BuiltinMesh(PrimitiveMesh p);

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 offset{0, 0, 0};       // the shape's centre in the object's frame, scaled (not rotated)
    Vector3 halfExtents{0, 0, 0};  // box
    float radius = 0;              // sphere, capsule
    float height = 0;              // capsule, end to end
    int axis = 1;                  // capsule: 0 X, 1 Y, 2 Z
    std::shared_ptr<const MeshData> mesh;
    Vector3 meshScale{1, 1, 1};

    /// Same shape (an unchanged signature needs no rebuild).
    bool SameAs(const ShapeDesc& o) const;
};

/// The collider's shape under its object's current lossyScale. False when it has none (a mesh that failed to
/// load, which is logged once per path).
bool DescribeShape(const Collider& c, ShapeDesc& out);
/// World pose of the shape: its centre and the object's rotation.
void ShapePose(const Collider& c, const ShapeDesc& d, Vector3& position, Quaternion& rotation);
/// True when `worldPoint` lies inside the shape (meshes: never; rays leave them through their back faces).
bool ContainsPoint(const ShapeDesc& d, const Vector3& position, const Quaternion& rotation, const Vector3& worldPoint);
/// Appends the shape's surface as world-space triangles, outward-facing.
void AppendTriangles(const ShapeDesc& d, const Vector3& position, const Quaternion& rotation,
                     std::vector<float>& vertices, std::vector<int>& indices);

}  // namespace gw::physics
