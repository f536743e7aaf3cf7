#include "PauseGame.h"

#include "platform/Input.h"
#include "platform/PlatformLayer.h"

namespace gw {

void PauseGame::Reflect(Reflector& r) {
    r.Field("pauseMenu", pauseMenu);
    r.Operation("PauseGameControl", [this] { PauseGameControl(); });
}

void PauseGame::Update() {
    if (Input::GetKeyDown(Key::Escape)) PauseGameControl();
}

void PauseGame::PauseGameControl() {
    if (!pauseMenu) return;
    PlatformLayer& platform = PlatformLayer::Current();
    // The shown menu is tested first, so resuming works whatever the time scale is.
    if (pauseMenu->activeInHierarchy()) {
        const bool mobile = platform.isMobile();
        Input::SetCursorVisible(mobile);
        Input::SetCursorLock(mobile ? Input::CursorLockMode::None : Input::CursorLockMode::Locked);
        pauseMenu->SetActive(false);
        platform.SetTimeScale(1);
        return;
    }
    // Only PlatformLayer's own value refuses: time stopped on the engine clock alone still lets the menu open.
    if (platform.timeScale() == 0) return;
    Input::SetCursorVisible(true);
    Input::SetCursorLock(Input::CursorLockMode::None);
    pauseMenu->SetActive(true);
    platform.SetTimeScale(0);
}

}  // namespace gw
