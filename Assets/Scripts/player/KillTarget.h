#pragma once
// The one kill rule shared by the pistol, the floor trap and the bomb.
namespace gw {

class GameObject;

/// Kills `target` when it is tagged "Ai": through its visitor's Die, else through its car's Die. Returns whether
/// anything died; an "Ai" object with neither component is left alone.
bool KillAiTarget(GameObject& target);

}  // namespace gw
