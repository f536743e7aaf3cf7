// A video's frames on screen: the UI image a VideoPlayer draws into shows the frame decoded last, uploaded again
// as the video moves on, and its own colour again once the player stops. GL 3.3 core and GLES 3.0.
#include "tests/render/RenderFixture.h"

#include "engine/ui/UiModule.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/Video.h"

namespace gw {
namespace {

using testing::RenderFixture;

struct VideoFrames : ::testing::TestWithParam<bool> {
    void SetUp() override {
        if (!f.Open(GetParam(), 320, 240)) GTEST_SKIP() << f.skipReason;
        // The pattern clip (tools/make_video): frame n's top half is (25·(n mod 10), 80·(n div 10), 40), its
        // bottom half blue. The image is white, so the frames show untinted.
        ASSERT_TRUE(f.Load(R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [0, 0]}],
          "children": [{"name": "Screen", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [1, 1, 1, 1]}]}]},
          {"name": "Player", "components": [{"type": "VideoPlayer", "targetImage": "/Hud/Screen",
            "url": ")" GW_SOURCE_DIR R"(/tests/engine_kinds/data/video_pattern.mp4"}]}]})"));
        player = f.world->FindByPath("/Player")->GetComponent<VideoPlayer>();
    }
    /// Moves the video on by `seconds` and holds it there, so the window's own frame times do not move it on.
    void MoveOn(double seconds) {
        player->Play();
        player->Advance(seconds);
        player->Pause();
    }
    RenderFixture f;
    VideoPlayer* player = nullptr;
};

TEST_P(VideoFrames, TheImageShowsEachNewFrame) {
    MoveOn(0);
    const FrameCapture& first = f.Capture();
    const Color top = first.At(160, 50), bottom = first.At(160, 190);
    EXPECT_NEAR(top.r, 0.0f, 0.04f);
    EXPECT_NEAR(top.b, 40 / 255.0f, 0.04f);
    EXPECT_NEAR(bottom.b, 1.0f, 0.04f);
    EXPECT_NEAR(bottom.r, 0.0f, 0.04f);

    const Sprite* texture = player->texture().Get();
    MoveOn(1.25);  // frame 12, (50, 80, 40), into the same picture
    ASSERT_EQ(player->texture().Get(), texture);
    const FrameCapture& later = f.Capture();
    EXPECT_NEAR(later.At(160, 50).r, 50 / 255.0f, 0.04f);
    EXPECT_NEAR(later.At(160, 50).g, 80 / 255.0f, 0.04f);

    player->Stop();  // the image's own white, untextured
    const FrameCapture& stopped = f.Capture();
    EXPECT_NEAR(stopped.At(160, 50).r, 1.0f, 0.02f);
    EXPECT_NEAR(stopped.At(160, 190).g, 1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Gl, VideoFrames, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Gles3" : "Gl33"; });

}  // namespace
}  // namespace gw
