/*
 * Turns colliders into shape descriptions, and descriptions into triangles. DescribeShape applies
 * the object's scale to the collider's settings and finds the mesh if one is needed; ShapePose
 * adds rotation and position, and ContainsPoint and AppendTriangles take that description and pose
 * together. The Make functions generate triangle meshes, both for the fixed-size built-ins and for
 * boxes, spheres and capsules on demand. Loaded and built-in meshes stay in caches and are shared
 * by pointer, which lets two descriptions be compared cheaply.
 */
#include "engine/physics/ColliderGeometry.h"

#include "engine/core/World.h"
#include "platform/Log.h"
#include "platform/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace gw::physics {

namespace {

constexpr float kPi = 3.14159265358979f;

// Convex meshes are generated without care for winding; this turns every triangle to face away from `inside`.
void FaceOutward(MeshData& m, const Vector3& inside) {
    // Compares each normal with the direction from `inside` to the triangle's centre, which is a
    // valid test only when the mesh is convex and `inside` lies within it. Swapping the last two
    // indices reverses the normal; a triangle with a zero normal stays as it is.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3& a = m.vertices[m.indices[t]];
        const Vector3& b = m.vertices[m.indices[t + 1]];
        const Vector3& c = m.vertices[m.indices[t + 2]];
        Vector3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

void AddQuad(MeshData& m, int a, int b, int c, int d) {
    // The corners must run around the quad's edge, in either direction, because it is split along
    // the a-c diagonal. Corners 0, 1, 3, 2 become triangles 0, 1, 3 and 0, 3, 2.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData MakeBox(const Vector3& half) {
    MeshData m;
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so corner 5 (binary 101) is (+x,
    // -y, +z). The face lists below depend on this numbering.
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
    AddQuad(m, 0, 1, 3, 2);  // -Z
    AddQuad(m, 4, 5, 7, 6);  // +Z
    AddQuad(m, 0, 1, 5, 4);  // -Y
    AddQuad(m, 2, 3, 7, 6);  // +Y
    AddQuad(m, 0, 2, 6, 4);  // -X
    AddQuad(m, 1, 3, 7, 5);  // +X
    FaceOutward(m, Vector3(0));
    return m;
}

// A capsule along +Y (a sphere when the straight part is zero), `rings` latitude steps per cap.
MeshData MakeCapsule(float radius, float straight, int axis, int segments = 12, int rings = 4) {
    MeshData m;
    float halfStraight = straight * 0.5f;
    // Latitude rows from the bottom pole to the top pole; the two caps meet the straight part at the equator.
    std::vector<std::pair<float, float>> rows;  // (y, ring radius)
    // Each cap adds rings + 1 rows, and both have a row at their equator, so the band between
    // those two forms the straight side. Radius 0.5 with a straight part of 1 gives rows from y =
    // -1 to y = 1; with no straight part the band has zero area.
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / rings;
        rows.push_back({-halfStraight + radius * std::sin(a), radius * std::cos(a)});
    }
    for (int i = 0; i <= rings; ++i) {
        float a = (kPi / 2) * static_cast<float>(i) / rings;
        rows.push_back({halfStraight + radius * std::sin(a), radius * std::cos(a)});
    }
    for (auto& [y, r] : rows)
        for (int s = 0; s < segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / segments;
            m.vertices.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    int rowCount = static_cast<int>(rows.size());
    for (int row = 0; row + 1 < rowCount; ++row)
        for (int s = 0; s < segments; ++s) {
            // The modulo joins the last segment to the first: with 12 segments, segment 11 pairs
            // with segment 0 of the same row.
            int a = row * segments + s, b = row * segments + (s + 1) % segments;
            int c = (row + 1) * segments + (s + 1) % segments, d = (row + 1) * segments + s;
            AddQuad(m, a, b, c, d);
        }
    // Degenerate triangles at the poles (ring radius 0) are harmless to every consumer.
    for (auto& v : m.vertices) {
        // Both mappings are quarter turns, not plain swaps, so the mesh isn't mirrored. For axis
        // 2, +Y lands on -Z, which makes no difference to a shape with equal ends.
        if (axis == 0) v = Vector3(v.y, -v.x, v.z);
        else if (axis == 2) v = Vector3(v.x, v.z, -v.y);
    }
    FaceOutward(m, Vector3(0));
    return m;
}

MeshData MakeCylinder(float radius, float height, int segments = 16) {
    MeshData m;
    for (int ring = 0; ring < 2; ++ring)
        for (int s = 0; s < segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / segments;
            m.vertices.push_back({radius * std::cos(a), ring ? height / 2 : -height / 2, radius * std::sin(a)});
        }
    // The two rings fill indices 0 to 2 * segments - 1, so with 16 segments the bottom centre is
    // 32 and the top centre 33.
    int bottom = static_cast<int>(m.vertices.size());
    m.vertices.push_back({0, -height / 2, 0});
    m.vertices.push_back({0, height / 2, 0});
    for (int s = 0; s < segments; ++s) {
        int n = (s + 1) % segments;
        AddQuad(m, s, n, segments + n, segments + s);
        m.indices.insert(m.indices.end(), {bottom, s, n, bottom + 1, segments + s, segments + n});
    }
    FaceOutward(m, Vector3(0));
    return m;
}

std::shared_ptr<const MeshData> MakeBuiltin(PrimitiveMesh p) {
    auto m = std::make_shared<MeshData>();
    switch (p) {
    case PrimitiveMesh::None: return nullptr;
    case PrimitiveMesh::Box: *m = MakeBox(Vector3(0.5f)); break;
    case PrimitiveMesh::Sphere: *m = MakeCapsule(0.5f, 0.0f, 1, 16, 6); break;
    case PrimitiveMesh::Capsule: *m = MakeCapsule(0.5f, 1.0f, 1); break;
    case PrimitiveMesh::Cylinder: *m = MakeCylinder(0.5f, 2.0f); break;
    case PrimitiveMesh::Plane:
        // Plane and Quad are flat and open, so they have no inside point for FaceOutward; their
        // index order alone decides which side is the front.
        m->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        m->indices = {0, 2, 1, 0, 3, 2};  // cross points +Y
        break;
    case PrimitiveMesh::Quad:
        m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        m->indices = {0, 2, 1, 0, 3, 2};  // cross points -Z
        break;
    }
    return m;
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

void DescribeCapsule(float radius, float height, int axis, const Vector3& scale, ShapeDesc& out) {
    Vector3 s = Abs(scale);
    float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    // The larger sideways scale wins, which keeps the cross-section round. Radius 0.5 and height 2
    // along Y under scale (2, 1, 3) give radius 1.5, and the height of 2 is then raised to the
    // diameter, 3, leaving a sphere.
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    out.kind = ShapeKind::Capsule;
    out.axis = axis;
    out.radius = radius * across;
    out.height = std::max(height * along, 2 * out.radius);
}

}  // namespace

bool ShapeDesc::SameAs(const ShapeDesc& o) const {
    // Floats are compared exactly and the mesh by pointer. The caches make the pointer enough,
    // since the same path or primitive yields the same object.
    return kind == o.kind && offset == o.offset && halfExtents == o.halfExtents && radius == o.radius &&
           height == o.height && axis == o.axis && mesh == o.mesh && meshScale == o.meshScale;
}

std::shared_ptr<const MeshData> LoadObjMesh(const std::string& path, std::string& error) {
    static std::map<std::string, std::shared_ptr<const MeshData>> cache;
    // Only a successful load reaches the cache, so a path that failed is read again on the next
    // call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open mesh";
        return nullptr;
    }
    auto m = std::make_shared<MeshData>();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            Vector3 v;
            if (!(ls >> v.x >> v.y >> v.z)) {
                error = path + ":" + std::to_string(lineNo) + ": bad vertex";
                return nullptr;
            }
            m->vertices.push_back(v);
        } else if (tag == "f") {
            std::vector<int> face;
            std::string item;
            while (ls >> item) {
                int idx = std::atoi(item.c_str());  // "7", "7/1", "7//3", "7/1/3": the position comes first
                int n = static_cast<int>(m->vertices.size());
                // OBJ indices start at 1, and negative ones count back from the latest vertex:
                // with 8 vertices read so far, 3 becomes 2 and -1 becomes 7. Zero, or an item
                // without a leading number, becomes -1 and is rejected.
                idx = idx < 0 ? n + idx : idx - 1;
                if (idx < 0 || idx >= n) {
                    error = path + ":" + std::to_string(lineNo) + ": face index out of range";
                    return nullptr;
                }
                face.push_back(idx);
            }
            // Corners 0, 1, 2, 3 give triangles 0, 1, 2 and 0, 2, 3. A face with fewer than three
            // corners adds nothing.
            for (std::size_t i = 2; i < face.size(); ++i) m->indices.insert(m->indices.end(), {face[0], face[i - 1], face[i]});
        }
    }
    if (m->indices.empty()) {
        error = path + ": mesh has no faces";
        return nullptr;
    }
    cache[path] = m;
    return m;
}

