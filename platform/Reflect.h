#pragma once
// Every component lists its settings once, in Reflect(Reflector&). The scene loader, Instantiate, button bindings
// and the tests all walk that one list: a field is read, copied or compared, an operation is looked up by name.
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gw {

class Component;
class GameObject;

/// Describes how a Ref field resolves: to the object itself, or to a component of a given type on it.
struct RefKind {
    bool isComponent = false;
    const char* typeName = "GameObject";  // for error texts
    /// For component refs: returns the component of the field's type on `o`, or null.
    Component* (*findOn)(GameObject& o) = nullptr;
};

/// An asset field (a sound clip, a sprite, a template): stored by path, loaded by the asset type itself.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    const std::string& path() const { return path_; }
    /// Loads `path` into this slot; on failure leaves it empty and returns false with `error` set.
    virtual bool Load(const std::string& path, std::string& error) = 0;
    /// Makes this slot share the asset of `other` (same type).
    virtual void CopyFrom(const AssetRefBase& other) = 0;
    virtual void Clear() = 0;

protected:
    std::string path_;
};

/// A shared, immutable asset loaded by path: T must offer
/// `static std::shared_ptr<T> LoadAsset(const std::string& path, std::string& error)`.
template <class T>
class Asset : public AssetRefBase {
public:
    Asset() = default;
    Asset(std::shared_ptr<T> a) : asset_(std::move(a)) {}
    T* Get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& Shared() const { return asset_; }
    void Set(std::shared_ptr<T> a, std::string path = {}) {
        asset_ = std::move(a);
        path_ = std::move(path);
    }

    bool Load(const std::string& path, std::string& error) override {
        auto a = T::LoadAsset(path, error);
        if (!a) return false;
        Set(std::move(a), path);
        return true;
    }
    void CopyFrom(const AssetRefBase& other) override {
        const auto& o = static_cast<const Asset&>(other);
        asset_ = o.asset_;
        path_ = o.path_;
    }
    void Clear() override {
        asset_.reset();
        path_.clear();
    }

private:
    std::shared_ptr<T> asset_;
};

/// A named operation a button (or any data) may call: no argument, or one int, float or string.
struct OperationArg {
    enum class Kind { None, Int, Float, String } kind = Kind::None;
    int i = 0;
    float f = 0;
    std::string s;
};

class Reflector {
public:
    virtual ~Reflector() = default;

    // Plain values.
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vector2& v) = 0;
    virtual void Field(const char* name, Vector3& v) = 0;
    virtual void Field(const char* name, Quaternion& v) = 0;  // scene data: [x,y,z,w] or {"euler":[x,y,z]}
    virtual void Field(const char* name, Color& v) = 0;       // scene data: [r,g,b] or [r,g,b,a]
    virtual void Field(const char* name, LayerMask& v) = 0;   // scene data: an integer mask or a list of layers
    /// An enumeration stored as one of `names` (index = value).
    virtual void EnumField(const char* name, int& v, const std::vector<const char*>& names) = 0;
    virtual void RefField(const char* name, RefBase& ref, const RefKind& kind) = 0;
    virtual void AssetField(const char* name, AssetRefBase& asset) = 0;

    // Lists: BeginList returns the element count to visit (the loader answers with the data's length and the list
    // is resized to it); each element is visited with `name` null, then EndList.
    virtual std::size_t BeginList(const char* name, std::size_t currentSize) = 0;
    virtual void EndList() = 0;
    // A nested record (a struct with its own Reflect). Inside lists the name is null.
    virtual void BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;

    /// An editor heading over the fields that follow; only decoration.
    virtual void Header(const char*) {}

    /// Operations callable by name (buttons bound in scene data): `r.Operation("AddMoney", [this](int a) {...})`
    /// with no argument or one int, float or string. Walkers that do not look for operations ignore them.
    template <class F>
    void Operation(const char* name, F fn) {
        OperationFn(name, std::function(std::move(fn)));
    }
    virtual void OperationFn(const char* name, std::function<void()> fn) { (void)name, (void)fn; }
    virtual void OperationFn(const char* name, std::function<void(int)> fn) { (void)name, (void)fn; }
    virtual void OperationFn(const char* name, std::function<void(float)> fn) { (void)name, (void)fn; }
    virtual void OperationFn(const char* name, std::function<void(std::string)> fn) { (void)name, (void)fn; }

    // Typed conveniences.
    template <class T>
    void Field(const char* name, Ref<T>& ref) {
        RefField(name, ref, KindOf<T>());
    }
    template <class T>
    void Field(const char* name, Asset<T>& asset) {
        AssetField(name, asset);
    }
    template <class T>
    void Field(const char* name, std::vector<T>& list) {
        std::size_t n = BeginList(name, list.size());
        list.resize(n);
        for (auto& e : list) Element(e);
        EndList();
    }
    template <class T, class = decltype(std::declval<T&>().Reflect(std::declval<Reflector&>()))>
    void Field(const char* name, T& record) {
        BeginRecord(name);
        record.Reflect(*this);
        EndRecord();
    }
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void Enum(const char* name, E& v, const std::vector<const char*>& names) {
        int i = static_cast<int>(v);
        EnumField(name, i, names);
        v = static_cast<E>(i);
    }

    template <class T>
    static RefKind KindOf() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return RefKind{};
        } else {
            return RefKind{true, T::kTypeName, [](GameObject& o) -> Component* { return FindComponentFor<T>(o); }};
        }
    }

private:
    template <class T>
    void Element(T& e) {
        Field(nullptr, e);
    }
    template <class T>
    static Component* FindComponentFor(GameObject& o);
};

}  // namespace gw
