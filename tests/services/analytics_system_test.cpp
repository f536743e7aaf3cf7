// Analytics lines and the system services (links, data folder, system language).
#include "ServicesTestSupport.h"

#include "platform/Analytics.h"
#include "platform/SystemServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace gw::testing_services {
namespace {

namespace fs = std::filesystem;

// Splits the file at newlines and parses each piece, so the result's size is the number of JSON
// lines. The newline after the last line adds no element; a blank or broken line makes parse
// throw, which fails the calling test.
std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

using AnalyticsTest = ServicesTest;

TEST_F(AnalyticsTest, EachDesignEventIsOneJsonLineAppended) {
    Analytics::Current().Start();
    Analytics::Current().SendDesignEvent("test_event");
    Analytics::Current().SendDesignEvent("событие \"два\"");
    Restart();  // a later run appends to the same file
    // The new run gets its own Start, because an event sent before Start is dropped.
    Analytics::Current().Start();
    Analytics::Current().SendDesignEvent("test_event");

    auto lines = Lines(DataFile("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "test_event");
    EXPECT_EQ(lines[1]["name"], "событие \"два\"");
    EXPECT_EQ(lines[2]["name"], "test_event");
    // regex_match must cover the whole string, so a time without its three millisecond digits or
    // its final Z fails.
    const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const auto& l : lines) {
        // The name and the time are the whole object: a further member would fail here.
        EXPECT_EQ(l.size(), 2u);
        EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(), iso)) << l.dump();
    }
}

TEST_F(AnalyticsTest, AnEventBeforeStartIsDropped) {
    Analytics::Current().SendDesignEvent("early");
    EXPECT_FALSE(fs::exists(DataFile("analytics.jsonl")));
    EXPECT_TRUE(tw.Logged("[Analytics] design event \"early\" dropped"));
}

using SystemTest = ServicesTest;

TEST_F(SystemTest, OnlyWebLinksAreOpened) {
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", "mailto:a@b.c",
                             "tg://resolve?domain=x", "", "example.org", "http:example.org", "https://",
                             "httpx://example.org", " http://example.org"};
    SystemServices& sys = SystemServices::Current();
    for (const char* url : refused) {
        // Without this, the refusal logged for the first URL would satisfy the check for the later
        // ones.
        tw.ClearLog();
        EXPECT_FALSE(sys.OpenURL(url)) << url;
        EXPECT_TRUE(tw.Logged("[SystemServices] refused to open")) << url;
    }
    EXPECT_TRUE(sys.openedUrls().empty());

    EXPECT_TRUE(sys.OpenURL("https://t.me/example"));
    EXPECT_TRUE(sys.OpenURL("HTTP://example.org/a?b=c"));
    // The scheme is matched without regard to case, yet the address is recorded as it was passed,
    // in call order.
    EXPECT_EQ(sys.openedUrls(), (std::vector<std::string>{"https://t.me/example", "HTTP://example.org/a?b=c"}));
}

TEST_F(SystemTest, TheReadOnlyDataFolderIsBesideTheGameUnlessSet) {
    const fs::path path = SystemServices::Current().streamingAssetsPath();
    EXPECT_TRUE(path.is_absolute());
    // Paths compare element by element, so the expected one is normalised and the service must
    // return it with no ".." parts left in.
    EXPECT_EQ(path, (fs::path(GW_SOURCE_DIR) / "Assets" / "StreamingAssets").lexically_normal());

    ServicesOptions o;
    o.streamingAssetsDir = (tw.dataDir() / "streaming").string();
    Restart(o);
    EXPECT_EQ(fs::path(SystemServices::Current().streamingAssetsPath()), tw.dataDir() / "streaming");
}

TEST_F(SystemTest, TheSystemLanguageIsAnEnglishName) {
    ServicesOptions o;
    o.systemLanguage = "ru_RU.UTF-8";
    Restart(o);
    EXPECT_EQ(SystemServices::Current().systemLanguage(), "Russian");
    SystemServices::Current().SetSystemLanguage(Language::Unknown);
    EXPECT_EQ(SystemServices::Current().systemLanguage(), "Unknown");
}

}  // namespace
}  // namespace gw::testing_services
