/*
 * Tests audio clips, sources and mixers without a sound device, on files written to the world's
 * data directory and on clips made in memory. A source's Play reaches the module, which keeps the
 * playing voices, logs plays and stops, and passes gain and loop changes to a back end. Clips run
 * out in real time, so the tests advance real and not game time. They read the log and isPlaying,
 * and one swaps in a recording back end to see the gain that finally arrives.
 */
#include "engine/audio/AudioModule.h"
#include "platform/Audio.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>

namespace gw {
namespace {

// A minimal PCM WAV: `frames` frames of silence.
void WriteWav(const std::filesystem::path& file, int rate, int channels, int bits, int frames) {
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Size of the sample data: 11025 frames of 2 channels at 16 bits make 11025 * 2 * 16 / 8 =
    // 44100 bytes.
    const std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
    f.write("RIFF", 4);
    // A RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    f.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    f.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// The temporary stream is destroyed at the end of the statement, which closes the file before the
// caller goes on to load it.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

/// Remembers what the module asked of its back end.
struct RecordingBackend final : AudioBackend {
    struct State {
        float gain;
        bool loop;
        bool playing;
    };
    // Both pointers refer to variables of the test, so it can read the record while the module
    // owns the back end. They must stay valid for as long as the module may call it.
    std::map<std::uint64_t, State>* voices;
    int* starts;
    void StartVoice(const AudioVoice& v) override {
        (*voices)[v.id] = {v.gain, v.loop, true};
        ++*starts;
    }
    void UpdateVoice(std::uint64_t id, float gain, bool loop) override {
        (*voices)[id].gain = gain;
        (*voices)[id].loop = loop;
    }
    // Marks the entry and keeps it, so a test can still look at a voice that has stopped.
    void StopVoice(std::uint64_t id) override { (*voices)[id].playing = false; }
};

struct AudioTest : ::testing::Test {
    AudioModule& Module() { return *tw.world().GetModule<AudioModule>(); }
    // The clip takes the object's name, so the log can be asked for a source's plays by that name.
    // It is made in memory from a length; no file is read.
    AudioSource& NewSource(const char* name, float seconds) {
        auto& s = tw.Add<AudioSource>(tw.Create(name));
        s.SetClip(AudioClip::Create(name, seconds));
        return s;
    }
    TestWorld tw;
};

TEST_F(AudioTest, LoadsWavAndOggLengthsWithoutADevice) {
    WriteWav(tw.dataDir() / "door.wav", 22050, 2, 16, 11025);
    std::string error;
    auto wav = AudioClip::LoadAsset((tw.dataDir() / "door.wav").string(), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->name(), "door");
    EXPECT_EQ(wav->frequency(), 22050);
    EXPECT_EQ(wav->channels(), 2);
    // samples() counts per channel: the stereo file holds 22050 values but 11025 samples, and
    // 11025 / 22050 Hz = 0.5 s.
    EXPECT_EQ(wav->samples(), 11025);
    EXPECT_FLOAT_EQ(wav->length(), 0.5f);

    auto ogg = AudioClip::LoadAsset(GW_SOURCE_DIR "/tests/engine_kinds/data/tone.ogg", error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->name(), "tone");
    EXPECT_EQ(ogg->frequency(), 22050);
    EXPECT_EQ(ogg->channels(), 1);
    EXPECT_NEAR(ogg->length(), 0.5f, 0.01f);
}

TEST_F(AudioTest, BadSoundFilesAreLoadErrors) {
    WriteText(tw.dataDir() / "noise.wav", "not a riff file");
    WriteText(tw.dataDir() / "noise.ogg", "not an ogg file");
    WriteText(tw.dataDir() / "song.mp3", "");
    // missing.wav is never written, the two noise files hold plain text, and song.mp3 is empty.
    // Each error has to name its file.
    for (const char* name : {"missing.wav", "noise.wav", "noise.ogg", "song.mp3"}) {
        std::string error;
        EXPECT_FALSE(AudioClip::LoadAsset((tw.dataDir() / name).string(), error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    std::string error = tw.TryLoadJson(
        R"({"objects": [{"name": "Horn", "components": [{"type": "AudioSource", "clip": "Audio/none.wav"}]}]})");
    EXPECT_NE(error.find("Audio/none.wav"), std::string::npos) << error;
}

TEST_F(AudioTest, PlaysInRealTimeAndTheLogCountsEveryPlay) {
    AudioSource& door = NewSource("door", 0.5f);
    AudioSource& chime = NewSource("chime", 2.0f);
    tw.Step();
    door.Play();
    chime.Play();
    EXPECT_TRUE(door.isPlaying());
    tw.world().SetTimeScale(0);  // a stopped game does not stop its sounds
    // 0.45 s is short of the door's 0.5 s; the next 0.1 s takes it past the end, while the 2 s
    // chime goes on.
    tw.AdvanceReal(0.45);
    EXPECT_TRUE(door.isPlaying());
    tw.AdvanceReal(0.1);
    EXPECT_FALSE(door.isPlaying());
    EXPECT_TRUE(chime.isPlaying());

    door.Play();
    door.Play();  // restarts: still one voice
    // One voice each for the door and the chime. The play that was cut short still counts, which
    // makes three plays of the door below.
    EXPECT_EQ(Module().playingVoiceCount(), 2u);
    chime.Stop();
    EXPECT_FALSE(chime.isPlaying());

    EXPECT_EQ(tw.SoundPlays("door"), 3);
    EXPECT_EQ(tw.SoundPlays("chime"), 1);
    EXPECT_EQ(Module().log().PlayCount(door), 3);
    EXPECT_EQ(Module().log().StopCount(chime), 1);
    chime.Stop();  // nothing left to cut short
    EXPECT_EQ(Module().log().StopCount(chime), 1);
}

TEST_F(AudioTest, OneShotsPlayOverTheMainClipAndStopEndsThemToo) {
    AudioSource& gun = NewSource("gun", 1.0f);
    AudioClipRef shot(AudioClip::Create("shot", 0.2f));
    tw.Step();
    gun.PlayOneShot(shot);
    gun.PlayOneShot(shot, 0.5f);
    EXPECT_FALSE(gun.isPlaying()) << "isPlaying reports the main clip only";
    gun.Play();
    // Two overlapping shots and the main clip. After 0.25 s the 0.2 s shots are over and only the
    // 1 s main clip is left.
    EXPECT_EQ(Module().playingVoiceCount(), 3u);
    tw.AdvanceReal(0.25);
    EXPECT_EQ(Module().playingVoiceCount(), 1u);
    gun.PlayOneShot(shot);
    gun.Stop();
    EXPECT_EQ(Module().playingVoiceCount(), 0u);
    EXPECT_EQ(Module().log().PlayCount(gun, "shot"), 3);
    EXPECT_EQ(Module().log().PlayCount(gun, "gun"), 1);
    gun.PlayOneShot(AudioClipRef());  // no clip: nothing
    EXPECT_EQ(Module().log().PlayCount(gun), 4);
}

TEST_F(AudioTest, LoopingSwitchingOffAndInactiveSources) {
    AudioSource& alarm = NewSource("alarm", 0.3f);
    alarm.SetLoop(true);
    tw.Step();
    alarm.Play();
    // More than three passes of the 0.3 s clip. Neither a new pass nor the refused Play below
    // counts as a play, so the final count is 1.
    tw.AdvanceReal(1.0);
    EXPECT_TRUE(alarm.isPlaying());
    alarm.gameObject().SetActive(false);  // switching the object off silences it
    EXPECT_FALSE(alarm.isPlaying());
    alarm.Play();
    EXPECT_FALSE(alarm.isPlaying());
    EXPECT_TRUE(tw.Logged("[AudioSource] /alarm: cannot play a source that is not active"));
    EXPECT_EQ(tw.SoundPlays("alarm"), 1);
}

TEST_F(AudioTest, PlayOnAwakeFromSceneData) {
    WriteWav(tw.dataDir() / "hum.wav", 8000, 1, 8, 8000);
    const std::string clip = (tw.dataDir() / "hum.wav").string();
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
        {"name": "Hum", "components": [{"type": "AudioSource", "clip": ")" + clip + R"(", "playOnAwake": true, "loop": true, "volume": 0.5}]},
        {"name": "Quiet", "active": false, "components": [{"type": "AudioSource", "clip": ")" + clip + R"(", "playOnAwake": true}]},
        {"name": "Horn", "components": [{"type": "AudioSource", "clip": ")" + clip + R"("}]}]})"));
    tw.Step();
    EXPECT_TRUE(tw.Find("/Hum")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(tw.Find("/Hum")->GetComponent<AudioSource>()->volume(), 0.5f);
    // Quiet is inactive and Horn does not ask to play, so only Hum has started. The three share
    // one clip, and SoundPlays adds up over them.
    EXPECT_EQ(tw.SoundPlays("hum"), 1);
    tw.Find("/Quiet")->SetActive(true);  // plays when it becomes active
    EXPECT_EQ(tw.SoundPlays("hum"), 2);
    EXPECT_FALSE(tw.Find("/Horn")->GetComponent<AudioSource>()->isPlaying());
}

// -6.0206 dB is a gain of 10^(-6.0206 / 20) = 0.5, which keeps the expected values simple. Effects
// names neither a parent nor an exposed parameter, for the checks on both.
const char* kMixer = R"({"groups": [
    {"name": "Master", "volume": 0, "exposed": "MasterVolume"},
    {"name": "Music", "parent": "Master", "volume": -6.0206, "exposed": "MusicVolume"},
    {"name": "Effects"}]})";

TEST_F(AudioTest, MixerParametersAreDecibelsOnGroupVolumes) {
    WriteText(tw.dataDir() / "Main.mixer.json", kMixer);
    std::string error;
    auto mixer = AudioMixer::LoadAsset((tw.dataDir() / "Main.mixer.json").string(), error);
    ASSERT_TRUE(mixer) << error;
    EXPECT_EQ(mixer->name(), "Main");
    AudioMixerGroup* music = mixer->FindGroup("Music");
    AudioMixerGroup* effects = mixer->FindGroup("Effects");
    ASSERT_TRUE(music && effects);
    EXPECT_EQ(effects->parent(), &mixer->root()) << "a group without a parent hangs under the root";
    EXPECT_NEAR(music->EffectiveGain(), 0.5f, 1e-4);

    struct Case {
        float db;
        float rootGain;
    };
    // The gain is 10^(dB / 20), so -20 gives 0.1 and 6.0206 gives 2, with silence from -80 down.
    // Music multiplies its own 0.5 by the root's gain. The value read back is the one that was
    // set, even -100.
    for (Case c : {Case{0, 1}, Case{-80, 0}, Case{-100, 0}, Case{-20, 0.1f}, Case{6.0206f, 2}}) {
        EXPECT_TRUE(mixer->SetFloat("MasterVolume", c.db));
        float read = 1234;
        EXPECT_TRUE(mixer->GetFloat("MasterVolume", read));
        EXPECT_FLOAT_EQ(read, c.db);
        EXPECT_NEAR(mixer->root().EffectiveGain(), c.rootGain, 1e-4) << c.db;
        EXPECT_NEAR(music->EffectiveGain(), c.rootGain * 0.5f, 1e-4) << c.db;
    }
    // A name that no group exposes fails both ways, and the output variable keeps its value.
    float untouched = 7;
    EXPECT_FALSE(mixer->SetFloat("EffectsVolume", -10));
    EXPECT_FALSE(mixer->GetFloat("EffectsVolume", untouched));
    EXPECT_EQ(untouched, 7);

    // One mixer per file within a world: what a scene set holds for the next load of the same file.
    auto again = AudioMixer::LoadAsset((tw.dataDir() / "." / "Main.mixer.json").string(), error);
    EXPECT_EQ(again, mixer);
}

TEST_F(AudioTest, BadMixerFilesAreLoadErrors) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"groups": []})", "non-empty list"},
        {R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "parent 'C'"},
        {R"({"groups": [{"name": "A", "exposed": "V"}, {"name": "B", "exposed": "V"}]})", "exposed twice"},
        {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "defined twice"},
        {R"({"groups": [{"name": "A", "gain": 1}]})", "unknown field 'gain'"},
        {R"({"groups": [{"name": "A", "volume": "loud"}]})", "wrong type"},
        {R"({"group": []})", "unknown key 'group'"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a file of its own, because a world keeps one mixer per file.
        const auto file = tw.dataDir() / ("bad" + std::to_string(i++) + ".mixer.json");
        WriteText(file, c.json);
        std::string error;
        EXPECT_FALSE(AudioMixer::LoadAsset(file.string(), error)) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST_F(AudioTest, BackEndHearsSourceVolumeMixerGroupAndGlobalVolume) {
    WriteText(tw.dataDir() / "Main.mixer.json", kMixer);
    // 80000 frames at 8000 Hz last 10 s, so the sound does not run out in the middle of the test.
    WriteWav(tw.dataDir() / "theme.wav", 8000, 1, 16, 80000);
    std::map<std::uint64_t, RecordingBackend::State> voices;
    int starts = 0;
    auto backend = std::make_unique<RecordingBackend>();
    backend->voices = &voices;
    backend->starts = &starts;
    Module().SetBackend(std::move(backend));

    const std::string dir = tw.dataDir().string();
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource",
        "clip": ")" + dir + R"(/theme.wav", "volume": 0.8, "loop": true,
        "output": ")" + dir + R"(/Main.mixer.json#Music"}]}]})"));
    AudioSource& radio = *tw.Find("/Radio")->GetComponent<AudioSource>();
    ASSERT_TRUE(radio.output());
    EXPECT_EQ(radio.output()->name(), "Music");
    radio.Play();
    ASSERT_EQ(voices.size(), 1u);
    // The reference holds to the end of the test, since std::map does not move its elements and
    // the recorder erases none.
    auto& v = voices.begin()->second;
    // 0.8 from the source times 0.5 from Music, with the root at 0 dB.
    EXPECT_NEAR(v.gain, 0.4f, 1e-4);
    EXPECT_TRUE(v.loop);

    // Sound off, as the settings switch does it: the exposed master volume to -80 dB.
    radio.output()->mixer().SetFloat("MasterVolume", -80);
    tw.Step();
    // Exactly 0, with no tolerance: -80 dB counts as silence, where the plain formula would leave
    // 0.8 * 0.5 * 0.0001.
    EXPECT_EQ(v.gain, 0);
    EXPECT_TRUE(radio.isPlaying()) << "a silenced source still plays";
    radio.output()->mixer().SetFloat("MasterVolume", 0);
    Audio::SetGlobalVolume(0.5f);
    EXPECT_FLOAT_EQ(Audio::globalVolume(), 0.5f);
    radio.SetLoop(false);
    tw.Step();
    // Source, group and global volume multiply: 0.8 * 0.5 * 0.5 = 0.2. Changes made between frames
    // reach the voice with the step.
    EXPECT_NEAR(v.gain, 0.2f, 1e-4);
    EXPECT_FALSE(v.loop);
    radio.Stop();
    EXPECT_FALSE(v.playing);
    // The gain and loop changes went to the running voice; none of them started another.
    EXPECT_EQ(starts, 1);

    std::string error = tw.TryLoadJson(R"({"objects": [{"name": "R", "components": [{"type": "AudioSource",
        "output": ")" + dir + R"(/Main.mixer.json#Voices"}]}]})");
    EXPECT_NE(error.find("no group 'Voices'"), std::string::npos) << error;
    Module().SetBackend(std::make_unique<SilentAudioBackend>());  // the recorder's maps end with this test
}

}  // namespace
}  // namespace gw
