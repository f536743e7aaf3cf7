#pragma once
// Helpers of the frontend suite: a throw-away Assets folder (so that scene changes load small scene files of the
// test's own), a world on it, and access to the services the start-up and menu components talk to.
#include "engine/services/ServicesModule.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace gw::frontend_test {

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The term table of the shipped game, in short: the four loading steps in English and Russian.
inline const char* kDefaultTerms =
    "Term,English,Russian\n"
    "#enabled,1,1\n"
    "Loading Resources,Loading Resources,Загрузка ресурсов\n"
    "Loading Shaders,Loading Shaders,Загрузка шейдеров\n"
    "Loading Textures,Loading Textures,Загрузка текстур\n"
    "Level optimization,Level optimization,Оптимизация уровня\n";

/// A temporary Assets folder with the marker scenes "Menu" and "Game" (one object each, "MenuMarker" and
/// "GameMarker") and Localization/terms.csv; removed with the object.
class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("gloamward-frontend-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)) / "Assets";
        std::filesystem::remove_all(root_.parent_path());
        WriteScene("Menu", R"({"objects": [{"name": "MenuMarker"}]})");
        WriteScene("Game", R"({"objects": [{"name": "GameMarker"}]})");
        Write("Localization/terms.csv", kDefaultTerms);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_.parent_path(), ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void WriteScene(const std::string& name, const std::string& json) const {
        Write("Scenes/" + name + ".scene.json", json);
    }
    void Write(const std::string& relative, const std::string& text) const { WriteText(root_ / relative, text); }

private:
    std::filesystem::path root_;
};

/// A fresh world on a fresh Assets folder. `step` is the frame's length in seconds.
class FrontendTest : public ::testing::Test {
protected:
    explicit FrontendTest(float step = 1.0f / 60.0f)
        : tw(TestWorldOptions{.step = step, .assetsRoot = assets.root().string()}) {}

    TempAssets assets;  // before the world, which reads from it
    TestWorld tw;

    ServicesModule& services() { return *ServicesModule::Of(tw.world()); }
    PlatformLayer& platform() { return PlatformLayer::Current(); }
    PlayerDataStore& store() { return PlatformLayer::Current().playerData(); }
    /// Fresh services on the same data folder with these options (handlers and unsaved values dropped).
    void RestartServices(ServicesOptions options) { services().Reset(std::move(options)); }

    /// Loads the scene file `name` of the temporary Assets now, as frame phase 1 would; fails the test on error.
    bool LoadScene(const std::string& name) {
        std::string error;
        tw.world().MakeCurrent();
        bool ok = tw.world().LoadSceneNow(name, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    std::string scene() const { return const_cast<TestWorld&>(tw).world().activeSceneName(); }
};

}  // namespace gw::frontend_test
