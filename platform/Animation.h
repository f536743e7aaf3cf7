#pragma once
// Animation state machines. An Animator holds named states, each a set of keyframed local poses (position,
// rotation, scale) for its own object and for descendants named by relative path, and transitions between states
// on bool and trigger parameters. Everything is scene data; the engine advances every active, enabled Animator once
// per frame on scaled game time (after navigation, before rendering).
//
//   {"type": "Animator", "defaultState": "Closed",
//    "parameters": [{"name": "Open", "kind": "bool"}],
//    "states": [{"name": "Closed", "tracks": [{"path": "Leaf", "rotationKeys": [{"time": 0, "value": {"euler": [0, 0, 0]}}]}]},
//               {"name": "Opened", "tracks": [{"path": "Leaf", "rotationKeys": [{"time": 0, "value": {"euler": [0, 0, 0]}},
//                                                                               {"time": 1, "value": {"euler": [0, 90, 0]}}]}]}],
//    "transitions": [{"from": "Closed", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "true"}]},
//                    {"from": "Opened", "to": "Closed", "conditions": [{"parameter": "Open", "mode": "false"}]}]}
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace gw {

/// A position or scale at a time (seconds from the state's start).
struct AnimVectorKey {
    float time = 0;
    Vector3 value{0, 0, 0};
    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("value", value);
    }
};

/// A rotation at a time (seconds from the state's start).
struct AnimRotationKey {
    float time = 0;
    Quaternion value{1, 0, 0, 0};
    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("value", value);
    }
};

/// The keyframes of one object, each list in time order. A channel with no keys is left alone; between keys values are interpolated
/// (linear, rotations spherical); before the first key the first value holds, after the last the last.
struct AnimTrack {
    std::string path;  // relative to the Animator's object ("Leaf/Handle"); empty for the object itself
    std::vector<AnimVectorKey> positionKeys;
    std::vector<AnimRotationKey> rotationKeys;
    std::vector<AnimVectorKey> scaleKeys;
    void Reflect(Reflector& r) {
        r.Field("path", path);
        r.Field("positionKeys", positionKeys);
        r.Field("rotationKeys", rotationKeys);
        r.Field("scaleKeys", scaleKeys);
    }
};

struct AnimState {
    std::string name;
    /// Seconds of one pass; 0 takes the last key time of all tracks.
    float length = 0;
    bool loop = false;
    float speed = 1;
    std::vector<AnimTrack> tracks;
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("length", length);
        r.Field("loop", loop);
        r.Field("speed", speed);
        r.Field("tracks", tracks);
    }
};

struct AnimParameter {
    enum class Kind { Bool, Trigger };
    std::string name;
    Kind kind = Kind::Bool;
    bool defaultBool = false;  // the value of a bool after Rebind
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Enum("kind", kind, {"bool", "trigger"});
        r.Field("defaultBool", defaultBool);
    }
};

/// "true"/"false": the bool parameter has that value; "trigger": the trigger is set (firing consumes it).
struct AnimCondition {
    enum class Mode { IsTrue, IsFalse, Trigger };
    std::string parameter;
    Mode mode = Mode::IsTrue;
    void Reflect(Reflector& r) {
        r.Field("parameter", parameter);
        r.Enum("mode", mode, {"true", "false", "trigger"});
    }
};

/// Fires when every condition holds and, with `hasExitTime`, once the source state has played `exitTime` of its
/// length (1 = its end; a looping state counts its passes, so 2 = the end of the second pass). `from` empty or
/// "Any" leaves any state except the target itself. The first transition in list order that can fire does; the
/// target state starts from its beginning.
struct AnimTransition {
    std::string from;
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    void Reflect(Reflector& r) {
        r.Field("from", from);
        r.Field("to", to);
        r.Field("conditions", conditions);
        r.Field("hasExitTime", hasExitTime);
        r.Field("exitTime", exitTime);
    }
};

class Animator : public Component {
    GW_COMPONENT(Animator)
public:
    void Reflect(Reflector& r) override;

    /// Sets a bool parameter; an unknown name or a trigger logs a warning and changes nothing.
    void SetBool(const std::string& name, bool value);
    /// The bool's value; false (with a warning) for an unknown name.
    bool GetBool(const std::string& name) const;
    /// Sets a trigger; it stays set until a transition consumes it, ResetTrigger or Rebind.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// True while the trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const;

    /// Back to the initial state: the default state from its start, every parameter at its default, no trigger
    /// set. The pose is not written until the next Update.
    void Rebind();
    /// Advances by `dt` game seconds, takes at most one transition, then writes the current state's pose.
    /// Update(0) writes the current state's pose at once. Works whether or not the Animator is enabled; the
    /// engine's own per-frame advance only runs for active, enabled Animators.
    void Update(float dt);
    using Component::Update;

    /// The name of the state now playing ("" when there are no states).
    const std::string& currentStateName() const;
    /// Seconds played in the current state (scaled by its speed).
    float currentStateTime() const { return stateTime_; }

    // ---- Scene data ----
    std::string defaultState;  // empty: the first state
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;

private:
    struct ParamValue {
        std::string name;
        AnimParameter::Kind kind;
        bool value;
    };
    void EnsureInitialised();
    ParamValue* FindParam(const std::string& name);
    const ParamValue* FindParam(const std::string& name) const;
    bool CanFire(const AnimTransition& t, int current) const;
    void ApplyPose();
    float StateLength(const AnimState& s) const;
    int FindState(const std::string& name) const;

    bool initialised_ = false;
    int current_ = -1;
    float stateTime_ = 0;
    std::vector<ParamValue> values_;
    std::vector<std::vector<Ref<GameObject>>> bound_;  // per state, per track: the resolved object
};

}  // namespace gw
