// The video player decoding a real file: the pattern clip written by tools/make_video (64×48, 10 fps, 30 frames;
// frame n has (25·(n mod 10), 80·(n div 10), 40) in its top half and pure blue in its bottom half).
#include "engine/video/VideoModule.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/Video.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace gw {
namespace {

// Plays short clips through a VideoPlayer inside a test world and checks the decoded pixels, not
// just the numbers the player reports. The fixture puts an Image and a player on separate objects,
// links them and lets one frame pass; a test then calls Play, Pause or Stop, moves the clock with
// AdvanceReal and compares the result. The colour of a pattern frame encodes its index, so a
// picture that lags behind the reported frame is caught. Later tests feed the player files it
// cannot play and build it from scene data.
const std::string kPattern = GW_SOURCE_DIR "/tests/engine_kinds/data/video_pattern.mp4";

/// The frame index a pattern frame's top colour stands for.
int PatternFrameOf(const Color& top) {
    // Red carries the units and green the tens: frame 17 has a top of (175, 80, 40), so 175 / 25 =
    // 7 and 80 / 80 = 1 give 17. Rounding absorbs the small colour errors of lossy video, as red
    // 172 gives 6.88 and still counts as 7.
    return static_cast<int>(std::lround(top.r * 255 / 25)) + 10 * static_cast<int>(std::lround(top.g * 255 / 80));
}

struct VideoTest : ::testing::Test {
    TestWorld tw;
    Image* screen = nullptr;
    VideoPlayer* player = nullptr;
    // The checks compare sprite addresses, so this object stands for "the image has its own
    // picture back".
    std::shared_ptr<Sprite> poster = Sprite::Create("poster", 2, 2);

    void SetUp() override {
        screen = &tw.Add<Image>(tw.Create("Screen"));
        screen->SetSprite(SpriteRef(poster));
        player = &tw.Add<VideoPlayer>(tw.Create("Player"));
        player->SetTargetImage(screen);
        player->SetUrl(kPattern);
        tw.Step();
    }

    // Both sample points need a texture, so call them only after Play has succeeded. Rows 10 and
    // 40 lie well away from the border of the halves at row 24, where compression can mix the
    // colours.
    Color Top() const { return player->texture()->PixelAt(32, 10); }
    Color Bottom() const { return player->texture()->PixelAt(32, 40); }
    /// The frame the player reports is the one its pixels show, and the image shows those pixels.
    void ExpectShowing(long frame) {
        // A failed ASSERT leaves only this helper; the calling test goes on. It is needed here
        // because the next checks read through the texture.
        ASSERT_TRUE(player->texture());
        EXPECT_EQ(player->frame(), frame);
        EXPECT_EQ(PatternFrameOf(Top()), frame);
        // The tolerance of 0.03 is about 8 of 255 levels, well under the red step of 25 between
        // neighbouring frames.
        EXPECT_NEAR(Top().b, 40 / 255.0f, 0.03f);
        EXPECT_NEAR(Bottom().b, 1.0f, 0.03f);
        EXPECT_NEAR(Bottom().r, 0.0f, 0.03f);
        EXPECT_EQ(screen->sprite().Get(), player->texture().Get());
    }
    int VideoWarnings() const {
        const auto& lines = tw.logLines();
        // rfind with start position 0 can match only at the beginning, so a line that mentions the
        // tag further on is not counted.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("[VideoPlayer]", 0) == 0;
        }));
    }
};

TEST_F(VideoTest, PlayShowsTheFirstFrameAtOnceWithTheFilesSizeAndRate) {
    EXPECT_EQ(screen->sprite().Get(), poster.get());
    // No step follows before the checks: the first frame must be decoded and on the image when
    // Play returns.
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    ExpectShowing(0);
    EXPECT_EQ(player->texture()->width(), 64);
    EXPECT_EQ(player->texture()->height(), 48);
    EXPECT_EQ(player->frameCount(), 30);
    EXPECT_DOUBLE_EQ(player->frameRate(), 10);
    EXPECT_NEAR(Top().r, 0.0f, 0.03f);
    EXPECT_NEAR(Top().a, 1.0f, 0.001f);
    EXPECT_EQ(VideoWarnings(), 0);
}

