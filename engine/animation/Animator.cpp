/*
 * Plays keyframed states on a GameObject and the objects below it. Update advances the time in the
 * current state, takes at most one transition, then samples the tracks and writes the pose. Game
 * code steers it through bool and trigger parameters, which CanFire tests. Rebind builds the
 * runtime state from the authored data, and the parameter and state calls reach it through
 * EnsureInitialised on first use, so they work before the first Update.
 */
#include "platform/Animation.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// currentStateName returns a reference, so its "no state" answer has to outlive the call.
const std::string kNoState;

// Needs at least one key, with keys in time order. Times outside the range hold the first or last
// value. With keys at 0, 1 and 3 and t = 2, the walk stops at the third key: span is 2, u is 0.5,
// and the result is halfway between the last two values.
template <class Key, class V, class Mix>
V Sample(const std::vector<Key>& keys, float t, Mix mix) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Keys are few per track; a linear walk beats anything clever here.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1.0f;
        return mix(a.value, b.value, u);
    }
    return keys.back().value;
}

}  // namespace

// Only the authored data is listed; parameter values, current state and time are runtime state
// that Rebind recreates.
void Animator::Reflect(Reflector& r) {
    r.Field("defaultState", defaultState);
    r.Field("parameters", parameters);
    r.Field("states", states);
    r.Field("transitions", transitions);
}

// The first match wins if two states share a name; -1 means there is none.
int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Starts over: values set by game code are lost, the state returns to the default and its time to
// zero. Bools take their default and triggers start cleared.
void Animator::Rebind() {
    initialised_ = true;
    values_.clear();
    for (const auto& p : parameters)
        values_.push_back({p.name, p.kind, p.kind == AnimParameter::Kind::Bool ? p.defaultBool : false});
    // The first state is the fallback when the default is empty or unknown; -1 remains only when
    // there are no states.
    current_ = states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        int i = FindState(defaultState);
        if (i >= 0)
            current_ = i;
        else
            Log::Warning("Animator", gameObject().Path() + ": no default state '" + defaultState + "'");
    }
    stateTime_ = 0;
    // One empty list per state, under the same index as states; ApplyPose fills a list when its
    // state is first posed.
    bound_.assign(states.size(), {});
    // Said once here rather than every frame the transition is looked at.
    for (const auto& t : transitions) {
        if (FindState(t.to) < 0)
            Log::Warning("Animator", gameObject().Path() + ": transition to unknown state '" + t.to + "'");
        if (!t.from.empty() && t.from != "Any" && FindState(t.from) < 0)
            Log::Warning("Animator", gameObject().Path() + ": transition from unknown state '" + t.from + "'");
        for (const auto& c : t.conditions)
            if (std::none_of(parameters.begin(), parameters.end(),
                             [&](const AnimParameter& p) { return p.name == c.parameter; }))
                Log::Warning("Animator", gameObject().Path() + ": transition condition on unknown parameter '" +
                                             c.parameter + "'");
    }
}

void Animator::EnsureInitialised() {
    if (!initialised_) Rebind();
}

