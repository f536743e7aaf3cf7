// The fixture's input, click and audio helpers: input is fed to the input module as if it arrived between frames.
#include "tests/support/TestWorld.h"

#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

namespace gw {

namespace {
// ADD_FAILURE records the failure but lets the test run on, so the callers still have to check the
// returned pointer for null.
InputModule* InputOf(World& w) {
    auto* m = w.GetModule<InputModule>();
    if (!m) ADD_FAILURE() << "the world has no input module";
    return m;
}
}  // namespace

void TestWorld::PressKey(Key k) {
    if (auto* in = InputOf(*world_)) {
        // Down and up are both fed before the next frame, so no key is left held. HoldKey with
        // `down` true feeds the first half alone and needs a second call to release.
        in->FeedKey(k, true);
        in->FeedKey(k, false);
    }
}

void TestWorld::HoldKey(Key k, bool down) {
    if (auto* in = InputOf(*world_)) in->FeedKey(k, down);
}

void TestWorld::PressMouse(MouseButton b) {
    if (auto* in = InputOf(*world_)) {
        in->FeedMouseButton(b, true);
        in->FeedMouseButton(b, false);
    }
}

void TestWorld::SetLook(Vector2 deltaPerFrame) {
    if (auto* in = InputOf(*world_)) in->SetLookPerFrame(deltaPerFrame);
}

void TestWorld::SetMove(Vector2 axis) {
    if (auto* in = InputOf(*world_)) in->SetStickAxis(axis);
}

void TestWorld::ClickButton(const std::string& path) {
    GameObject* o = Find(path);
    if (!o) {
        ADD_FAILURE() << "ClickButton: no object at " << path;
        return;
    }
    auto* b = o->GetComponent<Button>();
    if (!b) {
        ADD_FAILURE() << "ClickButton: " << path << " has no Button";
        return;
    }
    // Nothing happens to the button here; a test has to step a frame before it checks what the
    // click did.
    if (auto* in = InputOf(*world_)) in->QueueClick(*b);
}

int TestWorld::SoundPlays(const std::string& clipName) const {
    auto* m = world_->GetModule<AudioModule>();
    // Without an audio module the count is 0 and no failure is recorded, unlike in the input
    // helpers.
    return m ? m->log().PlayCount(clipName) : 0;
}

}  // namespace gw
