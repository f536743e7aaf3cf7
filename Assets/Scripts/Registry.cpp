// Names every game component class for the scene loader.
#include "engine/core/ComponentRegistry.h"

#include "Assets/Scripts/deliveries/DeliveryTruck.h"
#include "Assets/Scripts/deliveries/LeverSystem.h"
#include "Assets/Scripts/deliveries/ShopAndDeliverySystems.h"
#include "Assets/Scripts/frontend/AnalyticsInit.h"
#include "Assets/Scripts/frontend/AudioControl.h"
#include "Assets/Scripts/frontend/LanguageSetiing.h"
#include "Assets/Scripts/frontend/LoadLevel.h"
#include "Assets/Scripts/frontend/MenuManager.h"
#include "Assets/Scripts/frontend/PauseGame.h"
#include "Assets/Scripts/frontend/RevlaneInit.h"
#include "Assets/Scripts/frontend/ShowADS.h"
#include "Assets/Scripts/frontend/TGChannel.h"
#include "Assets/Scripts/frontend/VideoPlayerController.h"
#include "Assets/Scripts/player/BombSystems.h"
#include "Assets/Scripts/player/DecalHealth.h"
#include "Assets/Scripts/player/DoorScripts.h"
#include "Assets/Scripts/player/DoorTrigger.h"
#include "Assets/Scripts/player/GridCamera.h"
#include "Assets/Scripts/player/MopSystems.h"
#include "Assets/Scripts/player/PistolManager.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/player/TrapTrigger.h"
#include "Assets/Scripts/progress/AchievementsSystems.h"
#include "Assets/Scripts/progress/BusScript.h"
#include "Assets/Scripts/progress/BuyCola.h"
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/ClientCounter.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "Assets/Scripts/visitors/AiCar.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "Assets/Scripts/visitors/HorrorCarTrigger.h"
#include "Assets/Scripts/visitors/KassaScript.h"

namespace gw {

// Registers each listed class with `r` through one typed `Add` call. The class is a template
// argument, so a new component needs both its header among the includes and a line here. Besides
// the registry reference passed in, the function uses no state: it creates no component objects
// itself and returns nothing. An entry left out still compiles, because nothing here compares the
// list with the included headers.
void RegisterGameComponents(ComponentRegistry& r) {
    r.Add<AnalyticsInit>();
    r.Add<AudioControl>();
    r.Add<LanguageSetiing>();
    r.Add<LoadLevel>();
    r.Add<MenuManager>();
    r.Add<PauseGame>();
    r.Add<RevlaneInit>();
    r.Add<ShowADS>();
    r.Add<TGChannel>();
    // From here on the list mixes the deliveries, player, progress and visitors folders and runs
    // nearly alphabetically. The nine entries above all come from the frontend folder.
    r.Add<AchievementsSystems>();
    r.Add<AiCar>();
    r.Add<AiPasport>();
    r.Add<BombSystems>();
    r.Add<BusScript>();
    r.Add<BuyCola>();
    r.Add<BuyerSystems>();
    r.Add<ClientCounter>();
    r.Add<CoinManager>();
    r.Add<DecalHealth>();
    r.Add<DeliveryTruck>();
    r.Add<DoorScripts>();
    r.Add<DoorTrigger>();
    r.Add<Enemy>();
    r.Add<GameStatistics>();
    r.Add<GridCamera>();
    r.Add<HorrorCarTrigger>();
    r.Add<KassaScript>();
    r.Add<Level1Quest>();
    r.Add<LeverSystem>();
    r.Add<MopSystems>();
    r.Add<MoneyGame>();
    r.Add<PistolManager>();
    r.Add<PlayerRaycast>();
    r.Add<ShopAndDeliverySystems>();
    r.Add<TrapTrigger>();
    // This class also has its header in the frontend folder, although it stands apart from the
    // nine frontend entries at the top. When checking whether a frontend class is registered, look
    // in both places.
    r.Add<VideoPlayerController>();
}

}  // namespace gw
