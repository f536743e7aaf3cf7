/*
 * Turns the JSON text of scenes and templates into detached GameObject trees. The two Parse
 * functions each create one TreeBuilder, which walks the JSON recursively, creates objects and
 * components, and lets each component fill its own fields by calling Reflect with a JsonReader.
 * References to other objects are only queued during that walk, because their targets may not be
 * built yet, so ResolveRefs must run after the last Build. Loading is strict: an unknown object or
 * component key or a wrong type stops it, and the first error is the one reported.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "platform/Scene.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace gw {

using nlohmann::json;

// An empty file is not a failure here: it returns true with empty text, which ParseJson would then
// reject. text is written only on success.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    // Binary mode leaves line endings alone, so the byte offsets in ParseJson's errors match the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

namespace {

/// An integer that an int holds; a larger one would wrap silently.
bool IsInt(const json& n) {
    // Unsigned values need their own test first: 18446744073709551615 read as int64 would become
    // -1 and pass the range check below.
    if (n.is_number_unsigned()) return n.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (!n.is_number_integer()) return false;
    auto v = n.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A reference read from JSON but not yet bound. ref points into a component already attached to
// its object, so that field must keep its address until ResolveRefs has run; a list of references,
// for instance, must not be reallocated in between.
struct PendingRef {
    RefBase* ref;
    RefKind kind;
    std::string target;
    std::string context;  // "object /A/B: component T: field f"
};

/// Fills a component's fields from its JSON object, one Reflect walk; any fault stops with one error.
class JsonReader final : public Reflector {
public:
    // Borrows node and pending, which must outlive the reader. The bottom frame is the component's
    // own object; it stays on the stack so that UnusedKeys can inspect it after the walk.
    JsonReader(const json& node, std::string context, World& world, std::vector<PendingRef>& pending)
        : context_(std::move(context)), world_(world), pending_(pending) {
        stack_.push_back({&node, false, 0, {}});
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    /// Keys of the component's object that no field named.
    std::vector<std::string> UnusedKeys(const std::set<std::string>& allowed) const {
        std::vector<std::string> out;
        const Frame& f = stack_.front();
        for (auto& [k, v] : f.node->items())
            if (!f.used.count(k) && !allowed.count(k)) out.push_back(k);
        return out;
    }

    // Like the other scalar overloads, writes v only when the key is present and has the right
    // type; otherwise the component's default or the value from its template remains.
    void Field(const char* name, bool& v) override {
        if (auto* n = Take(name)) {
            if (n->is_boolean()) v = n->get<bool>();
            else Fail(name, "expected true or false");
        }
    }
    void Field(const char* name, int& v) override {
        if (auto* n = Take(name)) {
            if (IsInt(*n)) v = n->get<int>();
            else Fail(name, "expected an integer");
        }
    }
    void Field(const char* name, float& v) override {
        if (auto* n = Take(name)) {
            if (n->is_number()) v = n->get<float>();
            else Fail(name, "expected a number");
        }
    }
    void Field(const char* name, std::string& v) override {
        if (auto* n = Take(name)) {
            if (n->is_string()) v = n->get<std::string>();
            else Fail(name, "expected a text");
        }
    }
    void Field(const char* name, Vector2& v) override {
        if (auto* n = Take(name)) {
            float a[2];
            if (Numbers(*n, a, 2)) v = {a[0], a[1]};
            else Fail(name, "expected [x, y]");
        }
    }
    void Field(const char* name, Vector3& v) override {
        if (auto* n = Take(name)) {
            float a[3];
            if (Numbers(*n, a, 3)) v = {a[0], a[1], a[2]};
            else Fail(name, "expected [x, y, z]");
        }
    }
    void Field(const char* name, Quaternion& v) override {
        if (auto* n = Take(name)) {
            if (!ParseRotation(*n, v)) Fail(name, "expected [x, y, z, w], Euler angles [x, y, z] or {\"euler\": [x, y, z]}");
        }
    }
    void Field(const char* name, Color& v) override {
        if (auto* n = Take(name)) {
            float a[4] = {1, 1, 1, 1};
            // Numbers demands an exact count, so the size is tested first and then passed on; [1,
            // 0, 0] takes alpha 1.
            if (n->is_array() && (n->size() == 3 || n->size() == 4) && Numbers(*n, a, n->size()))
                v = {a[0], a[1], a[2], n->size() == 4 ? a[3] : 1.0f};
            else Fail(name, "expected a colour [r, g, b] or [r, g, b, a]");
        }
    }
    void Field(const char* name, LayerMask& v) override {
        if (auto* n = Take(name)) {
            if (n->is_number_integer()) {
                v.value = static_cast<std::uint32_t>(n->get<std::int64_t>());
            } else if (n->is_array()) {
                // Bits gather in a local mask so that a bad entry leaves v unchanged. The list [0,
                // 3] gives 1 | 8 = 9, and an empty list gives 0.
                std::uint32_t mask = 0;
                for (auto& e : *n) {
                    if (!IsInt(e) || e.get<int>() < 0 || e.get<int>() > 31) {
                        Fail(name, "expected layer numbers 0 to 31");
                        return;
                    }
                    mask |= 1u << e.get<int>();
                }
                v.value = mask;
            } else {
                Fail(name, "expected a layer mask (an integer or a list of layers)");
            }
        }
    }
    // Stores the position of the matching name, so names must follow the order of the enum's
    // values counted from 0. The match is case-sensitive, and a miss produces an error listing the
    // accepted names.
    void EnumField(const char* name, int& v, const std::vector<const char*>& names) override {
        if (auto* n = Take(name)) {
            if (n->is_string())
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (n->get<std::string>() == names[i]) {
                        v = static_cast<int>(i);
                        return;
                    }
            std::string options;
            for (auto* o : names) options += std::string(options.empty() ? "" : ", ") + "\"" + o + "\"";
            Fail(name, "expected one of " + options);
        }
    }
    // Null or an empty text clears the reference, which lets a template instance drop one its
    // template set. A path or id is only queued, with its error context built now, while the
    // reader still knows the field path.
    void RefField(const char* name, RefBase& ref, const RefKind& kind) override {
        if (auto* n = Take(name)) {
            if (n->is_null() || (n->is_string() && n->get<std::string>().empty())) {
                ref.Reset();
            } else if (n->is_string()) {
                pending_.push_back({&ref, kind, n->get<std::string>(), context_ + ": field " + FieldPath(name)});
            } else {
                Fail(name, "expected an object path (\"/A/B\"), \"#id\" or null");
            }
        }
    }
    void AssetField(const char* name, AssetRefBase& asset) override {
        if (auto* n = Take(name)) {
            if (n->is_null() || (n->is_string() && n->get<std::string>().empty())) {
                asset.Clear();
            } else if (n->is_string()) {
                std::string err;
                if (!asset.Load(n->get<std::string>(), err)) Fail(name, err);
            } else {
                Fail(name, "expected an asset path");
            }
        }
    }
    // Opens a list and tells the caller how many elements to visit. Present data gives its own
    // length, absent data gives currentSize so that the existing elements can stay, and after a
    // failure 0 leaves nothing more to visit.
    std::size_t BeginList(const char* name, std::size_t currentSize) override {
        const json* n = Take(name);
        names_.push_back(name ? name : ElementName());
        if (n && !n->is_array()) {
            Fail(name, "expected a list");
            n = nullptr;
        }
        // The frame is pushed even when n is null, so EndList has one to pop and elements read
        // inside find no data.
        stack_.push_back({n, true, 0, {}});
        return n ? n->size() : (failed() ? 0 : currentSize);
    }
    void EndList() override {
        stack_.pop_back();
        names_.pop_back();
    }
    void BeginRecord(const char* name) override {
        const json* n = Take(name);
        names_.push_back(name ? name : ElementName());
        if (n && !n->is_object()) {
            Fail(name, "expected an object");
            n = nullptr;
        }
        stack_.push_back({n, false, 0, {}});
    }
    // Checks the record's keys against those its fields asked for. An earlier error skips the
    // check, because Take stops marking keys once the reader has failed and good keys would look
    // unknown.
    void EndRecord() override {
        Frame& f = stack_.back();
        if (f.node && !failed())
            for (auto& [k, v] : f.node->items())
                if (!f.used.count(k)) {
                    Fail(k.c_str(), "unknown field");
                    break;
                }
        stack_.pop_back();
        names_.pop_back();
    }

private:
    struct Frame {
        const json* node;  // null: absent in the data, defaults stay
        bool isList;
        std::size_t index;
        std::set<std::string> used;
    };

    // Finds the JSON value for the next field, or null when there is nothing to read: after an
    // error, inside an absent list or record, past a list's end, or for a missing key. Callers
    // take null to mean that the current value stays. In a list the name is ignored and elements
    // are handed out in order; in an object the key is marked as used for the unknown-field
    // checks.
    const json* Take(const char* name) {
        if (failed()) return nullptr;
        Frame& f = stack_.back();
        if (!f.node) return nullptr;
        if (f.isList) {
            // Recorded before the index advances, so an error in the third element says [2].
            currentIndex_ = f.index;
            return f.index < f.node->size() ? &(*f.node)[f.index++] : nullptr;
        }
        auto it = f.node->find(name);
        if (it == f.node->end()) return nullptr;
        f.used.insert(name);
        return &*it;
    }
    /// A list element in an error's field path: "[2]".
    std::string ElementName() const { return "[" + std::to_string(currentIndex_) + "]"; }
    // The third element of a list named points, read without a name, gives "points.[2]".
    std::string FieldPath(const char* name) const {
        std::string p;
        for (auto& n : names_) p += n + ".";
        if (name) p += name;
        else p += "[" + std::to_string(currentIndex_) + "]";
        return p;
    }
    void Fail(const char* name, const std::string& what) {
        if (failed()) return;
        error_ = context_ + ": field " + FieldPath(name) + ": " + what;
    }
    // Fills out up to the first bad element, so on false it may hold partial data; callers pass a
    // scratch array and copy from it only on true.
    static bool Numbers(const json& n, float* out, std::size_t count) {
        if (!n.is_array() || n.size() != count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!n[i].is_number()) return false;
            out[i] = n[i].get<float>();
        }
        return true;
    }

public:
    // Accepts three spellings and leaves q alone on false. ReadTransform calls it too, so
    // transforms and component fields take the same forms.
    static bool ParseRotation(const json& n, Quaternion& q) {
        float a[4];
        if (n.is_array() && n.size() == 4 && Numbers(n, a, 4)) {
            // The file order is x, y, z, w, but the constructor takes w first: [0, 0, 0, 1]
            // becomes the identity. Normalising turns rounded file values back into a unit
            // rotation.
            q = glm::normalize(Quaternion(a[3], a[0], a[1], a[2]));
            return true;
        }
        if (n.is_array() && n.size() == 3 && Numbers(n, a, 3)) {
            q = Math::Euler({a[0], a[1], a[2]});
            return true;
        }
        if (n.is_object() && n.size() == 1 && n.contains("euler") && Numbers(n["euler"], a, 3)) {
            q = Math::Euler({a[0], a[1], a[2]});
            return true;
        }
        return false;
    }

private:
    std::vector<Frame> stack_;
    std::vector<std::string> names_;
    std::size_t currentIndex_ = 0;
    std::string context_;
    std::string error_;
    [[maybe_unused]] World& world_;
    std::vector<PendingRef>& pending_;
};

/// Builds detached object trees from JSON; references wait until every object of the file exists.
class TreeBuilder {
public:
    TreeBuilder(std::string file, World& world) : file_(std::move(file)), world_(world) {}

    // Builds one object and, recursively, its children. A null result means error_ is set; the
    // partial tree is freed on the way out, leaving stale pointers in ids_ and pending_, so the
    // builder must not be used after a failure.
    std::unique_ptr<GameObject> Build(const json& node, const std::string& parentPath) {
        if (!node.is_object()) return Fail(parentPath + "/?", "an object must be a JSON object");
        auto nameIt = node.find("name");
        if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
            return Fail(parentPath + "/?", "field name: every object needs a non-empty \"name\"");
        std::string name = nameIt->get<std::string>();
        std::string path = parentPath + "/" + name;
        static const std::set<std::string> known = {"name", "id", "tag", "layer", "active", "transform",
                                                    "components", "children", "template"};
        for (auto& [k, v] : node.items())
            if (!known.count(k)) return Fail(path, "field " + k + ": unknown field");

        std::unique_ptr<GameObject> obj;
        // The template is cloned before the keys below are applied, so the object's own keys
        // override what the clone brought and keys left out keep the template's values.
        if (auto t = node.find("template"); t != node.end()) {
            if (!t->is_string()) return Fail(path, "field template: expected a template name");
            std::string err;
            auto prefab = world_.LoadPrefab(t->get<std::string>(), err);
            if (!prefab) return Fail(path, "field template: " + err);
            obj = CloneTree(prefab->root());
        } else {
            obj = std::make_unique<GameObject>(name);
        }
        obj->SetName(name);

        if (auto it = node.find("id"); it != node.end()) {
            if (!it->is_string() || it->get<std::string>().empty()) return Fail(path, "field id: expected a text");
            std::string id = it->get<std::string>();
            // ids_ spans the whole file, so an id must be unique across all roots, not only among
            // siblings.
            if (ids_.count(id)) return Fail(path, "field id: \"" + id + "\" is used twice");
            ids_[id] = obj.get();
            obj->SetSceneId(id);
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) return Fail(path, "field tag: expected a text");
            obj->SetTag(it->get<std::string>());
        }
        if (auto it = node.find("layer"); it != node.end()) {
            // IsInt comes first, since get<int> on a text would throw and on a large number would
            // wrap.
            if (!IsInt(*it) || it->get<int>() < 0 || it->get<int>() > 31)
                return Fail(path, "field layer: expected an integer from 0 to 31");
            obj->SetLayer(it->get<int>());
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) return Fail(path, "field active: expected true or false");
            obj->SetActive(it->get<bool>());
        }
        if (auto it = node.find("transform"); it != node.end()) {
            if (!ReadTransform(*it, *obj, path)) return nullptr;
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) return Fail(path, "field components: expected a list");
            // Only a template instance has components to override: those its template brought, each once.
            std::vector<Component*> fromTemplate;
            // The list is taken before any entry is read, so a component added by this object's
            // own JSON is never mistaken for one to override.
            for (auto& c : obj->components()) fromTemplate.push_back(c.get());
            for (auto& cn : *it)
                if (!ReadComponent(cn, *obj, path, fromTemplate)) return nullptr;
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) return Fail(path, "field children: expected a list");
            for (auto& ch : *it) {
                auto child = Build(ch, path);
                if (!child) return nullptr;
                // Ownership moves to the parent, but the child's address does not change, so
                // pointers already stored in ids_ and pending_ stay valid.
                AddChild(*obj, std::move(child));
            }
        }
        return obj;
    }

    /// Resolves every pending reference against the built roots. False with the error set on the first fault.
    bool ResolveRefs(const std::vector<GameObject*>& roots) {
        for (auto& p : pending_) {
            GameObject* target = nullptr;
            // target is not empty, because RefField clears the reference for an empty text instead
            // of queueing it. "#door" is looked up in ids_ as "door".
            if (p.target[0] == '#') {
                auto it = ids_.find(p.target.substr(1));
                if (it == ids_.end()) return FailB(p.context + ": no object has the id \"" + p.target + "\"");
                target = it->second;
            } else {
                std::vector<GameObject*> found;
                FindAll(roots, p.target, found);
                if (found.empty())
                    return FailB(p.context + ": the path \"" + p.target + "\" resolves to nothing");
                // An ambiguous path is an error, not a silent first match: two children named B
                // under A make "/A/B" fail, and an id settles which is meant.
                if (found.size() > 1)
                    return FailB(p.context + ": the path \"" + p.target + "\" matches " +
                                 std::to_string(found.size()) + " objects");
                target = found[0];
            }
            // The target text names an object; for a component reference findOn then picks the
            // component on it, and its absence is an error.
            if (p.kind.isComponent) {
                Component* c = p.kind.findOn(*target);
                if (!c)
                    return FailB(p.context + ": the object \"" + p.target + "\" has no " + p.kind.typeName);
                p.ref->AssignRaw(c);
            } else {
                p.ref->AssignRaw(target);
            }
        }
        return true;
    }

    const std::string& error() const { return error_; }

    static void AddChild(GameObject& parent, std::unique_ptr<GameObject> child);

private:
    bool ReadTransform(const json& t, GameObject& obj, const std::string& path) {
        if (!t.is_object()) return FailB(file_ + ": object " + path + ": field transform: expected an object");
        for (auto& [k, v] : t.items()) {
            float a[3];
            auto vec3 = [&](const json& n) {
                if (!n.is_array() || n.size() != 3) return false;
                for (int i = 0; i < 3; ++i) {
                    if (!n[i].is_number()) return false;
                    a[i] = n[i].get<float>();
                }
                return true;
            };
            std::string ctx = file_ + ": object " + path + ": field transform." + k;
            if (k == "position") {
                if (!vec3(v)) return FailB(ctx + ": expected [x, y, z]");
                obj.SetLocalPosition({a[0], a[1], a[2]});
            } else if (k == "scale") {
                if (!vec3(v)) return FailB(ctx + ": expected [x, y, z]");
                obj.SetLocalScale({a[0], a[1], a[2]});
            } else if (k == "rotation") {
                Quaternion q;
                if (!JsonReader::ParseRotation(v, q))
                    return FailB(ctx + ": expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
                obj.SetLocalRotation(q);
            } else {
                return FailB(ctx + ": unknown field");
            }
        }
        return true;
    }

    bool ReadComponent(const json& cn, GameObject& obj, const std::string& path, std::vector<Component*>& fromTemplate) {
        std::string ctx = file_ + ": object " + path;
        if (!cn.is_object()) return FailB(ctx + ": field components: each component must be a JSON object");
        auto typeIt = cn.find("type");
        if (typeIt == cn.end() || !typeIt->is_string())
            return FailB(ctx + ": field components.type: every component needs a \"type\"");
        std::string type = typeIt->get<std::string>();
        ctx += ": component " + type;
        // On a template instance, the first not yet overridden component of this type that the template brought
        // takes these fields; any other entry adds a component.
        Component* c = nullptr;
        for (auto it = fromTemplate.begin(); it != fromTemplate.end(); ++it)
            if (type == (*it)->TypeName()) {
                c = *it;
                // Removing it makes each template component match once: if the template brought
                // two of type T, three T entries override the first, then the second, then add a
                // new one.
                fromTemplate.erase(it);
                break;
            }
        if (!c) {
            auto made = ComponentRegistry::Instance().Create(type);
            if (!made) return FailB(ctx + ": unknown component type");
            c = made.get();
            obj.AttachComponent(std::move(made));
        }
        if (auto it = cn.find("enabled"); it != cn.end()) {
            if (!it->is_boolean()) return FailB(ctx + ": field enabled: expected true or false");
            c->SetEnabled(it->get<bool>());
        }
        JsonReader reader(cn, ctx, world_, pending_);
        // Reflect drives the reading: the component names its fields and the reader fills them, so
        // a key that Reflect does not ask for is reported as unknown below.
        c->Reflect(reader);
        if (reader.failed()) return FailB(reader.error());
        // These two keys are read above without going through the reader, so it has not marked
        // them as used.
        auto unused = reader.UnusedKeys({"type", "enabled"});
        if (!unused.empty()) return FailB(ctx + ": field " + unused.front() + ": unknown field");
        return true;
    }

    // Collects every object whose chain of names from a root equals the path. Empty parts are
    // dropped, so "/A/B" and "A/B" mean the same and "/" finds nothing. A name containing a slash
    // cannot match a part, so such an object is reachable only by id.
    static void FindAll(const std::vector<GameObject*>& roots, const std::string& target, std::vector<GameObject*>& out) {
        std::vector<std::string> parts;
        std::stringstream ss(target);
        std::string part;
        while (std::getline(ss, part, '/'))
            if (!part.empty()) parts.push_back(part);
        if (parts.empty()) return;
        std::function<void(GameObject&, std::size_t)> walk = [&](GameObject& o, std::size_t i) {
            if (o.name() != parts[i]) return;
            if (i + 1 == parts.size()) {
                out.push_back(&o);
                return;
            }
            for (std::size_t c = 0; c < o.childCount(); ++c) walk(*o.child(c), i + 1);
        };
        for (GameObject* r : roots) walk(*r, 0);
    }

    std::unique_ptr<GameObject> Fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": object " + path + ": " + what;
        return nullptr;
    }
    bool FailB(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }

    std::string file_;
    World& world_;
    std::string error_;
    std::map<std::string, GameObject*> ids_;
    std::vector<PendingRef> pending_;
};

bool ParseJson(const std::string& text, const std::string& file, json& out, std::string& error) {
    try {
        out = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        error = file + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what();
        return false;
    }
}

}  // namespace

void TreeBuilder::AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    DetachedTree::LinkChild(parent, std::move(child));
}

// Fills out only after the checks have succeeded, so a false return leaves it as it was. One
// builder serves all roots, which makes ids unique across the scene and lets references cross from
// one root to another.
bool ParseSceneText(const std::string& text, const std::string& fileLabel, World& world, LoadedScene& out,
                    std::string& error) {
    json doc;
    if (!ParseJson(text, fileLabel, doc, error)) return false;
    if (!doc.is_object()) {
        error = fileLabel + ": a scene file must be a JSON object with \"objects\"";
        return false;
    }
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "settings" && k != "name") {
            error = fileLabel + ": field " + k + ": unknown field";
            return false;
        }
    auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) {
        error = fileLabel + ": field objects: expected a list of objects";
        return false;
    }
    TreeBuilder builder(fileLabel, world);
    std::vector<std::unique_ptr<GameObject>> roots;
    for (auto& n : *objs) {
        auto root = builder.Build(n, "");
        if (!root) {
            error = builder.error();
            return false;
        }
        roots.push_back(std::move(root));
    }
    std::vector<GameObject*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    if (!builder.ResolveRefs(raw)) {
        error = builder.error();
        return false;
    }
    if (auto s = doc.find("settings"); s != doc.end()) {
        if (!s->is_object()) {
            error = fileLabel + ": field settings: expected an object";
            return false;
        }
        // Values are kept as JSON text, so a setting "night" is stored with its quotes. Entries
        // are appended to what out.settings already holds.
        for (auto& [k, v] : s->items()) out.settings.emplace_back(k, v.dump());
    }
    out.roots = std::move(roots);
    return true;
}

// A template file is a single object, not a list. Its references are resolved against that one
// tree, so a path begins with the template root's own name and cannot reach objects of a scene
// that uses it.
bool ParseTemplateText(const std::string& text, const std::string& fileLabel, World& world,
                       std::unique_ptr<GameObject>& root, std::string& error) {
    json doc;
    if (!ParseJson(text, fileLabel, doc, error)) return false;
    TreeBuilder builder(fileLabel, world);
    auto built = builder.Build(doc, "");
    if (!built) {
        error = builder.error();
        return false;
    }
    if (!builder.ResolveRefs({built.get()})) {
        error = builder.error();
        return false;
    }
    root = std::move(built);
    return true;
}

}  // namespace gw