std::shared_ptr<const MeshData> BuiltinMesh(PrimitiveMesh p) {
    static std::map<PrimitiveMesh, std::shared_ptr<const MeshData>> cache;
    auto& slot = cache[p];
    if (!slot) slot = MakeBuiltin(p);
    return slot;
}

bool DescribeShape(const Collider& c, ShapeDesc& out) {
    // Starting from defaults keeps the fields that a kind doesn't use equal from call to call, so
    // SameAs isn't misled by leftovers.
    out = ShapeDesc{};
    Vector3 scale = c.gameObject().lossyScale();
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        out.kind = ShapeKind::Box;
        // The offset keeps the sign of the scale while the extents drop it: size (2, 1, 1) and
        // centre (1, 0, 0) under scale (-2, 1, 1) give offset (-2, 0, 0) and half extents (2, 0.5,
        // 0.5).
        out.offset = b->center() * scale;
        out.halfExtents = Abs(b->size() * scale) * 0.5f;
    } else if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        out.kind = ShapeKind::Sphere;
        out.offset = s->center() * scale;
        out.radius = std::fabs(s->radius()) * MaxAbs(scale);
    } else if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
        out.offset = k->center() * scale;
        DescribeCapsule(k->radius(), k->height(), static_cast<int>(k->direction()), scale, out);
    } else if (auto* f = dynamic_cast<const FirstPersonController*>(&c)) {
        out.offset = f->center * scale;
        DescribeCapsule(f->radius, f->height, 1, scale, out);
    } else if (auto* m = dynamic_cast<const MeshCollider*>(&c)) {
        out.kind = ShapeKind::Mesh;
        out.meshScale = scale;
        if (m->primitive() != PrimitiveMesh::None) {
            out.mesh = BuiltinMesh(m->primitive());
        } else {
            static std::set<std::string> reported;
            World* w = c.gameObject().world();
            std::string path = w ? w->ResolveAssetPath(m->mesh()) : m->mesh();
            std::string error;
            out.mesh = m->mesh().empty() ? nullptr : LoadObjMesh(path, error);
            if (!out.mesh) {
                if (m->mesh().empty()) error = c.gameObject().Path() + ": no mesh and no primitive";
                // Reconcile asks for the shape again on every run, so each distinct message is
                // logged just once.
                if (reported.insert(error).second) Log::Error("MeshCollider", error);
                return false;
            }
        }
    } else {
        return false;
    }
    return true;
}

