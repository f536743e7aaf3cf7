#pragma once
// Triangle meshes on the CPU side: the unit primitives and OBJ files. Kept free of GL so the shapes and the OBJ
// reader can be checked without a context.
#include "platform/Math.h"
#include "platform/Render.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    /// The normal averaged over every vertex at the same position: outlines push along it, so hard edges
    /// (a box's corners) stay closed.
    Vector3 smoothNormal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from the outside
    /// The triangles wind consistently (the primitives): back faces may be culled. OBJ files may not.
    bool consistentWinding = false;
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
};

/// The unit shape of `shape` (box 1×1×1; plane 10×10 facing +Y; sphere of diameter 1; cylinder and capsule 2 high,
/// 1 wide), centred on the origin. Mesh yields an empty mesh.
MeshData MakePrimitive(PrimitiveShape shape);

/// Reads a Wavefront OBJ file: `v`, `vn` and `f` (polygons are fanned; `v`, `v/vt`, `v//vn`, `v/vt/vn` and
/// negative indices). Faces without normals get flat ones. False with `error` naming the file and line.
bool LoadObjFile(const std::string& file, MeshData& out, std::string& error);
/// The same from text (`label` names it in errors).
bool ParseObj(const std::string& text, const std::string& label, MeshData& out, std::string& error);

/// Fills smoothNormal and the bounds from the vertices.
void FinishMesh(MeshData& m);

}  // namespace gw
