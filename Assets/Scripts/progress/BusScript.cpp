/*
 * Swaps the go-home panel for the result panel and reveals the final statistics; an unset
 * reference skips only its own step.
 */
#include "BusScript.h"

#include "GameStatistics.h"

namespace gw {

void BusScript::Reflect(Reflector& r) {
    r.Field("goHomePanel", goHomePanel);
    r.Field("resultPanel", resultPanel);
    r.Field("gameStatistics", gameStatistics);
}

void BusScript::InteractWithBus() {
    if (goHomePanel) goHomePanel->SetActive(false);
    if (resultPanel) resultPanel->SetActive(true);
    if (gameStatistics) gameStatistics->ShowFinalStatistics();
}

}  // namespace gw
