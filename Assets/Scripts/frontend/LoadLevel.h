#pragma once
// The scene-change buttons: restart, restart with the player data wiped, load a scene by name, back to "Menu".
// Each waits half a second of real time (so it also runs while game time is stopped), sets the global volume to
// 1 and loads. Calls are not guarded: every press starts its own sequence.
#include "platform/Component.h"
#include "platform/Sequence.h"

#include <string>

namespace gw {

class LoadLevel : public Behaviour {
    GW_COMPONENT(LoadLevel)
public:
    void Reflect(Reflector& r) override;

    /// Sets PlatformLayer's time scale to 1 at once, then reloads the active scene.
    void Restart();
    /// Deletes every PlayerDataStore key and saves, then reloads the active scene.
    void RestartDelet();
    /// Loads the scene named by `nextLevel` as it reads after the wait (the latest call's `level`).
    void LoadLevelNext(const std::string& level);
    /// Goes back to "Menu"; the game is never quit from here.
    void ExitGame();

    /// Written by each LoadLevelNext call; a value set in the editor is never used.
    std::string nextLevel;

private:
    Sequence Loading();
    Sequence DeleteSave();
    Sequence LoadingLevel();
    Sequence ExitMenu();
};

}  // namespace gw
