#pragma once
// The main menu of "Menu": tells the platform the game is ready, restarts game time, loads or makes the player's
// nickname, and runs the staged loading display behind the play button (four localised step names over
// totalLoadingTime game seconds, with a percentage), after which the enter button loads "Game".
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

#include <string>

namespace gw {

class MenuManager : public Behaviour {
    GW_COMPONENT(MenuManager)
public:
    void Reflect(Reflector& r) override;
    void Start() override;
    /// Takes this component's listeners off buttons that outlive it.
    void OnDestroy() override;

    Ref<GameObject> mainMenuPanel;
    Ref<Button> playButton;
    Ref<GameObject> loadingPanel;
    Ref<Text> loadingText;
    Ref<Text> percentageText;
    Ref<Button> enterGameButton;
    /// Game seconds of the whole display, split evenly among the four steps.
    float totalLoadingTime = 10;

private:
    /// An animal name followed by a number from 1000 to 9998 ("Wolf4821"); the number is drawn first.
    std::string GenerateRandomNickname();
    void ShowMainMenu();
    /// The term's translation into the current interface language; `fallback` when it is missing or empty.
    std::string GetLocalizedText(const std::string& key, const std::string& fallback);
    void OnPlayClicked();
    void OnEnterGame();
    Sequence LoadingSequence();

    std::string playerNickname;
    Button::ListenerId playListener_ = 0;
    Button::ListenerId enterListener_ = 0;
};

}  // namespace gw
