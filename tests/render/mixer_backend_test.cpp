// Device sound through SDL_mixer on SDL's dummy audio driver: voices start, stop, loop and take the module's
// gain (source volume, mixer decibels, global volume); with no device at all the game goes on silent.
#include "engine/audio/AudioModule.h"
#include "engine/window/MixerAudioBackend.h"
#include "platform/Audio.h"
#include "tests/support/TestWorld.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace gw {
namespace {

// Writes a 16-bit mono WAV at 8000 frames a second. Numbers go out in the machine's own byte
// order, which has to be little-endian to match the format.
void WriteWav(const std::filesystem::path& file, int frames) {
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(frames) * 2;
    std::ofstream o(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o.write("RIFF", 4);
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
    // header make 36, plus the samples. 16000 frames give 32036.
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    // A square wave: 20 frames high and 20 low make a period of 40, which is 200 Hz at this rate.
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 40) < 20 ? 8000 : -8000));
}

// Sets an environment variable for the length of a scope and puts back the earlier state, so one
// test's driver does not reach the next.
struct EnvOverride {
    EnvOverride(const char* name, const char* value) : name(name) {
        // Copies the value before setenv, which may invalidate the pointer from getenv. The flag
        // tells a variable that was unset from one that was empty.
        if (const char* v = std::getenv(name)) old = v, had = true;
        setenv(name, value, 1);
    }
    ~EnvOverride() {
        if (had)
            setenv(name, old.c_str(), 1);
        else
            unsetenv(name);
    }
    const char* name;
    std::string old;
    bool had = false;
};

TEST(MixerBackendTest, WithoutASoundDeviceTheGameRunsSilentAfterOneWarning) {
    EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
    // Created before the open call so that its log catches the warning.
    TestWorld tw;
    EXPECT_EQ(MixerAudioBackend::Open(), nullptr);
    int warnings = 0;
    for (const auto& line : tw.logLines()) warnings += line.find("[Audio]") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST(MixerBackendTest, VoicesPlayStopLoopAndTakeTheirGain) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    TestWorld tw;
    auto backend = MixerAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    auto* audio = tw.world().GetModule<AudioModule>();
    audio->SetBackend(std::move(backend));

    const auto wav = tw.dataDir() / "bell.wav";
    WriteWav(wav, 8000 * 2);  // two seconds
    std::string error;
    auto clip = AudioClip::LoadAsset(wav.string(), error);
    ASSERT_TRUE(clip) << error;
    auto mixer = AudioMixer::Create("Main", "MasterVolume");

    GameObject& o = tw.Create("Bell");
    AudioSource& src = tw.Add<AudioSource>(o);
    src.SetClip(AudioClipRef(clip));
    src.SetVolume(0.5f);
    // The shared pointer points at the root group but shares ownership of the mixer, so the mixer
    // lives as long as the group is in use.
    src.SetOutput(AudioMixerGroupRef(std::shared_ptr<AudioMixerGroup>(mixer, &mixer->root())));
    src.Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    // A volume of -1 queries without changing. Full volume is 128 in SDL_mixer, so 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(0, -1), 64);

    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));  // half the gain
    Audio::SetGlobalVolume(0.5f);
    tw.Step();
    // -6.0206 dB is a gain of 0.5, so 128 × 0.5 × 0.5 × 0.5 = 16.
    EXPECT_EQ(Mix_Volume(0, -1), 16);
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -80));
    tw.Step();
    EXPECT_EQ(Mix_Volume(0, -1), 0) << "-80 dB is silence";

    src.PlayOneShot(AudioClipRef(clip));
    EXPECT_EQ(Mix_Playing(-1), 2) << "a one-shot plays over the main clip";
    src.Stop();
    // Stopping the source ends the one-shot along with the main clip.
    EXPECT_EQ(Mix_Playing(-1), 0);

    src.SetLoop(true);
    src.Play();
    // Past the two seconds of the clip, so a voice that did not loop would have ended.
    tw.AdvanceReal(2.5);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1) << "a loop keeps its channel past the clip's length";
    o.SetActive(false);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a source switched off falls silent";
}

}  // namespace
}  // namespace gw
