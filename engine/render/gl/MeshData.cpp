/*
 * Builds triangle meshes in memory, either from formulas for the primitives or from OBJ text. Both
 * ways append vertices and indices to a MeshData and end in FinishMesh, which needs the complete
 * vertex list to derive the smoothed normals and the bounds. The round shapes share one path: a
 * profile of points and normals is swept about the Y axis by Revolve, and Cap closes flat ends.
 * The OBJ reader works on a local mesh and hands it over only when the whole text has been read
 * without an error.
 */
#include "engine/render/gl/MeshData.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace gw {

namespace {

constexpr float kPi = 3.14159265358979f;

// Takes the corners in order round the face and splits them along a–c: with base 4 the indices are
// 4,5,6 and 4,6,7. The four vertices are new for each call, so neighbouring quads keep their own
// normals and a hard edge.
void AddQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vector3& p : {a, b, c, d}) m.vertices.push_back({p, n, n});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Six quads with nothing shared give 24 vertices and 36 indices; FinishMesh later joins the
// corners through smoothNormal alone.
MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // Each face listed counter-clockwise as seen from outside (right-handed maths: a × b points out).
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

MeshData Plane() {
    MeshData m;
    const float h = 5;
    AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return m;
}

// A surface of revolution about +Y through the profile points (radius, y), from bottom to top, with the normal
// of each profile point given. Rings share no vertices with neighbours of another normal.
void Revolve(MeshData& m, const std::vector<std::pair<Vector2, Vector2>>& profile, int segments) {
    // Indices are offset by what the mesh already holds, so shapes can be added one after another.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const auto& [p, n] : profile)
        for (int s = 0; s <= segments; ++s) {
            // The loop runs to s == segments, so the first column is repeated at the full turn and
            // the last quad needs no wrap-around index.
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            Vector3 pos(p.x * sn, p.y, p.x * c);
            Vector3 nor(n.x * sn, n.y, n.x * c);
            // A zero normal is left as it is, since normalizing it would divide by zero.
            if (glm::length(nor) > 0) nor = glm::normalize(nor);
            m.vertices.push_back({pos, nor, nor});
        }
    // One ring is segments + 1 vertices. With 24 segments the first quad has i0 = 0, i1 = 1, i2 =
    // 25, i3 = 26 and becomes the triangles 0,1,26 and 0,26,25.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    // Written as r + 1 < size so that an empty profile draws nothing instead of wrapping the
    // unsigned subtraction.
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
            // Seen from outside, going up the profile and round the axis from +Z towards +X.
            for (std::uint32_t i : {i0, i1, i3, i0, i3, i2}) m.indices.push_back(i);
        }
}

// A fan round a centre vertex, with rim vertices of its own so that the edge to the side wall
// stays hard. The angles are those of Revolve, which makes the rim meet a wall of the same radius
// and segment count.
void Cap(MeshData& m, float y, float radius, int segments, bool up) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    Vector3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n, n});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)}, n, n});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        std::uint32_t a = centre + 1 + s, b = a + 1;
        // Angles run from +Z towards +X, which is counter-clockwise seen from above; the lower cap
        // swaps two corners to face down.
        if (up) {
            for (std::uint32_t i : {centre, a, b}) m.indices.push_back(i);
        } else {
            for (std::uint32_t i : {centre, b, a}) m.indices.push_back(i);
        }
    }
}

// Half sphere profile from the pole to the equator (bottom) or the equator to the pole (top).
void Hemisphere(std::vector<std::pair<Vector2, Vector2>>& profile, float centreY, float radius, bool top,
                int rings) {
    // Adds rings + 1 points, both ends included. With 8 rings and top set, i = 4 is latitude 45°,
    // so the normal is about (0.707, 0.707) and the point lies at that normal times the radius
    // above centreY.
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        float phi = top ? t * kPi / 2 : -kPi / 2 + t * kPi / 2;  // latitude
        Vector2 n(std::cos(phi), std::sin(phi));
        profile.push_back({{radius * n.x, centreY + radius * n.y}, n});
    }
}

MeshData Sphere() {
    MeshData m;
    std::vector<std::pair<Vector2, Vector2>> profile;
    Hemisphere(profile, 0, 0.5f, false, 8);
    // Both halves contain the equator; dropping one copy avoids a band of no height. That leaves
    // 17 profile points.
    profile.pop_back();
    Hemisphere(profile, 0, 0.5f, true, 8);
    Revolve(m, profile, 24);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    Revolve(m, {{{0.5f, -1}, {1, 0}}, {{0.5f, 1}, {1, 0}}}, 24);
    Cap(m, 1, 0.5f, 24, true);
    Cap(m, -1, 0.5f, 24, false);
    return m;
}

MeshData Capsule() {
    MeshData m;
    std::vector<std::pair<Vector2, Vector2>> profile;
    Hemisphere(profile, -0.5f, 0.5f, false, 8);
    // Here both equators stay, at y = -0.5 and y = 0.5: the band Revolve puts between them is the
    // straight wall. The poles reach -1 and 1.
    Hemisphere(profile, 0.5f, 0.5f, true, 8);
    Revolve(m, profile, 24);
    return m;
}

}  // namespace