TEST_F(VideoTest, FramesFollowRealTimeEvenWhileGameTimeStands) {
    player->Play();
    // 1.25 s at 10 fps is 12.5 frames, so frame 12 shows. Times in the middle of a frame keep
    // rounding from tipping the result to a neighbour.
    tw.AdvanceReal(1.25);
    ExpectShowing(12);
    EXPECT_NEAR(Top().r, 50 / 255.0f, 0.03f);
    EXPECT_NEAR(Top().g, 80 / 255.0f, 0.03f);
    Time::SetTimeScale(0);
    // The clock stands at 1.25 + 0.5 = 1.75 s, frame 17, although scaled time adds nothing.
    tw.AdvanceReal(0.5);
    ExpectShowing(17);
    EXPECT_NEAR(player->time(), 1.75, 1e-3);
}

TEST_F(VideoTest, PauseHoldsTheFrameAndPlayGoesOnFromIt) {
    player->Play();
    tw.AdvanceReal(0.55);
    ExpectShowing(5);
    player->Pause();
    const auto revision = player->texture()->revision();
    tw.AdvanceReal(1.0);
    EXPECT_FALSE(player->isPlaying());
    ExpectShowing(5);
    // An unchanged revision shows that the texture was not written again during the pause, which
    // equal pixels alone could not tell.
    EXPECT_EQ(player->texture()->revision(), revision);
    player->Play();
    // 0.55 + 0.3 = 0.85 s gives frame 8; had the paused second counted, it would be 18.
    tw.AdvanceReal(0.3);
    ExpectShowing(8);
}

TEST_F(VideoTest, StopGivesTheImageItsOwnSpriteBackAndPlayStartsOver) {
    player->Play();
    tw.AdvanceReal(0.75);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
    EXPECT_FALSE(player->texture());
    EXPECT_EQ(screen->sprite().Get(), poster.get());
    // Time passes after the stop to show that the player does not pick up again by itself.
    tw.AdvanceReal(0.5);
    EXPECT_EQ(player->frame(), -1);
    player->Play();
    // Playback was at frame 7 when stopped, so 0 proves a rewind rather than a resume.
    ExpectShowing(0);
}

TEST_F(VideoTest, SwitchingThePlayerOffStopsIt) {
    player->Play();
    tw.AdvanceReal(0.25);
    player->gameObject().SetActive(false);
    // Checked without a step in between: switching the object off must stop the player and restore
    // the sprite at once.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(screen->sprite().Get(), poster.get());
}

