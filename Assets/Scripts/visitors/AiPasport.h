#pragma once
// A visitor's papers: switched off until the visitor lays out its goods; while active the player can open their
// information panel.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gw {

class AiPasport : public Behaviour {
    GW_COMPONENT(AiPasport)
public:
    void Reflect(Reflector& r) override;

    /// The information panel opened when the papers are used.
    Ref<GameObject> uiInfoAi;
    /// The papers can be read.
    bool isActive = false;

    void Start() override;
    /// Panel on, only while active.
    void ShowPasportInfo();
    void HidePasportInfo();
    /// Active, and the papers object on.
    void ActivatePasport();
    /// Inactive, panel off, papers object off.
    void DeactivatePasport();
    bool IsActive() const { return isActive; }
};

}  // namespace gw