void FinishMesh(MeshData& m) {
    // Keyed by the exact coordinates, so vertices merge only when their positions compare equal;
    // nearly equal ones stay apart.
    std::map<std::tuple<float, float, float>, Vector3> sums;
    for (const auto& v : m.vertices) sums[{v.position.x, v.position.y, v.position.z}] += v.normal;
    for (auto& v : m.vertices) {
        Vector3 s = sums[{v.position.x, v.position.y, v.position.z}];
        // At a box corner (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), giving about (0.577,
        // 0.577, 0.577). Opposite normals can cancel out; the vertex then keeps its own normal.
        v.smoothNormal = glm::length(s) > 1e-6f ? glm::normalize(s) : v.normal;
    }
    if (m.vertices.empty()) return;
    // Started from a real vertex, so a mesh away from the origin does not get the origin in its
    // bounds.
    m.boundsMin = m.boundsMax = m.vertices.front().position;
    for (const auto& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
}

MeshData MakePrimitive(PrimitiveShape shape) {
    MeshData m;
    switch (shape) {
        case PrimitiveShape::Box: m = Box(); break;
        case PrimitiveShape::Plane: m = Plane(); break;
        case PrimitiveShape::Sphere: m = Sphere(); break;
        case PrimitiveShape::Cylinder: m = Cylinder(); break;
        case PrimitiveShape::Capsule: m = Capsule(); break;
        // Returns before the winding flag is set, so the empty mesh keeps its defaults.
        case PrimitiveShape::Mesh: return m;
    }
    m.consistentWinding = true;
    FinishMesh(m);
    return m;
}

bool ParseObj(const std::string& text, const std::string& label, MeshData& out, std::string& error) {
    std::vector<Vector3> positions, normals;
    std::map<std::pair<long, long>, std::uint32_t> shared;  // (position, normal) → vertex
    MeshData m;
    std::istringstream in(text);
    std::string line;
    long lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = label + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // OBJ counts from 1, and negative numbers count back from the latest entry read so far: with 8
    // positions, 1 gives 0 and -1 gives 7. Zero gives -1, which the range check rejects for a
    // position.
    auto resolve = [](long i, std::size_t count) -> long {
        return i > 0 ? i - 1 : (i < 0 ? static_cast<long>(count) + i : -1);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string kind;
        if (!(ls >> kind) || kind[0] == '#') continue;
        if (kind == "v" || kind == "vn") {
            Vector3 p;
            if (!(ls >> p.x >> p.y >> p.z)) return fail("expected three numbers after '" + kind + "'");
            (kind == "v" ? positions : normals).push_back(p);
        } else if (kind == "f") {
            std::vector<std::pair<long, long>> corners;
            std::string token;
            while (ls >> token) {
                long v = 0, n = 0;
                // For "3/7/2" the slashes are at 1 and 3, so v = 3 and n = 2; the texture index is
                // skipped. "3//2" reads the same, while "3" and "3/7" leave n at 0, meaning no
                // normal.
                std::size_t s1 = token.find('/');
                try {
                    v = std::stol(token.substr(0, s1));
                    if (s1 != std::string::npos) {
                        std::size_t s2 = token.find('/', s1 + 1);
                        if (s2 != std::string::npos && s2 + 1 < token.size()) n = std::stol(token.substr(s2 + 1));
                    }
                } catch (...) {
                    return fail("bad face corner '" + token + "'");
                }
                long vi = resolve(v, positions.size()), ni = n ? resolve(n, normals.size()) : -1;
                if (vi < 0 || vi >= static_cast<long>(positions.size()))
                    return fail("face corner '" + token + "' names a missing vertex");
                if (n && (ni < 0 || ni >= static_cast<long>(normals.size())))
                    return fail("face corner '" + token + "' names a missing normal");
                corners.push_back({vi, ni});
            }
            if (corners.size() < 3) return fail("a face needs three corners");
            // The face normal comes from the first three corners. If they lie on one line the
            // cross product vanishes and up is used instead.
            Vector3 flat = glm::cross(positions[static_cast<std::size_t>(corners[1].first)] -
                                          positions[static_cast<std::size_t>(corners[0].first)],
                                      positions[static_cast<std::size_t>(corners[2].first)] -
                                          positions[static_cast<std::size_t>(corners[0].first)]);
            flat = glm::length(flat) > 1e-12f ? glm::normalize(flat) : Vector3(0, 1, 0);
            std::vector<std::uint32_t> ids;
            for (const auto& [vi, ni] : corners) {
                if (ni < 0) {  // flat normal: a vertex of this face alone
                    ids.push_back(static_cast<std::uint32_t>(m.vertices.size()));
                    m.vertices.push_back({positions[static_cast<std::size_t>(vi)], flat, flat});
                    continue;
                }
                // The size passed in is the index the vertex pushed below will get; for a pair
                // already known it is ignored and the stored index is reused.
                auto [it, added] = shared.try_emplace({vi, ni}, static_cast<std::uint32_t>(m.vertices.size()));
                if (added) {
                    Vector3 nor = normals[static_cast<std::size_t>(ni)];
                    nor = glm::length(nor) > 1e-12f ? glm::normalize(nor) : flat;
                    m.vertices.push_back({positions[static_cast<std::size_t>(vi)], nor, nor});
                }
                ids.push_back(it->second);
            }
            // Five corners become 0,1,2 then 0,2,3 then 0,3,4.
            for (std::size_t i = 1; i + 1 < ids.size(); ++i)
                for (std::uint32_t id : {ids[0], ids[i], ids[i + 1]}) m.indices.push_back(id);
        }
        // Everything else (vt, o, g, s, usemtl, mtllib) does not change the shape.
    }
    if (m.indices.empty()) {
        lineNo = 0;
        error = label + ": no faces";
        return false;
    }
    FinishMesh(m);
    out = std::move(m);
    return true;
}

bool LoadObjFile(const std::string& file, MeshData& out, std::string& error) {
    // Binary mode leaves line ends untouched; ParseObj strips the carriage returns itself.
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        error = "mesh file '" + file + "' cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseObj(ss.str(), file, out, error);
}

}  // namespace gw
