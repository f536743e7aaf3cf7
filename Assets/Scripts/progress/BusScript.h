#pragma once
// The bus home, revealed by the level quest's go-home state: using it ends the level on the result panel.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gw {

class GameStatistics;

class BusScript : public Behaviour {
    GW_COMPONENT(BusScript)
public:
    void Reflect(Reflector& r) override;

    /// Hides the go-home panel, shows the result panel, reveals the statistics. Time keeps running.
    void InteractWithBus();

    Ref<GameObject> goHomePanel;
    Ref<GameObject> resultPanel;
    Ref<GameStatistics> gameStatistics;
};

}  // namespace gw
