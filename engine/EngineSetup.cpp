/*
 * Brings a World to a usable state: component kinds are registered with the shared registry, then
 * a module for each area is installed into the world in a fixed order. CreateWorld is the usual
 * way in; InstallModules does the same for a world that already exists. The functions declared
 * here are defined in each area's folder, so a changed signature there must be repeated here or
 * the program won't link.
 */
#include "engine/EngineSetup.h"

#include "engine/core/ComponentRegistry.h"

namespace gw {

// Each area declares its registration and installation here; the definitions live in its own folder.
// (one line per area)
void InstallServicesModule(World& world);
void InstallInputModule(World& world);
void RegisterUiComponents(ComponentRegistry& r);
void InstallUiModule(World& world);
void RegisterAudioComponents(ComponentRegistry& r);
void InstallAudioModule(World& world);
void RegisterAnimationComponents(ComponentRegistry& r);
void InstallAnimationModule(World& world);
void RegisterRenderComponents(ComponentRegistry& r);
void RegisterPhysicsComponents(ComponentRegistry& r);
void InstallPhysicsModule(World& world);
void RegisterNavigationComponents(ComponentRegistry& r);
void InstallNavigationModule(World& world);
void InstallRenderSettingsModule(World& world);
void RegisterVideoComponents(ComponentRegistry& r);
void InstallVideoModule(World& world);

void RegisterEngineComponents(ComponentRegistry& r) {
    (void)r;
    RegisterUiComponents(r);
    RegisterAudioComponents(r);
    RegisterAnimationComponents(r);
    RegisterRenderComponents(r);
    RegisterPhysicsComponents(r);
    RegisterNavigationComponents(r);
    RegisterVideoComponents(r);
}

void InstallModules(World& world) {
    // The registry is shared by the whole process while modules belong to one world, so a second
    // world skips registration but still gets its own modules.
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterEngineComponents(ComponentRegistry::Instance());
        RegisterGameComponents(ComponentRegistry::Instance());
    }
    InstallServicesModule(world);
    InstallInputModule(world);
    InstallPhysicsModule(world);
    InstallNavigationModule(world);
    InstallUiModule(world);
    InstallAudioModule(world);
    InstallAnimationModule(world);
    InstallRenderSettingsModule(world);
    InstallVideoModule(world);
    (void)world;
}

std::unique_ptr<World> CreateWorld(const WorldOptions& options) {
    auto w = std::make_unique<World>(options);
    // Comes before installation so that World::Current() already names this world while the
    // modules are set up.
    w->MakeCurrent();
    InstallModules(*w);
    return w;
}

}  // namespace gw
