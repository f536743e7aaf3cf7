#pragma once
// What a component lists in its Reflect, in order: its field names, and its editor headings as "# <heading>" just
// before the field they stand over. Elements of lists and the fields inside records are left out, so the result is
// the component's own settings as the scene editor shows them.
#include "platform/Component.h"
#include "platform/Reflect.h"

#include <string>
#include <vector>

namespace gw::testing {

class FieldLister final : public Reflector {
public:
    std::vector<std::string> entries;

    void Field(const char* n, bool&) override { Add(n); }
    void Field(const char* n, int&) override { Add(n); }
    void Field(const char* n, float&) override { Add(n); }
    void Field(const char* n, std::string&) override { Add(n); }
    void Field(const char* n, Vector2&) override { Add(n); }
    void Field(const char* n, Vector3&) override { Add(n); }
    void Field(const char* n, Quaternion&) override { Add(n); }
    void Field(const char* n, Color&) override { Add(n); }
    void Field(const char* n, LayerMask&) override { Add(n); }
    void EnumField(const char* n, int&, const std::vector<const char*>&) override { Add(n); }
    void RefField(const char* n, RefBase&, const RefKind&) override { Add(n); }
    void AssetField(const char* n, AssetRefBase&) override { Add(n); }
    std::size_t BeginList(const char* n, std::size_t currentSize) override {
        Add(n);
        ++depth_;
        return currentSize;
    }
    void EndList() override { --depth_; }
    void BeginRecord(const char* n) override {
        Add(n);
        ++depth_;
    }
    void EndRecord() override { --depth_; }
    void Header(const char* text) override {
        if (depth_ == 0) entries.push_back(std::string("# ") + text);
    }

private:
    void Add(const char* n) {
        if (depth_ == 0 && n) entries.emplace_back(n);
    }
    int depth_ = 0;
};

inline std::vector<std::string> ReflectedFields(Component& c) {
    FieldLister lister;
    c.Reflect(lister);
    return lister.entries;
}

}  // namespace gw::testing
