// The sound switch: stored setting, mixer level, button picture; the frame-rate cap; the link button.
#include "FrontendTestSupport.h"

#include "Assets/Scripts/frontend/AudioControl.h"
#include "platform/SystemServices.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace gw::frontend_test {
namespace {

// Checks that one stored flag drives three things together: the button picture, the mixer level
// and the saved setting. Start builds the component with its sprites and mixer and steps the world
// so that it applies the stored value; ExpectState then compares all three at once. Start must run
// before ExpectState, which reads the picture it creates. The last test wires the component from
// scene data and works it through button clicks, including links to open.
class AudioControlTest : public FrontendTest {
protected:
    SpriteRef on{std::make_shared<Sprite>()};
    SpriteRef off{std::make_shared<Sprite>()};
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Main", "MasterVolume");
    Image* picture = nullptr;

    AudioControl& Start() {
        // Neither 0 nor -80, so a level found later must have been written by the component.
        mixer->SetFloat("MasterVolume", -20);
        picture = &tw.Add<Image>(tw.Create("SoundButton"));
        AudioControl& a = tw.Add<AudioControl>(tw.Create("Sound"));
        a.audioOn = on;
        a.audioOff = off;
        a.audioButton = picture;
        a.mixer = AudioMixerRef(mixer);
        tw.Step();
        return a;
    }
    void ExpectState(bool soundOn) {
        EXPECT_EQ(picture->sprite().Get(), (soundOn ? on : off).Get());
        float db = 1;
        ASSERT_TRUE(mixer->GetFloat("MasterVolume", db));
        EXPECT_EQ(db, soundOn ? 0 : -80);
        // The key must exist even when nothing was stored before, so the start saves the default
        // too.
        ASSERT_TRUE(store().HasKey("sound"));
        // The fallback is the opposite of the expected value, so an unreadable setting cannot pass
        // by chance.
        EXPECT_EQ(store().GetBool("sound", !soundOn), soundOn);
    }
};

TEST_F(AudioControlTest, StartCapsTheFrameRateAndAppliesTheStoredSettingOnWhenAbsent) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        bool on;
    };
    // All rounds share one world and mixer; each Start adds new objects and points `picture` at
    // the newest button.
    for (const Case& c : {Case{"absent", -1, true}, Case{"stored on", 1, true}, Case{"stored off", 0, false}}) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        if (c.stored >= 0) store().SetBool("sound", c.stored == 1, true);
        // Clears the cap left by the previous round, so the 60 below comes from this start.
        Time::SetTargetFrameRate(-1);
        Start();
        EXPECT_EQ(Time::targetFrameRate(), 60);
        ExpectState(c.on);
    }
}

TEST_F(AudioControlTest, TwoTogglesComeBackAndShareChangesNothing) {
    AudioControl& a = Start();
    a.ToggleSound();
    ExpectState(false);
    // Called while the sound is off, so a Share that reset the state to the default would show.
    a.Share();
    ExpectState(false);
    a.ToggleSound();
    ExpectState(true);
}

TEST_F(AudioControlTest, FromSceneDataTheButtonsToggleAndOpenOnlyWebLinks) {
    // The exposed name differs from the fixture's "MasterVolume", which proves that the component
    // uses the parameter named in the scene.
    assets.Write("Audio/Main.mixer.json", R"({"groups": [{"name": "Master", "volume": 0, "exposed": "Volume"}]})");
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Sound", "components": [{"type": "AudioControl", "mixer": "Audio/Main.mixer.json",
        "mixerParameter": "Volume"}]},
      {"name": "Toggle", "components": [{"type": "Button", "onClick": [{"target": "/Sound", "operation": "ToggleSound"}]}]},
      {"name": "Site", "components": [{"type": "Button", "onClick": [{"target": "/Sound", "operation": "OpenURL",
        "argument": "string", "stringArgument": "https://example.com/gloamward"}]}]},
      {"name": "Bad", "components": [{"type": "Button", "onClick": [{"target": "/Sound", "operation": "OpenURL",
        "argument": "string", "stringArgument": "file:///etc/passwd"}]}]}]})"));
    tw.Step();
    AudioMixer& m = *tw.Find("/Sound")->GetComponent<AudioControl>()->mixer.Get();
    float db = 1;
    ASSERT_TRUE(m.GetFloat("Volume", db));
    EXPECT_EQ(db, 0);

    tw.ClickButton("/Toggle");
    tw.ClickButton("/Site");
    tw.ClickButton("/Bad");
    tw.Step();
    ASSERT_TRUE(m.GetFloat("Volume", db));
    EXPECT_EQ(db, -80);
    EXPECT_FALSE(store().GetBool("sound", true));
    // Comparing the whole list also proves that the file link was refused, not merely that the web
    // link was opened.
    EXPECT_EQ(SystemServices::Current().openedUrls(), (std::vector<std::string>{"https://example.com/gloamward"}));
}

}  // namespace
}  // namespace gw::frontend_test
