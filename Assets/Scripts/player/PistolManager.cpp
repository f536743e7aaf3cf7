/*
 * Turns mouse, key or button presses into shots and reloads, and keeps the model, icons and
 * buttons in step with them. A press reaches Shoot, which spends a round, casts the ray that may
 * kill a visitor or car, and hands over to StartReload when the magazine is empty. Cooldown,
 * effects and reload each run as a sequence spread over frames; between them they share
 * isReloading, canShoot, currentAmmo and the recorded rest pose. Start has to run before buttons
 * are bound, because it finds out whether the device is mobile.
 */
#include "Assets/Scripts/player/PistolManager.h"

#include "Assets/Scripts/player/KillTarget.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/PlatformLayer.h"
#include "platform/Time.h"

#include <functional>
#include <utility>

namespace gw {

namespace {

// Runs its action when a sequence's frame is destroyed before the sequence reached its end (its object was
// switched off or destroyed), so that a cut-off shot or reload does not leave the pistol locked for good.
class CutOffGuard {
public:
    explicit CutOffGuard(std::function<void()> onCutOff) : onCutOff_(std::move(onCutOff)) {}
    CutOffGuard(const CutOffGuard&) = delete;
    CutOffGuard& operator=(const CutOffGuard&) = delete;
    ~CutOffGuard() {
        if (onCutOff_) onCutOff_();
    }
    // Has to be called on every normal way out of a sequence; the destructor then finds no action
    // and does nothing.
    void Finished() { onCutOff_ = nullptr; }

private:
    std::function<void()> onCutOff_;
};

// Normalised linear interpolation along the shorter way.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means b is the
    // one lying the long way round.
    if (glm::dot(a, b) < 0) b = -b;
    Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    // Blending componentwise shortens the result: halfway through a 90 degree turn its length is
    // about 0.92, so it is scaled back to a unit rotation.
    return glm::normalize(q);
}

}  // namespace

void PistolManager::Reflect(Reflector& r) {
    r.Header("Shooting Settings");
    r.Field("raycastDistance", raycastDistance);
    r.Field("raycastLayer", raycastLayer);
    r.Field("raycastOrigin", raycastOrigin);
    r.Header("Ammo");
    r.Field("maxAmmo", maxAmmo);
    r.Field("currentAmmo", currentAmmo);
    r.Header("Reload");
    r.Field("reloadTime", reloadTime);
    r.Field("isReloading", isReloading);
    r.Header("UI");
    r.Field("uiAmmo", uiAmmo);
    r.Field("uiBullets", uiBullets);
    r.Header("Audio");
    r.Field("pistolAudio", pistolAudio);
    r.Field("shootSound", shootSound);
    r.Field("reloadSound", reloadSound);
    r.Header("Effects");
    r.Field("muzzleFlash", muzzleFlash);
    r.Field("pistolModel", pistolModel);
    r.Header("Animation");
    r.Field("shootKickForce", shootKickForce);
    r.Field("shootKickDuration", shootKickDuration);
    r.Field("muzzleFlashDuration", muzzleFlashDuration);
    r.Header("Mobile Controls");
    r.Field("shootButton", shootButton);
    r.Field("reloadButton", reloadButton);
    r.Field("pistolOriginalPosition", pistolOriginalPosition);
    r.Field("pistolOriginalRotation", pistolOriginalRotation);
    r.Field("isMobile", isMobile);
    r.Field("canShoot", canShoot);
}

// ---------------------------------------------------------------- lifecycle

void PistolManager::Start() {
    // Replaces any value set in the scene. OnEnable does not refill, so a pistol dropped with 2
    // rounds and no reload running comes back with 2.
    currentAmmo = maxAmmo;
    isMobile = PlatformLayer::Current().isMobile();
    if (muzzleFlash) muzzleFlash->SetActive(false);
    RecordRestPose();
    if (isMobile) BindButtons();
    started_ = true;
    UpdateAmmoUI();
}

void PistolManager::OnEnable() {
    // Each take records the model's pose as it is now; the device kind is only known once started.
    RecordRestPose();
    if (started_ && isMobile) BindButtons();
    UpdateAmmoUI();
}

void PistolManager::OnDisable() {
    if (isMobile) {
        if (shootButton && shootListener_) shootButton->RemoveListener(shootListener_);
        if (reloadButton && reloadListener_) reloadButton->RemoveListener(reloadListener_);
        // Zero means no listener is bound, so the next BindButtons adds afresh without removing an
        // id that is already gone.
        shootListener_ = 0;
        reloadListener_ = 0;
    }
    HideAmmoUI();
}

