#pragma once
// Components and the behaviour base. The frame order that calls these is documented once, in engine/core/World.h.
#include "platform/Object.h"
#include "platform/Reflect.h"
#include "platform/Sequence.h"

#include <string>

namespace gw {

class GameObject;
class Collider;
class World;

/// Declares a component class's registered type name. Put it first in the class body.
#define GW_COMPONENT(Type)                                              \
public:                                                                 \
    static constexpr const char* kTypeName = #Type;                     \
    const char* TypeName() const override { return kTypeName; }

/// A part of one GameObject. Engine kinds (colliders, sources, renderers) and game behaviours alike.
class Component : public Object {
public:
    ~Component() override;

    /// Registered type name (the "type" of scene data).
    virtual const char* TypeName() const = 0;
    /// Lists the settings (fields) and the operations callable by name. Call the base's Reflect first.
    virtual void Reflect(Reflector&) {}

    GameObject& gameObject() const { return *gameObject_; }
    bool enabled() const { return enabled_; }
    /// Enabling an active component runs OnEnable at once; disabling runs OnDisable at once.
    /// Disabling does not stop the component's timed sequences.
    void SetEnabled(bool on);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a timed sequence owned by this component's object; its first step runs before this returns.
    SequenceHandle StartSequence(Sequence seq);
    /// Ends a sequence started by any component; a finished or unknown handle is ignored.
    void StopSequence(SequenceHandle h);
    /// Ends every sequence that this component started.
    void StopAllSequences();

    // ---- Lifecycle callbacks. Each is optional; the engine calls them on active, enabled components only. ----
    /// Once, before the first Update, at the start phase of the first frame in which the component is active.
    /// Every component of a scene or template copy has its settings and references in place by then.
    virtual void Start() {}
    /// Every frame while active and enabled, after physics and UI clicks, in scene order.
    virtual void Update() {}
    /// At once when the component becomes active (object active in hierarchy and component enabled).
    /// The first OnEnable comes before Start; for scene objects, after every object of the scene exists.
    virtual void OnEnable() {}
    /// At once when the component stops being active (switched off, disabled, or about to be destroyed).
    virtual void OnDisable() {}
    /// When the component or its object is really destroyed (end of frame, or DestroyImmediate, or scene unload).
    virtual void OnDestroy() {}
    /// After the fixed step, when `other` started overlapping a trigger of this object or this object's trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// After the fixed step, when `other` stopped overlapping (also when one side was switched off or destroyed).
    virtual void OnTriggerExit(Collider& other) { (void)other; }

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool activeNow_ = false;  // OnEnable has run and OnDisable has not
    bool destroyQueued_ = false;
};

/// The base of the game's component classes. Everything of Component applies.
class Behaviour : public Component {};

}  // namespace gw

#include "platform/GameObject.h"
