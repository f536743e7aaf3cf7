/*
 * Prepares the menu scene and then runs on two button presses. Start settles the platform, the
 * time scale, the localisation data and the nickname before it shows the menu and hooks up the
 * buttons. The play button starts a sequence that swaps the panels, walks through the translated
 * step names frame by frame and finally reveals the enter button, whose press loads the next
 * scene. Empty references are skipped one by one, so a partly wired menu still runs.
 */
#include "MenuManager.h"

#include "platform/Localization.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <array>
#include <cmath>
#include <vector>

namespace gw {

namespace {
constexpr std::array<const char*, 10> kAnimals{"Fox",  "Wolf",  "Bear",  "Eagle",   "Tiger",
                                               "Lion", "Hawk",  "Shark", "Panther", "Falcon"};
constexpr const char* kNicknameKey = "PlayerNickname";
}  // namespace

void MenuManager::Reflect(Reflector& r) {
    r.Field("mainMenuPanel", mainMenuPanel);
    r.Field("playButton", playButton);
    r.Field("loadingPanel", loadingPanel);
    r.Field("loadingText", loadingText);
    r.Field("percentageText", percentageText);
    r.Field("enterGameButton", enterGameButton);
    r.Field("totalLoadingTime", totalLoadingTime);
}

void MenuManager::Start() {
    PlatformLayer& platform = PlatformLayer::Current();
    platform.GameReady();
    // Game time may have been stopped in "Game" (pause, lose panel) before the way back here.
    platform.SetTimeScale(1);
    Localization::Current().InitializeIfNeeded();

    PlayerDataStore& store = platform.playerData();
    playerNickname = store.GetString(kNicknameKey, "");
    // An empty result counts as no name yet; the new one is saved at once, so that the next start
    // finds it and the player keeps the same name.
    if (playerNickname.empty()) {
        playerNickname = GenerateRandomNickname();
        store.SetString(kNicknameKey, playerNickname, true);
        store.Save();
    }

    ShowMainMenu();
    // The ids are kept because OnDestroy needs them to remove exactly these listeners.
    if (playButton) playListener_ = playButton->AddListener([this] { OnPlayClicked(); });
    if (enterGameButton) enterListener_ = enterGameButton->AddListener([this] { OnEnterGame(); });
}

void MenuManager::OnDestroy() {
    if (playButton) playButton->RemoveListener(playListener_);
    if (enterGameButton) enterGameButton->RemoveListener(enterListener_);
}

std::string MenuManager::GenerateRandomNickname() {
    const int number = Random::Range(1000, 9999);
    // The upper bound is exclusive, so ten names give indices 0 to 9 and the lookup stays inside
    // the array.
    const int index = Random::Range(0, static_cast<int>(kAnimals.size()));
    return std::string(kAnimals[static_cast<std::size_t>(index)]) + std::to_string(number);
}

void MenuManager::ShowMainMenu() {
    if (mainMenuPanel) mainMenuPanel->SetActive(true);
    if (loadingPanel) loadingPanel->SetActive(false);
}

std::string MenuManager::GetLocalizedText(const std::string& key, const std::string& fallback) {
    std::string text = Localization::Current().Translate(key);
    return text.empty() ? fallback : text;
}

void MenuManager::OnPlayClicked() { StartSequence(LoadingSequence()); }

void MenuManager::OnEnterGame() { SceneManager::LoadScene("Game"); }

Sequence MenuManager::LoadingSequence() {
    if (mainMenuPanel) mainMenuPanel->SetActive(false);
    if (loadingPanel) loadingPanel->SetActive(true);
    if (enterGameButton) enterGameButton->gameObject().SetActive(false);

    std::vector<std::string> loadingSteps;
    for (const char* term : {"Loading Resources", "Loading Shaders", "Loading Textures", "Level optimization"})
        loadingSteps.push_back(GetLocalizedText(term, term));
    const int stepCount = static_cast<int>(loadingSteps.size());
    // The default 10 seconds give 2.5 per step. At 0 or less the inner loop is never entered, so
    // nothing is divided by zero and the display goes straight to 100%.
    const float stepTime = totalLoadingTime / static_cast<float>(stepCount);

    for (int i = 0; i < stepCount; ++i) {
        if (loadingText) loadingText->SetText(loadingSteps[static_cast<std::size_t>(i)]);
        // Taken afresh for each step: the part of a frame by which the previous step overran is
        // not made up, so the display can last slightly longer than totalLoadingTime.
        const float stepStartTime = static_cast<float>(Time::time());
        const int stepStartPercent = static_cast<int>(static_cast<float>(i) / static_cast<float>(stepCount) * 100.0f);
        const int stepEndPercent =
            static_cast<int>(static_cast<float>(i + 1) / static_cast<float>(stepCount) * 100.0f);
        // Tested before the first wait: the frame a step begins shows its start percentage.
        while (static_cast<float>(Time::time()) - stepStartTime < stepTime) {
            float progress = (static_cast<float>(Time::time()) - stepStartTime) / stepTime;
            progress = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
            // Halfway through the second step this is 25 + (50 - 25) * 0.5 = 37.5, shown as 38.
            const float value = static_cast<float>(stepStartPercent) +
                                static_cast<float>(stepEndPercent - stepStartPercent) * progress;
            // Half-way values go to the even neighbour (12.5 shows 12), as the default rounding mode does.
            const long shown = std::lrint(static_cast<double>(value));
            if (percentageText) percentageText->SetText(std::to_string(shown) + "%");
            co_await NextFrame();
        }
    }
    // The loop ends without drawing once a step's time is up, so the last figure drawn may be
    // below 100.
    if (percentageText) percentageText->SetText("100%");
    co_await WaitForSeconds(0.5);
    if (loadingText) loadingText->gameObject().SetActive(false);
    if (percentageText) percentageText->gameObject().SetActive(false);
    if (enterGameButton) enterGameButton->gameObject().SetActive(true);
}

}  // namespace gw
