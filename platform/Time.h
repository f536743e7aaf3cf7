#pragma once
// The engine clock, sampled once per frame. Game time is scaled by timeScale; real time is not.
namespace gw::Time {
/// Scaled seconds of this frame.
float deltaTime();
/// Real seconds of this frame.
float unscaledDeltaTime();
/// Scaled seconds since the world started.
double time();
/// Real seconds since the world started.
double realtimeSinceStartup();
/// Frames since the world started.
long frameCount();
/// The engine clock's own scale; setting it here does not change what PlatformLayer reports.
float timeScale();
void SetTimeScale(float scale);
/// Frame-rate cap for the windowed loop; -1 for none. Headless runs ignore it.
int targetFrameRate();
void SetTargetFrameRate(int fps);
/// The fixed physics step in scaled seconds.
float fixedDeltaTime();
}  // namespace gw::Time