// The pointer leads into values_, so it must not be kept across a Rebind, which rebuilds that
// vector.
Animator::ParamValue* Animator::FindParam(const std::string& name) {
    EnsureInitialised();
    for (auto& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

const Animator::ParamValue* Animator::FindParam(const std::string& name) const {
    // Even a read may have to initialise first, hence the cast.
    return const_cast<Animator*>(this)->FindParam(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    ParamValue* p = FindParam(name);
    if (!p || p->kind != AnimParameter::Kind::Bool) {
        Log::Warning("Animator", gameObject().Path() + ": no bool parameter '" + name + "'");
        return;
    }
    p->value = value;
}

bool Animator::GetBool(const std::string& name) const {
    const ParamValue* p = FindParam(name);
    if (!p || p->kind != AnimParameter::Kind::Bool) {
        Log::Warning("Animator", gameObject().Path() + ": no bool parameter '" + name + "'");
        return false;
    }
    return p->value;
}

// The trigger stays set until a transition uses it or ResetTrigger clears it. It is a flag, not a
// count: setting it twice before an Update still fires once.
void Animator::SetTrigger(const std::string& name) {
    ParamValue* p = FindParam(name);
    if (!p || p->kind != AnimParameter::Kind::Trigger) {
        Log::Warning("Animator", gameObject().Path() + ": no trigger parameter '" + name + "'");
        return;
    }
    p->value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    ParamValue* p = FindParam(name);
    if (!p || p->kind != AnimParameter::Kind::Trigger) {
        Log::Warning("Animator", gameObject().Path() + ": no trigger parameter '" + name + "'");
        return;
    }
    p->value = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    // Unlike GetBool, an unknown name or wrong kind gives false without a warning.
    const ParamValue* p = FindParam(name);
    return p && p->kind == AnimParameter::Kind::Trigger && p->value;
}

const std::string& Animator::currentStateName() const {
    const_cast<Animator*>(this)->EnsureInitialised();
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : kNoState;
}

float Animator::StateLength(const AnimState& s) const {
    if (s.length > 0) return s.length;
    float len = 0;
    for (const auto& t : s.tracks) {
        if (!t.positionKeys.empty()) len = std::max(len, t.positionKeys.back().time);
        if (!t.rotationKeys.empty()) len = std::max(len, t.rotationKeys.back().time);
        if (!t.scaleKeys.empty()) len = std::max(len, t.scaleKeys.back().time);
    }
    return len;
}

// Expects a valid state index, which Update checks beforehand. It changes nothing; triggers are
// cleared by Update once the transition is really taken.
bool Animator::CanFire(const AnimTransition& t, int current) const {
    const bool fromAny = t.from.empty() || t.from == "Any";
    if (fromAny) {
        // Without this, an "Any" transition would re-enter its own target and restart it every
        // frame while its conditions hold.
        if (t.to == states[current].name) return false;
    } else if (t.from != states[current].name) {
        return false;
    }
    if (t.hasExitTime) {
        float len = StateLength(states[current]);
        // Counted in state lengths and not wrapped for loops: 3 seconds into a 2-second state
        // gives 1.5, so an exit time of 1.5 waits for one and a half passes. A state of zero
        // length counts as played once.
        float played = len > 0 ? stateTime_ / len : 1.0f;
        if (played < t.exitTime) return false;
    }
    for (const auto& c : t.conditions) {
        const ParamValue* p = FindParam(c.parameter);
        // An unknown parameter blocks the transition; Rebind has already warned about it.
        if (!p) return false;
        switch (c.mode) {
            case AnimCondition::Mode::IsTrue:
                if (p->kind != AnimParameter::Kind::Bool || !p->value) return false;
                break;
            case AnimCondition::Mode::IsFalse:
                if (p->kind != AnimParameter::Kind::Bool || p->value) return false;
                break;
            case AnimCondition::Mode::Trigger:
                if (p->kind != AnimParameter::Kind::Trigger || !p->value) return false;
                break;
        }
    }
    return true;
}

void Animator::Update(float dt) {
    EnsureInitialised();
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
    stateTime_ += dt * states[current_].speed;

    // List order is priority: the first transition that can fire wins and the loop stops, so a
    // chain of states takes one Update per step.
    for (const auto& t : transitions) {
        if (!CanFire(t, current_)) continue;
        int target = FindState(t.to);
        // Skipped before any trigger is cleared, so a later transition can still use it.
        if (target < 0) continue;
        for (const auto& c : t.conditions)
            if (c.mode == AnimCondition::Mode::Trigger)
                if (ParamValue* p = FindParam(c.parameter)) p->value = false;
        current_ = target;
        // Time beyond the exit point is not carried over; the new state is posed at time 0 in this
        // same Update, with no blend.
        stateTime_ = 0;
        break;
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimState& s = states[current_];
    if (s.tracks.empty()) return;
    float t = stateTime_;
    float len = StateLength(s);
    if (s.loop && len > 0) {
        // fmod keeps the sign of its input, which matters when a negative speed runs time
        // backwards: -0.25 in a 1-second loop becomes 0.75. Without looping, Sample holds the end
        // keys instead.
        t = std::fmod(t, len);
        if (t < 0) t += len;
    }

    auto& bound = bound_[current_];
    if (bound.size() != s.tracks.size()) {
        // Bind once per state (and again after Rebind): paths do not change while playing.
        bound.clear();
        for (const auto& tr : s.tracks) {
            GameObject* o = tr.path.empty() ? &gameObject() : gameObject().Find(tr.path);
            if (!o)
                Log::Warning("Animator", gameObject().Path() + ": state '" + s.name + "' names no object '" +
                                             tr.path + "'");
            // A missing object is stored as well, so that bound[i] still matches tracks[i] and the
            // warning isn't repeated every frame.
            bound.emplace_back(o);
        }
    }

    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        GameObject* o = bound[i].Get();
        // Empty when the path named nothing or the object has since been destroyed; the other
        // tracks still play.
        if (!o) continue;
        const AnimTrack& tr = s.tracks[i];
        // Only write what changed, so a resting pose does not mark the transform moved every frame.
        if (!tr.positionKeys.empty()) {
            Vector3 p = Sample<AnimVectorKey, Vector3>(tr.positionKeys, t,
                                                       [](const Vector3& a, const Vector3& b, float u) {
                                                           return Math::Lerp(a, b, u);
                                                       });
            if (p != o->localPosition()) o->SetLocalPosition(p);
        }
        if (!tr.rotationKeys.empty()) {
            Quaternion q = Sample<AnimRotationKey, Quaternion>(tr.rotationKeys, t,
                                                               [](const Quaternion& a, const Quaternion& b, float u) {
                                                                   return Math::Slerp(a, b, u);
                                                               });
            if (q != o->localRotation()) o->SetLocalRotation(q);
        }
        if (!tr.scaleKeys.empty()) {
            Vector3 sc = Sample<AnimVectorKey, Vector3>(tr.scaleKeys, t,
                                                        [](const Vector3& a, const Vector3& b, float u) {
                                                            return Math::Lerp(a, b, u);
                                                        });
            if (sc != o->localScale()) o->SetLocalScale(sc);
        }
    }
}

}  // namespace gw
