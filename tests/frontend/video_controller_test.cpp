// VideoPlayerController with the shipped menu video (Assets/StreamingAssets/menu.mp4: 320×180, 12 fps, 60 frames):
// it plays on its own when its object starts, and its buttons pause, resume and stop it.
#include "Assets/Scripts/frontend/VideoPlayerController.h"
#include "platform/GameObject.h"
#include "platform/SystemServices.h"
#include "platform/UI.h"
#include "platform/Video.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

// A menu screen: the video's image, its player and controller, and the three buttons bound to the controller.
std::string MenuScene(const std::string& controllerSettings) {
    // The binding names the component as well as the object, since "/Video" holds both a player
    // and a controller.
    auto button = [](const char* name, const char* op) {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Button", "onClick": [
          {"target": "/Video", "component": "VideoPlayerController", "operation": ")" + op + R"("}]}]})";
    };
    // The settings are pasted in behind a comma, so they must be at least one complete JSON
    // member, without braces or a trailing comma.
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        )" + button("Play", "PlayVideo") + ", " + button("Pause", "PauseVideo") + ", " + button("Stop", "StopVideo") +
           R"(]},
      {"name": "Video", "components": [
        {"type": "VideoPlayer", "targetImage": "/Canvas/Screen", "isLooping": true},
        {"type": "VideoPlayerController", )" + controllerSettings + R"(}]}]})";
}

// Both pointers are null until Load succeeds and belong to the world, so each test calls Load
// first.
struct VideoControllerTest : ::testing::Test {
    TestWorld tw;
    VideoPlayer* player = nullptr;
    Image* screen = nullptr;

    void Load(const std::string& controllerSettings) {
        ASSERT_TRUE(tw.LoadJson(MenuScene(controllerSettings)));
        player = tw.Find("/Video")->GetComponent<VideoPlayer>();
        screen = tw.Find("/Canvas/Screen")->GetComponent<Image>();
    }
    // Compares identity, not pixels: the image must hold the very texture the player draws into.
    // Without a texture the answer is false, so two empty pointers do not count as a match.
    bool ImageShowsVideo() const { return player->texture() && screen->sprite().Get() == player->texture().Get(); }
};

TEST_F(VideoControllerTest, PlaysTheDataFoldersFileOnItsOwnWhenItStarts) {
    Load(R"("videoPlayer": "/Video", "videoName": "menu.mp4")");
    // Loading alone must not start playback; that comes with the first frame.
    EXPECT_FALSE(player->isPlaying());
    tw.Step();  // the start: no button pressed
    EXPECT_EQ(player->url(), SystemServices::Current().streamingAssetsPath() + "/menu.mp4");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_TRUE(ImageShowsVideo());
    EXPECT_EQ(player->texture()->width(), 320);
    tw.AdvanceReal(1.0);
    // One second at 12 frames per second.
    EXPECT_EQ(player->frame(), 12);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty log.
    EXPECT_TRUE(tw.logLines().empty()) << tw.logLines().front();
}

TEST_F(VideoControllerTest, ButtonsPauseResumeAndStopThePlayer) {
    Load(R"("videoPlayer": "/Video", "videoName": "menu.mp4")");
    tw.Step();
    tw.AdvanceReal(0.5);
    tw.ClickButton("/Canvas/Pause");
    tw.Step();
    const long held = player->frame();
    EXPECT_FALSE(player->isPlaying());
    // Long enough for 12 frames, so a player that kept running could not still show the held one.
    tw.AdvanceReal(1.0);
    EXPECT_EQ(player->frame(), held);
    EXPECT_TRUE(ImageShowsVideo());

    tw.ClickButton("/Canvas/Play");
    tw.Step();
    EXPECT_TRUE(player->isPlaying());
    tw.AdvanceReal(0.5);
    // Half a second is worth 6 frames; asking for more than 4 leaves room for rounding. Playback
    // from the start would only get back to about the held frame, itself near 6, and fail.
    EXPECT_GT(player->frame(), held + 4);  // went on from the held frame, not from the start

    tw.ClickButton("/Canvas/Stop");
    tw.Step();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
    EXPECT_FALSE(screen->sprite());  // the image's own (empty) sprite again

    tw.ClickButton("/Canvas/Play");
    tw.Step();
    EXPECT_TRUE(player->isPlaying());
    // After a stop, play begins again at frame 0, unlike the resume after a pause.
    EXPECT_EQ(player->frame(), 0);
}

TEST_F(VideoControllerTest, WithoutAPlayerStartAndButtonsDoNothing) {
    // The player component sits on the same object, but the controller is given no reference to it
    // and must not go looking for one.
    Load(R"("videoName": "menu.mp4")");
    tw.Step();
    // Play comes again at the end, to cover a start after a stop as well.
    for (const char* b : {"/Canvas/Play", "/Canvas/Pause", "/Canvas/Stop", "/Canvas/Play"}) {
        tw.ClickButton(b);
        tw.Step();
    }
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->url(), "");
    EXPECT_TRUE(tw.logLines().empty()) << tw.logLines().front();
}

TEST_F(VideoControllerTest, AFileMissingFromTheDataFolderIsOneWarningAndNoVideo) {
    Load(R"("videoPlayer": "/Video", "videoName": "intro.mp4")");
    tw.Step();
    tw.ClickButton("/Canvas/Play");
    tw.AdvanceReal(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(screen->sprite());
    // The automatic start and the click both ask for the missing file, yet only one line may be
    // logged.
    ASSERT_EQ(tw.logLines().size(), 1u);
    EXPECT_TRUE(tw.Logged("[VideoPlayer] /Video: cannot play '" + SystemServices::Current().streamingAssetsPath() +
                          "/intro.mp4'"));
}

}  // namespace
}  // namespace gw
