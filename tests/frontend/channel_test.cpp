// The news-channel button follows the platform's language, not the interface language.
#include "FrontendTestSupport.h"

#include "Assets/Scripts/frontend/TGChannel.h"
#include "platform/Localization.h"
#include "platform/SystemServices.h"

#include <gtest/gtest.h>

namespace gw::frontend_test {
namespace {

class ChannelTest : public FrontendTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadJson(R"({"objects": [
          {"name": "Channel", "components": [{"type": "TGChannel", "russianChannelUrl": "https://example.com/ru",
            "channelUrl": "https://example.com/en"}]},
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
        return opened.size() == before + 1 ? opened.back() : "<" + std::to_string(opened.size() - before) + " links>";
    }
};

TEST_F(ChannelTest, RussianOpensTheRussianLinkEveryOtherLanguageTheOther) {
    EXPECT_EQ(OpenedFor(Language::Russian), "https://example.com/ru");
    for (Language l : {Language::English, Language::Ukrainian, Language::Unknown})
        EXPECT_EQ(OpenedFor(l), "https://example.com/en") << LanguageName(l);
}

TEST_F(ChannelTest, TheInterfaceLanguageDoesNotDecide) {
    ASSERT_TRUE(Localization::Current().SetCurrentLanguage("Russian"));
    EXPECT_EQ(OpenedFor(Language::English), "https://example.com/en");
}

TEST(ChannelDefaults, ThePlaceholderLinksAreWebLinksTheSystemAccepts) {
    TempAssets assets;
    TestWorld tw(TestWorldOptions{.assetsRoot = assets.root().string()});
    TGChannel& c = tw.Add<TGChannel>(tw.Create("Channel"));
    for (Language l : {Language::Russian, Language::English}) {
        PlatformLayer::Current().SetLanguage(l);
        c.OpenChannel();
    }
    EXPECT_EQ(SystemServices::Current().openedUrls(), (std::vector<std::string>{c.russianChannelUrl, c.channelUrl}));
    EXPECT_NE(c.russianChannelUrl, c.channelUrl);
}

}  // namespace
}  // namespace gw::frontend_test
