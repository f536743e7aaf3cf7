// The CPU-side meshes: the unit primitives' sizes and winding, and the OBJ reader.
#include "engine/render/gl/MeshData.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// A shape with the corners of the bounding box it must have, in its own units before any scaling.
struct PrimitiveCase {
    PrimitiveShape shape;
    Vector3 min, max;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasItsUnitSizeAndWindsOutwards) {
    const PrimitiveCase& c = GetParam();
    MeshData m = MakePrimitive(c.shape);
    // With no indices the winding loop would run zero times and pass without testing anything.
    ASSERT_FALSE(m.indices.empty());
    // The built-in shapes set this flag, whereas the parsed OBJ further down must leave it false.
    EXPECT_TRUE(m.consistentWinding);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.boundsMin[i], c.min[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(m.boundsMax[i], c.max[i], 1e-4f) << "axis " << i;
    }
    // Back faces are culled, so every triangle must wind counter-clockwise seen from the side its normals face.
    int wrong = 0;
    // Writing t + 2 < size avoids the unsigned wrap that size - 2 would give on a very short list.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                         &d = m.vertices[m.indices[t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise: edges
        // (0,0,1) and (1,0,0) give (0,1,0), so that triangle faces up.
        Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
        // A triangle without area has no direction; its dot product would be about 0 and be
        // counted as wrong.
        if (glm::length(face) < 1e-9f) continue;  // the poles' slivers
        // On curved shapes the three corner normals differ, so their sum stands for the side the
        // triangle should face.
        if (glm::dot(face, a.normal + b.normal + d.normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// The plane is 10 by 10 and flat, while the cylinder and the capsule are 2 tall and 1 across.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}},
                      PrimitiveCase{PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}));

TEST(MeshDataTest, BoxCornersShareOneSmoothNormalForOutlines) {
    MeshData m = MakePrimitive(PrimitiveShape::Box);
    for (const auto& v : m.vertices) {
        // The signs of a corner's position give its diagonal: (0.5, -0.5, 0.5) becomes (1, -1, 1),
        // normalized to about (0.577, -0.577, 0.577). The faces meeting there must agree on it, or
        // an outline pushed out along it would split at the corner.
        Vector3 expected = glm::normalize(glm::sign(v.position));
        EXPECT_NEAR(glm::dot(v.smoothNormal, expected), 1, 1e-4f);
    }
}

TEST(ObjTest, ReadsPolygonsNormalsAndRelativeIndices) {
    MeshData m;
    std::string error;
    // Negative indices count back from the latest vertex: with four read, -4, -2 and -1 are the
    // first, third and fourth.
    ASSERT_TRUE(ParseObj("# a quad and a triangle\n"
                         "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
                         "vn 0 1 0\nvt 0 0\n"
                         "f 1//1 2//1 3//1 4//1\n"
                         "f -4/1 -2/1 -1/1\n",
                         "quad.obj", m, error))
        << error;
    // The quad gives 2 × 3 indices and the triangle 3, so 9.
    EXPECT_EQ(m.indices.size(), 9u) << "a quad fans into two triangles";
    EXPECT_FALSE(m.consistentWinding);
    EXPECT_EQ(m.boundsMax, Vector3(1, 0, 1));
    // The corner with a normal is shared; the face without normals got its own flat ones.
    EXPECT_EQ(m.vertices.size(), 4u + 3u);
    // The last vertex belongs to the face given without normals, so this checks a normal that the
    // parser worked out.
    EXPECT_NEAR(glm::length(m.vertices.back().normal), 1, 1e-5f);
}

// An OBJ text that must be refused, and a piece of the message it must produce.
struct BadObj {
    const char* text;
    const char* fragment;
};

class BadObjTest : public ::testing::TestWithParam<BadObj> {};

TEST_P(BadObjTest, NamesTheFileAndLine) {
    MeshData m;
    std::string error;
    EXPECT_FALSE(ParseObj(GetParam().text, "shelf.obj", m, error));
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Errors, BadObjTest,
                         ::testing::Values(BadObj{"v 0 0\n", "shelf.obj:1"},
                                           BadObj{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "shelf.obj:3: face corner '3'"},
                                           BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "three corners"},
                                           BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//4 2 3\n", "missing normal"},
                                           BadObj{"v 0 0 0\n", "no faces"}));

TEST(ObjTest, MissingFileIsAnError) {
    MeshData m;
    std::string error;
    EXPECT_FALSE(LoadObjFile("/nonexistent/shelf.obj", m, error));
    EXPECT_NE(error.find("/nonexistent/shelf.obj"), std::string::npos);
}

}  // namespace
}  // namespace gw
