#include "LoadLevel.h"

#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/Scene.h"

namespace gw {

namespace {
// Real seconds, so that a change asked for while game time is stopped still happens.
constexpr double kDelay = 0.5;
}  // namespace

void LoadLevel::Reflect(Reflector& r) {
    r.Field("nextLevel", nextLevel);
    r.Operation("Restart", [this] { Restart(); });
    r.Operation("RestartDelet", [this] { RestartDelet(); });
    r.Operation("LoadLevelNext", [this](std::string level) { LoadLevelNext(level); });
    r.Operation("ExitGame", [this] { ExitGame(); });
}

void LoadLevel::Restart() {
    PlatformLayer::Current().SetTimeScale(1);
    StartSequence(Loading());
}

void LoadLevel::RestartDelet() { StartSequence(DeleteSave()); }

void LoadLevel::LoadLevelNext(const std::string& level) {
    nextLevel = level;
    StartSequence(LoadingLevel());
}

void LoadLevel::ExitGame() { StartSequence(ExitMenu()); }

Sequence LoadLevel::Loading() {
    co_await WaitForSecondsRealtime(kDelay);
    PlatformLayer::Current().SetGlobalVolume(1);
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

Sequence LoadLevel::DeleteSave() {
    co_await WaitForSecondsRealtime(kDelay);
    PlatformLayer& platform = PlatformLayer::Current();
    platform.SetGlobalVolume(1);
    platform.playerData().DeleteAll();
    platform.playerData().Save();
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

Sequence LoadLevel::LoadingLevel() {
    co_await WaitForSecondsRealtime(kDelay);
    PlatformLayer::Current().SetGlobalVolume(1);
    // Read now, not at the call: a later call within the half second names the scene for both.
    SceneManager::LoadScene(nextLevel);
}

Sequence LoadLevel::ExitMenu() {
    co_await WaitForSecondsRealtime(kDelay);
    PlatformLayer::Current().SetGlobalVolume(1);
    SceneManager::LoadScene("Menu");
}

}  // namespace gw
