/*
 * Builds trees of volume groups, from code or from JSON, and turns a group's decibel settings into
 * one linear factor. A loaded mixer is looked up first in the current world's module by normalised
 * path, and is stored there only once the whole file has been accepted. The mixer owns its groups,
 * while parent links, exposed parameters and back pointers refer into it without owning. Gains are
 * worked out whenever they are asked for, so a value written through SetFloat shows in the next
 * EffectiveGain.
 */
#include "engine/audio/AudioModule.h"
#include "engine/core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace gw {

namespace {

// At this level pow would still give 0.0001; the cut-off turns it into exact silence.
constexpr float kSilentDb = -80.0f;

// Without a current world the path is used as given, but still normalised: "sfx/../music/a"
// becomes "music/a".
std::string Resolve(const std::string& path) {
    World* w = World::Current();
    // Normalised, so that two spellings of one file share one cached asset.
    return std::filesystem::path(w ? w->ResolveAssetPath(path) : path).lexically_normal().string();
}

}  // namespace

// 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10, as there is no upper limit here.
float AudioMixer::DbToGain(float db) {
    if (db <= kSilentDb) return 0;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::EffectiveGain() const {
    float g = 1;
    for (const AudioMixerGroup* p = this; p; p = p->parent_) g *= AudioMixer::DbToGain(p->volumeDb_);
    return g;
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name, const std::string& exposedMaster) {
    std::shared_ptr<AudioMixer> m(new AudioMixer());
    m->name_ = name;
    auto root = std::make_unique<AudioMixerGroup>();
    root->name_ = "Master";
    root->mixer_ = m.get();
    // An empty name leaves the master without a parameter. The raw pointer stays valid after the
    // move below, because only the owning pointer moves, not the group.
    if (!exposedMaster.empty()) m->exposed_.push_back({exposedMaster, root.get()});
    m->groups_.push_back(std::move(root));
    return m;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadAsset(const std::string& path, std::string& error) {
    const std::string file = Resolve(path);
    AudioModule* module = AudioModule::Current();
    if (module)
        if (auto cached = module->CachedMixer(file)) return cached;

    std::string text;
    if (!ReadTextFile(file, text, error)) return nullptr;
    // Each failure returns before CacheMixer is reached, so a half-built mixer is dropped and a
    // later load reads the file again.
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioMixer> {
        error = "mixer '" + path + "': " + why;
        return nullptr;
    };
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next check catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "groups") return fail("unknown key '" + it.key() + "'");
    if (!doc.contains("groups") || !doc["groups"].is_array() || doc["groups"].empty())
        return fail("needs a non-empty list \"groups\"");

    std::string stem = std::filesystem::path(file).stem().string();
    // stem() removes just the last extension, so "main.mixer.json" arrives here as "main.mixer"
    // and ends as "main". The size check keeps a stem of just ".mixer" from becoming empty.
    if (stem.size() > 6 && stem.ends_with(".mixer")) stem.resize(stem.size() - 6);
    std::shared_ptr<AudioMixer> m(new AudioMixer());
    m->name_ = stem;
    std::size_t index = 0;
    for (const auto& g : doc["groups"]) {
        const std::string where = "group " + std::to_string(index++);
        if (!g.is_object()) return fail(where + " is not an object");
        auto group = std::make_unique<AudioMixerGroup>();
        group->mixer_ = m.get();
        for (auto it = g.begin(); it != g.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            if (key == "name" && v.is_string()) {
                group->name_ = v.get<std::string>();
            } else if (key == "volume" && v.is_number()) {
                group->volumeDb_ = v.get<float>();
            } else if (key == "parent" && v.is_string()) {
                // The group being read is not in the list yet, so it can find neither itself nor a
                // later one. That rules out cycles, on which EffectiveGain would loop forever.
                group->parent_ = m->FindGroup(v.get<std::string>());
                if (!group->parent_)
                    return fail(where + ": parent '" + v.get<std::string>() + "' is not an earlier group");
            } else if (key == "exposed" && v.is_string()) {
                const std::string name = v.get<std::string>();
                // Names must be unique across the whole mixer, since SetFloat and GetFloat stop at
                // the first match.
                for (const auto& e : m->exposed_)
                    if (e.name == name) return fail(where + ": parameter '" + name + "' exposed twice");
                m->exposed_.push_back({name, group.get()});
            } else if (key == "name" || key == "volume" || key == "parent" || key == "exposed") {
                // Reached by a known key whose type test failed above, which gives it a clearer
                // message than an unknown key.
                return fail(where + ": field '" + key + "' has the wrong type");
            } else {
                return fail(where + ": unknown field '" + key + "'");
            }
        }
        if (group->name_.empty()) return fail(where + " has no name");
        if (m->FindGroup(group->name_)) return fail("group '" + group->name_ + "' defined twice");
        // The first group in the file acts as the root. Later groups without a parent go under it,
        // so its volume reaches the whole mixer.
        if (!m->groups_.empty() && !group->parent_) group->parent_ = m->groups_.front().get();
        m->groups_.push_back(std::move(group));
    }
    if (module) module->CacheMixer(file, m);
    return m;
}

bool AudioMixer::SetFloat(const std::string& parameter, float valueDb) {
    for (auto& e : exposed_)
        if (e.name == parameter) {
            e.group->volumeDb_ = valueDb;
            return true;
        }
    return false;
}

// When the parameter is unknown, valueDb keeps what the caller put in it.
bool AudioMixer::GetFloat(const std::string& parameter, float& valueDb) const {
    for (const auto& e : exposed_)
        if (e.name == parameter) {
            valueDb = e.group->volumeDb_;
            return true;
        }
    return false;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name_ == name) return g.get();
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::LoadAsset(const std::string& path, std::string& error) {
    // "a.json#Steps" splits into file "a.json" and group "Steps". With no '#', or nothing after
    // it, the root group is meant.
    const auto hash = path.find('#');
    const std::string file = path.substr(0, hash);
    const std::string groupName = hash == std::string::npos ? std::string() : path.substr(hash + 1);
    std::shared_ptr<AudioMixer> mixer = AudioMixer::LoadAsset(file, error);
    if (!mixer) return nullptr;
    AudioMixerGroup* g = groupName.empty() ? &mixer->root() : mixer->FindGroup(groupName);
    if (!g) {
        error = "mixer '" + file + "' has no group '" + groupName + "'";
        return nullptr;
    }
    // Shares ownership of the whole mixer: a source's group keeps its mixer alive.
    return std::shared_ptr<AudioMixerGroup>(mixer, g);
}

}  // namespace gw