void ShapePose(const Collider& c, const ShapeDesc& d, Vector3& position, Quaternion& rotation) {
    const GameObject& o = c.gameObject();
    rotation = o.rotation();
    position = o.position() + rotation * d.offset;
}

bool ContainsPoint(const ShapeDesc& d, const Vector3& position, const Quaternion& rotation, const Vector3& p) {
    Vector3 local = glm::inverse(rotation) * (p - position);
    switch (d.kind) {
    case ShapeKind::Box:
        return std::fabs(local.x) <= d.halfExtents.x && std::fabs(local.y) <= d.halfExtents.y &&
               std::fabs(local.z) <= d.halfExtents.z;
    case ShapeKind::Sphere: return glm::length(local) <= d.radius;
    case ShapeKind::Capsule: {
        // Measures from the nearest point on the segment between the cap centres. With radius 0.5
        // and height 2 the segment reaches 0.5 either way, so a point 0.9 up the axis is 0.4 from
        // its end and counts as inside.
        float half = std::max(0.0f, d.height * 0.5f - d.radius);
        Vector3 axis(0);
        axis[d.axis] = 1;
        float t = std::clamp(glm::dot(local, axis), -half, half);
        return glm::length(local - axis * t) <= d.radius;
    }
    case ShapeKind::Mesh: return false;
    }
    return false;
}

void AppendTriangles(const ShapeDesc& d, const Vector3& position, const Quaternion& rotation,
                     std::vector<float>& vertices, std::vector<int>& indices) {
    MeshData local;
    const MeshData* m = &local;
    Vector3 scale(1);
    switch (d.kind) {
    case ShapeKind::Box: local = MakeBox(d.halfExtents); break;
    case ShapeKind::Sphere: local = MakeCapsule(d.radius, 0, 1, 12, 4); break;
    case ShapeKind::Capsule: local = MakeCapsule(d.radius, std::max(0.0f, d.height - 2 * d.radius), d.axis); break;
    case ShapeKind::Mesh:
        if (!d.mesh) return;
        m = d.mesh.get();
        scale = d.meshScale;
        break;
    }
    // Taken before the new vertices go in, so that several shapes can share the arrays: with 24
    // floats already there, this shape's vertex 0 becomes index 8.
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : m->vertices) {
        Vector3 w = position + rotation * (v * scale);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    // A mirroring scale turns the winding inside out; flip it back so that outward stays outward.
    bool mirrored = scale.x * scale.y * scale.z < 0;
    // Scale (-1, 1, 1) has a negative product and swaps the last two indices; (-1, -1, 1) is only
    // a half turn and leaves them alone.
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        indices.push_back(base + m->indices[t]);
        indices.push_back(base + m->indices[t + (mirrored ? 2 : 1)]);
        indices.push_back(base + m->indices[t + (mirrored ? 1 : 2)]);
    }
}

}  // namespace gw::physics
