#pragma once
// Identity for every scene object and component: a slot and a generation, so a stored reference can tell whether
// its target still exists (compare the generation) without owning it.
#include <cstdint>

namespace gw {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    friend constexpr bool operator==(const ObjectId&, const ObjectId&) = default;
};

/// True while the object that received `id` has not been destroyed.
bool IsAlive(ObjectId id);

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace gw
