#pragma once
// A component that records its lifecycle calls, for the engine tests.
#include "engine/core/ComponentRegistry.h"
#include "platform/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Behaviour {
    GW_COMPONENT(Probe)
    std::string label = "p";
    int number = 0;
    float speed = 1.5f;
    bool flag = false;
    Vector3 offset{0, 0, 0};
    Quaternion turn{1, 0, 0, 0};
    Color tint{1, 1, 1, 1};
    LayerMask mask{};
    Ref<GameObject> target;
    Ref<Probe> other;
    std::vector<Ref<GameObject>> list;
    std::vector<int> numbers;
    int updates = 0;
    int starts = 0;
    // Code a test runs inside a callback, after the journal line (not settings: never copied or loaded).
    std::function<void(Probe&)> onEnable, onDisable, onDestroy;
    /// Runs inside OnEnable of every Probe that has no own hook: for objects that the loader makes.
    static inline std::function<void(Probe&)> anyOnEnable;

    void Reflect(Reflector& r) override {
        r.Field("label", label);
        r.Field("number", number);
        r.Field("speed", speed);
        r.Field("flag", flag);
        r.Field("offset", offset);
        r.Field("turn", turn);
        r.Field("tint", tint);
        r.Field("mask", mask);
        r.Field("target", target);
        r.Field("other", other);
        r.Field("list", list);
        r.Field("numbers", numbers);
        r.Operation("Bump", [this] { ++number; });
        r.Operation("Add", [this](int n) { number += n; });
    }
    void OnEnable() override {
        Journal().push_back(label + ".OnEnable");
        if (onEnable) onEnable(*this);
        else if (anyOnEnable) anyOnEnable(*this);
    }
    void OnDisable() override {
        Journal().push_back(label + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void Start() override {
        ++starts;
        Journal().push_back(label + ".Start");
    }
    void Update() override {
        ++updates;
        Journal().push_back(label + ".Update");
    }
    void OnDestroy() override {
        Journal().push_back(label + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

inline void RegisterProbe() { ComponentRegistry::Instance().Add<Probe>(); }

/// An asset type for the tests: made in code, never loaded from a file.
struct Tune {
    static std::shared_ptr<Tune> LoadAsset(const std::string& path, std::string& error) {
        error = path + ": no such tune";
        return nullptr;
    }
};

/// A list of records holding references, and an asset: the nested shapes that the loader and Instantiate walk.
struct Slot {
    std::string name;
    int count = 0;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> marks;
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("count", count);
        r.Field("probe", probe);
        r.Field("marks", marks);
    }
};

class Shelf : public Behaviour {
    GW_COMPONENT(Shelf)
    std::vector<Slot> slots;
    Asset<Tune> tune;
    void Reflect(Reflector& r) override {
        r.Field("slots", slots);
        r.Field("tune", tune);
    }
};

inline void RegisterShelf() { ComponentRegistry::Instance().Add<Shelf>(); }

}  // namespace gw::test