void PistolManager::Update() {
    if (isMobile) return;
    // The shot goes first: with 6 of 6 rounds and both pressed in one frame, it leaves 5 and the
    // reload is accepted, whereas the reverse order would refuse it as full.
    if (Input::GetMouseButtonDown(MouseButton::Left)) Shoot();
    if (Input::GetKeyDown(Key::R)) StartReload();
}

void PistolManager::BindButtons() {
    Ref<PistolManager> self(this);
    // Rebinding replaces this component's own listener, so a button never fires twice per click.
    if (shootButton) {
        if (shootListener_) shootButton->RemoveListener(shootListener_);
        shootListener_ = shootButton->AddListener([self] {
            if (self) self->Shoot();
        });
    }
    if (reloadButton) {
        if (reloadListener_) reloadButton->RemoveListener(reloadListener_);
        reloadListener_ = reloadButton->AddListener([self] {
            if (self) self->StartReload();
        });
    }
}

void PistolManager::RecordRestPose() {
    if (!pistolModel) return;
    pistolOriginalPosition = pistolModel->localPosition();
    pistolOriginalRotation = pistolModel->localRotation();
}

// ---------------------------------------------------------------- shooting

void PistolManager::Shoot() {
    if (isReloading || !canShoot) return;
    if (currentAmmo >= 1) {
        canShoot = false;
        ResetShootCooldown();
        --currentAmmo;
        if (pistolAudio && shootSound) pistolAudio->PlayOneShot(shootSound);
        ShootEffects();
        PerformRaycast();
        UpdateAmmoUI();
        // With 2 rounds the shot leaves 1 and returns here; with 1 it leaves 0 and falls through
        // to the reload, as does a press on an empty magazine, which fires nothing.
        if (currentAmmo > 0) return;
    }
    // Empty before or after this shot: the last bullet starts the reload at once.
    StartReload();
}

void PistolManager::PerformRaycast() {
    if (!raycastOrigin) return;
    Vector3 direction = raycastOrigin->forward();
    if (glm::length(direction) > 0) direction = glm::normalize(direction);
    RaycastHit hit;
    if (!Physics::Raycast(raycastOrigin->position(), direction, raycastDistance, raycastLayer, hit)) return;
    if (!hit.gameObject) return;
    KillAiTarget(*hit.gameObject);
}

void PistolManager::ResetShootCooldown() {
    StartSequence(ShootCooldownSequence());
}

Sequence PistolManager::ShootCooldownSequence() {
    Ref<PistolManager> self(this);
    CutOffGuard guard([self] {
        if (self) self->canShoot = true;
    });
    // End of frame, not game time: the one-shot-per-frame limit releases also while time is stopped.
    co_await EndOfFrame();
    canShoot = true;
    guard.Finished();
}

void PistolManager::ShootEffects() {
    StartSequence(ShootEffectsSequence());
}

Sequence PistolManager::ShootEffectsSequence() {
    Ref<PistolManager> self(this);
    // Cut off mid-kick, the model goes back to rest here; otherwise the next RecordRestPose would
    // take the displaced position as the rest pose.
    CutOffGuard guard([self] {
        if (!self) return;
        if (self->muzzleFlash) self->muzzleFlash->SetActive(false);
        if (self->pistolModel) self->pistolModel->SetLocalPosition(self->pistolOriginalPosition);
    });

    if (muzzleFlash) {
        muzzleFlash->SetActive(true);
        // The kick waits for the flash to end: with the defaults, 0.05 s of flash and then 0.05 s
        // of kick.
        co_await WaitForSeconds(muzzleFlashDuration);
        if (muzzleFlash) muzzleFlash->SetActive(false);
    }
    if (!pistolModel) {
        guard.Finished();
        co_return;
    }

    // The kick runs along the model's world forward, applied to its local position as it stands.
    const Vector3 kickTarget = pistolOriginalPosition - pistolModel->forward() * shootKickForce;
    // One half moves out, the other returns. The default 0.05 s gives 0.025 s each, so at 60
    // frames a second the first step covers about two thirds and the second is clamped to the full
    // kick. A duration of zero skips both loops and their division.
    const float half = shootKickDuration * 0.5f;
    float elapsed = 0;
    while (elapsed < half && pistolModel) {
        elapsed += Time::deltaTime();
        pistolModel->SetLocalPosition(Math::Lerp(pistolOriginalPosition, kickTarget, Math::Clamp01(elapsed / half)));
        co_await NextFrame();
    }
    elapsed = 0;
    while (elapsed < half && pistolModel) {
        elapsed += Time::deltaTime();
        pistolModel->SetLocalPosition(Math::Lerp(kickTarget, pistolOriginalPosition, Math::Clamp01(elapsed / half)));
        co_await NextFrame();
    }
    if (pistolModel) pistolModel->SetLocalPosition(pistolOriginalPosition);
    guard.Finished();
}

