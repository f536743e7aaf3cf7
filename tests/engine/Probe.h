#pragma once
// A component that records its lifecycle calls, for the engine tests.
#include "engine/core/ComponentRegistry.h"
#include "platform/Scene.h"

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
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void Start() override {
        ++starts;
        Journal().push_back(label + ".Start");
    }
    void Update() override {
        ++updates;
        Journal().push_back(label + ".Update");
    }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

inline void RegisterProbe() { ComponentRegistry::Instance().Add<Probe>(); }

}  // namespace gw::test
