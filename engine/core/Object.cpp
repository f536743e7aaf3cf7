#include "platform/Object.h"

#include <vector>

namespace gw {
namespace {
// Slot table: generations[i] is the generation of the live object in slot i, or 0 when the slot is free.
// Freed slots are reused with a fresh generation so old references to them never match again.
struct IdPool {
    std::vector<std::uint32_t> generations{0};  // slot 0 is never handed out
    std::vector<std::uint32_t> lastGeneration{0};
    std::vector<std::uint32_t> freeSlots;
};
IdPool& Pool() {
    static IdPool pool;
    return pool;
}
}  // namespace

bool IsAlive(ObjectId id) {
    const auto& p = Pool();
    return id.generation != 0 && id.index < p.generations.size() && p.generations[id.index] == id.generation;
}

Object::Object() {
    auto& p = Pool();
    std::uint32_t slot;
    if (!p.freeSlots.empty()) {
        slot = p.freeSlots.back();
        p.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(p.generations.size());
        p.generations.push_back(0);
        p.lastGeneration.push_back(0);
    }
    std::uint32_t gen = p.lastGeneration[slot] + 1;
    if (gen == 0) gen = 1;
    p.lastGeneration[slot] = gen;
    p.generations[slot] = gen;
    id_ = {slot, gen};
}

Object::~Object() {
    auto& p = Pool();
    p.generations[id_.index] = 0;
    p.freeSlots.push_back(id_.index);
}

}  // namespace gw
