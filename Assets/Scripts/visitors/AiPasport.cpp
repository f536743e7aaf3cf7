/*
 * Keeps the papers object, its information panel and the isActive flag in step: activating allows
 * the panel to be opened without opening it, while deactivating clears the flag and closes the
 * panel along with the papers.
 */
#include "Assets/Scripts/visitors/AiPasport.h"

namespace gw {

void AiPasport::Reflect(Reflector& r) {
    r.Field("uiInfoAi", uiInfoAi);
    r.Field("isActive", isActive);
    r.Operation("HidePasportInfo", [this] { HidePasportInfo(); });
}

void AiPasport::Start() {
    if (uiInfoAi) uiInfoAi->SetActive(false);
}

void AiPasport::ShowPasportInfo() {
    if (isActive && uiInfoAi) uiInfoAi->SetActive(true);
}

void AiPasport::HidePasportInfo() {
    if (uiInfoAi) uiInfoAi->SetActive(false);
}

void AiPasport::ActivatePasport() {
    isActive = true;
    gameObject().SetActive(true);
}

void AiPasport::DeactivatePasport() {
    isActive = false;
    HidePasportInfo();
    gameObject().SetActive(false);
}

}  // namespace gw