// ---------------------------------------------------------------- reloading

void PistolManager::StartReload() {
    if (isReloading || currentAmmo >= maxAmmo) return;
    StartSequence(ReloadSequence());
}

Sequence PistolManager::ReloadSequence() {
    Ref<PistolManager> self(this);
    // A reload cut off by its object being switched off leaves the magazine as it was but frees the pistol.
    CutOffGuard guard([self] {
        if (!self) return;
        if (self->pistolModel) self->pistolModel->SetLocalRotation(self->pistolOriginalRotation);
        self->isReloading = false;
        self->UpdateButtonVisibility();
    });

    isReloading = true;
    UpdateButtonVisibility();
    if (pistolAudio && reloadSound) pistolAudio->PlayOneShot(reloadSound);

    if (!pistolModel) {
        co_await WaitForSeconds(reloadTime);
    } else {
        // Multiplying on the right turns the model about its own z axis, a quarter turn away from
        // rest.
        const Quaternion turned = pistolOriginalRotation * Math::Euler(Vector3(0, 0, -90));
        // Half the reload turns away, a quarter holds and a quarter turns back: 0.75, 0.375 and
        // 0.375 s for the default 1.5 s.
        const float away = reloadTime * 0.5f;
        const float back = reloadTime * 0.25f;
        float elapsed = 0;
        // A model destroyed midway ends the loop, not the reload: the magazine is still filled.
        while (elapsed < away && pistolModel) {
            elapsed += Time::deltaTime();
            pistolModel->SetLocalRotation(Nlerp(pistolOriginalRotation, turned, Math::Clamp01(elapsed / away)));
            co_await NextFrame();
        }
        co_await WaitForSeconds(back);
        elapsed = 0;
        while (elapsed < back && pistolModel) {
            elapsed += Time::deltaTime();
            pistolModel->SetLocalRotation(Nlerp(turned, pistolOriginalRotation, Math::Clamp01(elapsed / back)));
            co_await NextFrame();
        }
        if (pistolModel) pistolModel->SetLocalRotation(pistolOriginalRotation);
    }

    currentAmmo = maxAmmo;
    guard.Finished();
    // A reload that ends while the pistol is not held refreshes the icons but keeps the panel hidden.
    if (isActiveAndEnabled()) {
        UpdateAmmoUI();
    } else {
        UpdateBulletIcons();
    }
    // UpdateAmmoUI above still saw a running reload and kept the reload button hidden; clearing
    // the flag and updating once more brings it back.
    isReloading = false;
    UpdateButtonVisibility();
}

// ---------------------------------------------------------------- display

void PistolManager::UpdateAmmoUI() {
    if (uiAmmo) uiAmmo->SetActive(true);
    UpdateBulletIcons();
    UpdateButtonVisibility();
}

void PistolManager::UpdateBulletIcons() {
    // With 4 rounds, icons 0 to 3 show and the rest hide. The index is cast to int so that the
    // comparison stays signed.
    for (std::size_t i = 0; i < uiBullets.size(); ++i)
        if (uiBullets[i]) uiBullets[i]->SetActive(static_cast<int>(i) < currentAmmo);
}

void PistolManager::HideAmmoUI() {
    if (uiAmmo) uiAmmo->SetActive(false);
    UpdateButtonVisibility();
}

// The reload button disappears during a reload, while the shoot button stays up and Shoot ignores
// its presses. Both follow whether the component is enabled, so a pistol that is not held shows
// neither.
void PistolManager::UpdateButtonVisibility() {
    if (!isMobile) return;
    const bool shown = isActiveAndEnabled();
    if (shootButton) shootButton->gameObject().SetActive(shown);
    if (reloadButton) reloadButton->gameObject().SetActive(shown && !isReloading);
}

}  // namespace gw
