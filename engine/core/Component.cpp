/*
 * Holds a component's enabled flag and passes its sequence requests on to a world, doing nothing
 * when there is no world to reach.
 */
#include "platform/Component.h"

#include "engine/core/World.h"

namespace gw {

Component::~Component() = default;

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag must already be changed here, so that the world sees the new state.
    if (gameObject_ && gameObject_->world()) gameObject_->world()->RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence seq) {
    World* w = gameObject_ ? gameObject_->world() : nullptr;
    if (!w) return {};
    return w->StartSequence(*this, std::move(seq));
}

void Component::StopSequence(SequenceHandle h) {
    // Uses the current world, so it needs no owner.
    if (World* w = World::Current()) w->StopSequence(h);
}

void Component::StopAllSequences() {
    if (gameObject_ && gameObject_->world()) gameObject_->world()->StopSequencesOf(*this);
}

}  // namespace gw