TEST_F(VideoTest, AVideoThatDoesNotLoopFinishesOnItsLastFrame) {
    player->Play();
    // The clip lasts 30 / 10 = 3 s, so at 2.95 s its last frame is still running.
    tw.AdvanceReal(2.95);
    EXPECT_TRUE(player->isPlaying());
    ExpectShowing(29);
    tw.AdvanceReal(0.1);  // the last frame's tenth of a second is over
    EXPECT_FALSE(player->isPlaying());
    // Unlike Stop, running out keeps the texture and leaves the last picture on the image.
    ExpectShowing(29);
    player->Play();
    ExpectShowing(0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoTest, ALoopingVideoStartsAgainWithoutStopping) {
    player->SetLooping(true);
    player->Play();
    // 3.25 s less one round of 3 s leaves 0.25 s, which is frame 2.
    tw.AdvanceReal(3.25);
    EXPECT_TRUE(player->isPlaying());
    ExpectShowing(2);
    EXPECT_NEAR(player->time(), 0.25, 1e-3);
    tw.AdvanceReal(6.0);  // two more rounds
    ExpectShowing(2);
}

TEST_F(VideoTest, AnotherFileStopsWhatPlays) {
    player->Play();
    tw.AdvanceReal(0.5);
    // The new path alone ends playback; the new file's size and frame count are read after the
    // next Play.
    player->SetUrl(GW_SOURCE_DIR "/Assets/StreamingAssets/menu.mp4");
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(screen->sprite().Get(), poster.get());
    player->Play();
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(player->texture()->width(), 320);
    EXPECT_EQ(player->frameCount(), 60);
}

TEST_F(VideoTest, WithoutAnImageTheVideoStillPlays) {
    player->SetTargetImage(nullptr);
    player->Play();
    tw.AdvanceReal(0.45);
    EXPECT_EQ(player->frame(), 4);
    EXPECT_EQ(PatternFrameOf(Top()), 4);
    EXPECT_EQ(screen->sprite().Get(), poster.get());
}

struct BadFile {
    const char* label;
    // A plain function pointer, so the lambdas below must not capture. It runs inside the test
    // because the folder belongs to that test's world.
    std::string (*make)(const std::filesystem::path& dir);
    // May be empty; the expected message then ends after the colon and space, leaving the
    // decoder's wording open.
    const char* reason;
};

class UnplayableTest : public VideoTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnplayableTest, OneWarningAndNothingPlays) {
    const std::string url = GetParam().make(tw.dataDir());
    player->SetUrl(url);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
    EXPECT_FALSE(player->texture());
    EXPECT_EQ(screen->sprite().Get(), poster.get());
    tw.AdvanceReal(0.5);
    // With the first call this makes three Play calls on the same bad path, yet the count below
    // must stay at one warning.
    player->Play();  // a button pressed again
    player->Pause();
    player->Stop();
    player->Play();
    tw.Step();
    EXPECT_FALSE(player->isPlaying());
    ASSERT_EQ(VideoWarnings(), 1);
    EXPECT_TRUE(tw.Logged("[VideoPlayer] /Player: cannot play '" + url + "': " + GetParam().reason))
        << tw.logLines().back();
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableTest,
    ::testing::Values(
        BadFile{"Missing", [](const std::filesystem::path& d) { return (d / "nothing-here.mp4").string(); },
                "No such file"},
        BadFile{"Garbage",
                [](const std::filesystem::path& d) {
                    // The temporary stream closes at the end of the statement, so the bytes are on
                    // disk before the path is returned.
                    std::ofstream(d / "broken.mp4", std::ios::binary) << std::string(4096, '\x5a');
                    return (d / "broken.mp4").string();
                },
                ""},
        BadFile{"Empty",
                [](const std::filesystem::path& d) {
                    std::ofstream(d / "empty.mp4", std::ios::binary);
                    return (d / "empty.mp4").string();
                },
                ""},
        BadFile{"SoundOnly",
                [](const std::filesystem::path&) { return std::string(GW_SOURCE_DIR "/tests/engine_kinds/data/tone.ogg"); },
                "the file has no video stream"},
        BadFile{"Folder", [](const std::filesystem::path& d) { return d.string(); }, "it is a folder"},
        BadFile{"NoUrl", [](const std::filesystem::path&) { return std::string(); }, "no file is set"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.label); });

TEST_F(VideoTest, LoadsFromSceneData) {
    // The path is spliced into the JSON unescaped, so it must not hold quotes or backslashes.
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Screen", "components": [{"type": "Image"}]},
      {"name": "Player", "components": [{"type": "VideoPlayer", "url": ")" + kPattern +
                            R"(", "targetImage": "/Screen", "isLooping": true}]}]})"));
    auto* p = tw.Find("/Player")->GetComponent<VideoPlayer>();
    EXPECT_EQ(p->url(), kPattern);
    EXPECT_TRUE(p->isLooping());
    EXPECT_EQ(p->targetImage().Get(), tw.Find("/Screen")->GetComponent<Image>());
    EXPECT_FALSE(p->isPlaying());  // nothing plays until asked
    tw.Step();
    EXPECT_EQ(p->frame(), -1);
}

}  // namespace
}  // namespace gw
