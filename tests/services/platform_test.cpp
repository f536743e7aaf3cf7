// PlatformLayer: its own time scale against the engine clock, volume, device kind, languages, game-ready signal.
#include "platform/Audio.h"
#include "ServicesTestSupport.h"

#include "platform/PlatformLayer.h"
#include "platform/SystemServices.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace gw::testing_services {
namespace {

using PlatformLayerTest = ServicesTest;

TEST_F(PlatformLayerTest, ItsTimeScaleDrivesTheEngineClockButNotTheOtherWayRound) {
    PlatformLayer& p = PlatformLayer::Current();
    EXPECT_EQ(p.timeScale(), 1.0f);

    // The platform passes its scale on to the engine clock. Nothing is passed back, so the two
    // values can differ until the platform sets its own again.
    p.SetTimeScale(0);  // pause menu
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double frozen = tw.world().time();
    tw.Step(10);
    // Exact equality is right for the doubles: at scale 0 ten steps add nothing at all.
    EXPECT_EQ(tw.world().time(), frozen);

    // The engine clock set directly (a finished rewarded video) runs time again; the platform still says 0.
    Time::SetTimeScale(1);
    EXPECT_EQ(p.timeScale(), 0.0f);
    tw.Step(10);
    EXPECT_GT(tw.world().time(), frozen);

    // And the other way: the lose panel stops the engine clock, the platform still reports 1.
    p.SetTimeScale(1);
    Time::SetTimeScale(0);
    EXPECT_EQ(p.timeScale(), 1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // A negative scale is clamped to 0, and the engine clock gets the clamped value, not -2.
    p.SetTimeScale(-2);
    EXPECT_EQ(p.timeScale(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(PlatformLayerTest, GlobalVolumeReachesTheAudioModule) {
    PlatformLayer& p = PlatformLayer::Current();
    EXPECT_EQ(p.globalVolume(), 1.0f);
    // 0.25 has an exact binary form, so the float checks below can use plain equality.
    p.SetGlobalVolume(0.25f);
    EXPECT_EQ(p.globalVolume(), 0.25f);
    EXPECT_EQ(Audio::globalVolume(), 0.25f);
}

TEST_F(PlatformLayerTest, GameReadyIsALogLine) {
    EXPECT_FALSE(PlatformLayer::Current().gameReadySent());
    PlatformLayer::Current().GameReady();
    EXPECT_TRUE(PlatformLayer::Current().gameReadySent());
    EXPECT_TRUE(tw.Logged("[PlatformLayer] game ready"));
}

TEST_F(PlatformLayerTest, DeviceKindComesFromTheOptionsAndIsDesktopByDefault) {
    EXPECT_EQ(PlatformLayer::Current().deviceKind(), DeviceKind::Desktop);
    ServicesOptions o;
    // The same options object serves all three restarts, with just the device changed. The second
    // one shows that "mobile" does not carry over, and the third that an unknown kind falls back
    // to Desktop and is logged.
    o.device = "mobile";
    Restart(o);
    EXPECT_TRUE(PlatformLayer::Current().isMobile());
    o.device = "Desktop";
    Restart(o);
    EXPECT_FALSE(PlatformLayer::Current().isMobile());
    o.device = "tablet";
    Restart(o);
    EXPECT_EQ(PlatformLayer::Current().deviceKind(), DeviceKind::Desktop);
    EXPECT_TRUE(tw.Logged("unknown device kind \"tablet\""));
}

TEST_F(PlatformLayerTest, LanguagesComeFromTheOptions) {
    // The two languages are separate settings: the platform's is given here by name, the system's
    // as a locale code, and neither changes the other.
    ServicesOptions o;
    o.platformLanguage = "Russian";
    o.systemLanguage = "tr_TR.UTF-8";
    Restart(o);
    EXPECT_EQ(PlatformLayer::Current().language(), Language::Russian);
    EXPECT_EQ(SystemServices::Current().systemLanguage(), "Turkish");

    PlatformLayer::Current().SetLanguage(Language::English);
    EXPECT_EQ(PlatformLayer::Current().language(), Language::English);
}

// A plain TEST without the fixture, since these functions need no running services.
TEST(LanguageNames, ReadNamesAndLocaleCodes) {
    // Names are read whatever their case and with spaces around them. From a locale code just the
    // language part counts: "ru_RU.UTF-8" is read as "ru", "nb_NO" as "nb". "C" and "POSIX" are
    // locales that name no language.
    const std::vector<std::pair<const char*, Language>> cases = {
        {"Russian", Language::Russian},   {"russian", Language::Russian},  {"ru", Language::Russian},
        {"ru-RU", Language::Russian},     {"ru_RU.UTF-8", Language::Russian}, {"pt_BR", Language::Portuguese},
        {" English ", Language::English}, {"de", Language::German},        {"nb_NO", Language::Norwegian},
        {"C", Language::Unknown},         {"POSIX", Language::Unknown},    {"", Language::Unknown},
        {"Klingon", Language::Unknown},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LanguageFromName(text), expected) << text;
    EXPECT_STREQ(LanguageName(Language::Russian), "Russian");
    EXPECT_STREQ(LanguageName(Language::Unknown), "Unknown");
}

}  // namespace
}  // namespace gw::testing_services
