// The news-channel button follows the platform's language, not the interface language.
#include "FrontendTestSupport.h"

#include "Assets/Scripts/frontend/TGChannel.h"
#include "platform/Localization.h"
#include "platform/SystemServices.h"

#include <gtest/gtest.h>

namespace gw::frontend_test {
namespace {

// Clicks a scene button wired to the channel component and looks at which link the system was
// asked to open. OpenedFor sets the platform language, clicks, steps and returns the new link, so
// each test compares one string per language. The last test uses a world of its own and calls the
// component directly.
class ChannelTest : public FrontendTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadJson(R"({"objects": [
          {"name": "Channel", "components": [{"type": "TGChannel"}]},
          {"name": "News", "components": [{"type": "Button", "onClick": [
            {"target": "/Channel", "operation": "OpenChannel"}]}]}]})"));
        tw.Step();
    }
    std::string OpenedFor(Language platformLanguage) {
        platform().SetLanguage(platformLanguage);
        const std::size_t before = SystemServices::Current().openedUrls().size();
        tw.ClickButton("/News");
        tw.Step();
        const auto& opened = SystemServices::Current().openedUrls();
        // The list of opened links keeps growing, so only the difference counts. Anything but
        // exactly one new link returns a text such as "<0 links>", which matches no address and
        // shows the count in the failure.
        return opened.size() == before + 1 ? opened.back() : "<" + std::to_string(opened.size() - before) + " links>";
    }
};

TEST_F(ChannelTest, RussianOpensTheRussianLinkEveryOtherLanguageTheOther) {
    EXPECT_EQ(OpenedFor(Language::Russian), TGChannel::RussianChannelUrl);
    for (Language l : {Language::English, Language::Ukrainian, Language::Unknown})
        EXPECT_EQ(OpenedFor(l), TGChannel::ChannelUrl) << LanguageName(l);
}

TEST_F(ChannelTest, TheInterfaceLanguageDoesNotDecide) {
    // The two languages are set to disagree: a component that asked the interface language would
    // open the Russian link here.
    ASSERT_TRUE(Localization::Current().SetCurrentLanguage("Russian"));
    EXPECT_EQ(OpenedFor(Language::English), TGChannel::ChannelUrl);
}

TEST(ChannelLinks, TheLinksAreBuildSettingsNotSceneFieldsAndBothAreWebLinksTheSystemAccepts) {
    TempAssets assets;
    TestWorld tw(TestWorldOptions{.assetsRoot = assets.root().string()});
    // The component has no settings of its own: a scene that gives it a link is a load error.
    const std::string error = tw.TryLoadJson(R"({"objects": [{"name": "Channel", "components": [
        {"type": "TGChannel", "channelUrl": "https://example.com/en"}]}]})");
    // The message must name the rejected field, so that a load failing for another reason does not
    // pass.
    EXPECT_NE(error.find("channelUrl"), std::string::npos) << error;
    TGChannel& c = tw.Add<TGChannel>(tw.Create("Channel"));
    for (Language l : {Language::Russian, Language::English}) {
        PlatformLayer::Current().SetLanguage(l);
        c.OpenChannel();
    }
    EXPECT_EQ(SystemServices::Current().openedUrls(),
              (std::vector<std::string>{TGChannel::RussianChannelUrl, TGChannel::ChannelUrl}));
    // Compares the characters, not the pointers. With equal links the language tests above would
    // pass whatever the component chose.
    EXPECT_STRNE(TGChannel::RussianChannelUrl, TGChannel::ChannelUrl);
}

}  // namespace
}  // namespace gw::frontend_test
