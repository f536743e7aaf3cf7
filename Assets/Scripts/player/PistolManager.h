#pragma once
// The pistol held in the player's hand: shot ray, six-round magazine with its reload, muzzle flash, kick and reload
// turn of the model, ammo icons and the two on-screen buttons of mobile devices. The hands switch it on when the
// pistol is taken (after pointing raycastOrigin at the view) and off when it is dropped or put back.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/UI.h"

#include <vector>

namespace gw {

class PistolManager : public Behaviour {
    GW_COMPONENT(PistolManager)
public:
    void Reflect(Reflector& r) override;

    // Shooting Settings
    float raycastDistance = 10;
    /// Empty by default: the scene names the layers a shot can hit.
    LayerMask raycastLayer{0};
    /// The shot starts at its position and runs along its forward direction.
    Ref<GameObject> raycastOrigin;
    // Ammo
    int maxAmmo = 6;
    int currentAmmo = 6;
    // Reload
    float reloadTime = 1.5f;
    bool isReloading = false;
    // UI
    Ref<GameObject> uiAmmo;
    /// Icon i is shown while i < currentAmmo.
    std::vector<Ref<GameObject>> uiBullets;
    // Audio
    Ref<AudioSource> pistolAudio;
    AudioClipRef shootSound;
    AudioClipRef reloadSound;
    // Effects
    Ref<GameObject> muzzleFlash;
    Ref<GameObject> pistolModel;
    // Animation
    float shootKickForce = 0.1f;
    float shootKickDuration = 0.05f;
    float muzzleFlashDuration = 0.05f;
    // Mobile Controls
    Ref<Button> shootButton;
    Ref<Button> reloadButton;

    // Run-time state.
    /// The model's rest pose, recorded at start and at every take.
    Vector3 pistolOriginalPosition{0, 0, 0};
    Quaternion pistolOriginalRotation{1, 0, 0, 0};
    bool isMobile = false;
    /// False from a shot to the end of that frame: one shot per frame.
    bool canShoot = true;

    /// Fires one shot if not reloading, not cooling down and a bullet is left; the last bullet starts the reload.
    void Shoot();
    /// Begins a reload unless one is running or the magazine is full.
    void StartReload();
    void UpdateAmmoUI();
    void HideAmmoUI();
    bool IsReloading() const { return isReloading; }
    int GetCurrentAmmo() const { return currentAmmo; }
    int GetMaxAmmo() const { return maxAmmo; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PerformRaycast();
    void UpdateButtonVisibility();
    void ResetShootCooldown();
    void ShootEffects();
    void BindButtons();
    void RecordRestPose();
    void UpdateBulletIcons();
    Sequence ShootCooldownSequence();
    Sequence ShootEffectsSequence();
    Sequence ReloadSequence();

    bool started_ = false;
    Button::ListenerId shootListener_ = 0;
    Button::ListenerId reloadListener_ = 0;
};

}  // namespace gw
