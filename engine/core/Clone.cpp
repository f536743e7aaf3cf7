// Instantiate's deep copy: the same Reflect walk that the loader uses, once to read the original's fields and once
// to write them into the copy, with references into the copied tree remapped.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "platform/Log.h"

#include <unordered_map>
#include <variant>

namespace gw {

// Takes ownership and sets the links directly. Unlike SetParent, it reports nothing to a world and
// leaves the child's local transform as it is.
void DetachedTree::LinkChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    child->world_ = parent.world_;
    parent.children_.push_back(std::move(child));
}

namespace {

using Value = std::variant<bool, int, float, std::string, Vector2, Vector3, Quaternion, Color, LayerMask,
                           Object*, const AssetRefBase*, std::size_t>;

// Flattens one component's fields into a list in the order Reflect visits them. Names are dropped,
// so the position in the list is all that ties a value to its field.
class Capture final : public Reflector {
public:
    std::vector<Value> values;
    void Field(const char*, bool& v) override { values.emplace_back(v); }
    void Field(const char*, int& v) override { values.emplace_back(v); }
    void Field(const char*, float& v) override { values.emplace_back(v); }
    void Field(const char*, std::string& v) override { values.emplace_back(v); }
    void Field(const char*, Vector2& v) override { values.emplace_back(v); }
    void Field(const char*, Vector3& v) override { values.emplace_back(v); }
    void Field(const char*, Quaternion& v) override { values.emplace_back(v); }
    void Field(const char*, Color& v) override { values.emplace_back(v); }
    void Field(const char*, LayerMask& v) override { values.emplace_back(v); }
    void EnumField(const char*, int& v, const std::vector<const char*>&) override { values.emplace_back(v); }
    // Keeps the plain object pointer, which is the key that Apply looks up in the remap table.
    void RefField(const char*, RefBase& ref, const RefKind&) override { values.emplace_back(ref.Raw()); }
    // Stores just the address, so the original component must stay alive and unchanged until Apply
    // has read it.
    void AssetField(const char*, AssetRefBase& a) override { values.emplace_back(static_cast<const AssetRefBase*>(&a)); }
    std::size_t BeginList(const char*, std::size_t n) override {
        // The count takes a slot ahead of the elements: a list of three floats visited one by one
        // gives four entries.
        values.emplace_back(n);
        return n;
    }
    void EndList() override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}
};

// Replays the captured list into another component of the same type, taking one entry for each
// field or list visited.
class Apply final : public Reflector {
public:
    Apply(const std::vector<Value>& v, const std::unordered_map<Object*, Object*>& remap) : values_(v), remap_(remap) {}
    void Field(const char*, bool& v) override { Get(v); }
    void Field(const char*, int& v) override { Get(v); }
    void Field(const char*, float& v) override { Get(v); }
    void Field(const char*, std::string& v) override { Get(v); }
    void Field(const char*, Vector2& v) override { Get(v); }
    void Field(const char*, Vector3& v) override { Get(v); }
    void Field(const char*, Quaternion& v) override { Get(v); }
    void Field(const char*, Color& v) override { Get(v); }
    void Field(const char*, LayerMask& v) override { Get(v); }
    void EnumField(const char*, int& v, const std::vector<const char*>&) override { Get(v); }
    void RefField(const char*, RefBase& ref, const RefKind&) override {
        Object* target = nullptr;
        Get(target);
        // A target inside the copied tree is swapped for its copy. One outside it is not in the
        // table and stays shared with the original; null is not in the table either and stays
        // null.
        if (auto it = remap_.find(target); it != remap_.end()) target = it->second;
        ref.AssignRaw(target);
    }
    void AssetField(const char*, AssetRefBase& a) override {
        const AssetRefBase* src = nullptr;
        Get(src);
        // The pointer is null only if the entry was missing or of another type; the asset then
        // stays as the component was built.
        if (src) a.CopyFrom(*src);
    }
    // Ignores the copy's own length and returns the captured one, so the elements that follow
    // match the original's.
    std::size_t BeginList(const char*, std::size_t) override {
        std::size_t n = 0;
        Get(n);
        return n;
    }
    void EndList() override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}

private:
    template <class T>
    void Get(T& out) {
        // Both walks visit the same fields in the same order; a mismatch means a Reflect that branches on state.
        if (next_ < values_.size())
            if (auto* p = std::get_if<T>(&values_[next_])) out = *p;
        // Moves on even when nothing was taken, so one entry of the wrong type does not shift the
        // fields after it.
        ++next_;
    }
    // Held by reference: the captured values and the table must both outlive this object.
    const std::vector<Value>& values_;
    const std::unordered_map<Object*, Object*>& remap_;
    std::size_t next_ = 0;
};

// An original component and its copy, noted so that the fields can be filled in once the whole
// tree exists.
struct Pair {
    Component* from;
    Component* to;
};

// Copies objects, components and their basic settings, but no reflected fields. It also fills the
// remap table and the list of pairs, which the field pass needs complete.
std::unique_ptr<GameObject> CopyShape(const GameObject& src, std::unordered_map<Object*, Object*>& remap,
                                      std::vector<Pair>& pairs) {
    auto dst = std::make_unique<GameObject>(src.name());
    dst->SetTag(src.tag());
    dst->SetLayer(src.layer());
    dst->SetActive(src.activeSelf());
    dst->SetLocalPosition(src.localPosition());
    dst->SetLocalRotation(src.localRotation());
    dst->SetLocalScale(src.localScale());
    // The cast serves only to form the key; the source is not modified.
    remap[const_cast<GameObject*>(&src)] = dst.get();
    for (auto& c : src.components()) {
        auto made = ComponentRegistry::Instance().Create(c->TypeName());
        if (!made) {
            Log::Error("Instantiate", std::string("unregistered component type ") + c->TypeName() + " on " + src.Path());
            // The rest of the tree is still copied without this component.
            continue;
        }
        // Set before the component has an owner, so SetEnabled just stores the flag and no world
        // is asked to refresh it.
        made->SetEnabled(c->enabled());
        Component* raw = dst->AttachComponent(std::move(made));
        remap[c.get()] = raw;
        pairs.push_back({c.get(), raw});
    }
    // Children are copied in index order, which keeps their order in the copy.
    for (std::size_t i = 0; i < src.childCount(); ++i)
        DetachedTree::LinkChild(*dst, CopyShape(*src.child(i), remap, pairs));
    return dst;
}

}  // namespace

// Works in two passes because a component may refer to an object that is copied after it. With the
// table complete, a reference from the root to its last child resolves like any other. Nothing
// here adds the result to a world; that is left to the caller.
std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    std::unordered_map<Object*, Object*> remap;
    std::vector<Pair> pairs;
    auto root = CopyShape(original, remap, pairs);
    for (auto& p : pairs) {
        // A new list for each component, so that Apply can start reading at index 0.
        Capture cap;
        p.from->Reflect(cap);
        Apply apply(cap.values, remap);
        p.to->Reflect(apply);
    }
    return root;
}

}  // namespace gw
