/*
 * Turns a GameObject tree into JSON and back, and deep-copies live objects by doing both in a row.
 * Saving walks the tree through SaveNode, whose codec writes a reference as an index path when the
 * target is saved with the tree, or as a slot number in a list of live handles otherwise. Loading
 * builds the nodes with BuildNode while LoadCodec queues the references it meets, then Resolve
 * assigns them once the tree is complete. The index paths hold because saving and path writing
 * skip the same objects, those waiting to be destroyed.
 */
#include "engine/core/ObjectTree.h"

#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

// The index of `o` among the siblings a save keeps (those not on their way out).
int SavedSiblingIndex(const GameObject* o) {
    // With children A (being destroyed), B and C, the result for C is 1, the place C takes in the
    // saved array. `o` must have a parent; IndexPath ensures this by stopping at the root.
    int i = 0;
    for (auto& s : o->Parent()->Children()) {
        if (s.get() == o) return i;
        if (!s->IsDestroyRequested()) ++i;
    }
    return i;
}

// True when `target` or an object between it and `root` is left out of a save.
bool LeftOutOfSave(const GameObject* root, const GameObject* target) {
    // The root itself is not tested, so a tree whose root is being destroyed can still be saved
    // with its inner references intact.
    for (const GameObject* o = target; o && o != root; o = o->Parent())
        if (o->IsDestroyRequested()) return true;
    return false;
}

// Collects indices from the target upwards and writes them in reverse: the third child of the
// root's first child gives "#0/2", and the root itself gives "#". Indices are used because
// siblings may share a name.
std::string IndexPath(const GameObject* root, const GameObject* target) {
    std::vector<int> idx;
    for (const GameObject* o = target; o && o != root; o = o->Parent()) idx.push_back(SavedSiblingIndex(o));
    std::string s = "#";
    for (auto it = idx.rbegin(); it != idx.rend(); ++it) {
        if (s.size() > 1) s += "/";
        s += std::to_string(*it);
    }
    return s;
}

// Accepts both path forms: without a leading '#' the path goes to Find as names, otherwise it is a
// walk over child indices. For "#0/2" the first pass takes "0" and moves `pos` to 3, the second
// takes "2", finds no further slash and stops. A missing child ends the walk with null.
GameObject* ResolvePath(GameObject* root, const std::string& path) {
    if (path.empty() || path == "#") return root;
    if (path[0] != '#') return root->Find(path);
    GameObject* cur = root;
    size_t pos = 1;
    while (cur && pos < path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        cur = cur->Child(std::atoi(part.c_str()));
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return cur;
}

// Saving: paths for targets inside the tree, live handles (by slot) for the rest.
class SaveCodec : public RefCodec {
public:
    // `external` is borrowed and appended to; it has to outlive the codec and whatever later reads
    // the slots.
    SaveCodec(const GameObject* root, std::vector<Ref<GameObject>>* external)
        : m_root(root), m_external(external) {}
    Json Encode(const GameObject* target) override {
        if (!target) return nullptr;
        // A target inside the tree but left out of the save keeps pointing at the original,
        // which reads null once it is gone.
        if (target->IsChildOf(m_root) && !LeftOutOfSave(m_root, target))
            return Json{{"path", IndexPath(m_root, target)}};
        // The slot number is the entry's position, so the list may only grow while saving. Two
        // references to one target take two slots.
        m_external->emplace_back(const_cast<GameObject*>(target));
        return Json{{"ext", m_external->size() - 1}};
    }
    void Decode(const Json&, std::function<void(GameObject*)>) override {}

private:
    const GameObject* m_root;
    std::vector<Ref<GameObject>>* m_external;
};

// Loading: references are resolved once the whole tree exists.
class LoadCodec : public RefCodec {
public:
    explicit LoadCodec(const std::vector<Ref<GameObject>>* external) : m_external(external) {}
    Json Encode(const GameObject*) override { return nullptr; }
    // The target may be a node that is not built yet, such as a later sibling, so the setter is
    // kept until Resolve. It may write into its component, which therefore has to be alive when
    // Resolve runs.
    void Decode(const Json& v, std::function<void(GameObject*)> assign) override {
        m_pending.push_back({v, std::move(assign)});
    }
    // Calls the setter for each queued reference, with null when nothing matches. A plain string
    // is a hand-written template path; the object forms are those SaveCodec writes.
    void Resolve(GameObject* root) {
        for (auto& p : m_pending) {
            GameObject* target = nullptr;
            if (p.value.is_string())
                target = ResolvePath(root, p.value.get<std::string>());
            else if (p.value.is_object() && p.value.contains("path"))
                target = ResolvePath(root, p.value["path"].get<std::string>());
            else if (p.value.is_object() && p.value.contains("ext") && m_external) {
                size_t i = p.value["ext"].get<size_t>();
                // A slot out of range gives null, and so does a handle whose target has been
                // destroyed since the save.
                if (i < m_external->size()) target = (*m_external)[i].Get();
            }
            p.assign(target);
        }
    }

private:
    // Holds the value by copy, because BuildNode's per-component Json is gone before Resolve runs.
    struct Pending {
        Json value;
        std::function<void(GameObject*)> assign;
    };
    // Null when loading a template, in which case "ext" references resolve to null.
    const std::vector<Ref<GameObject>>* m_external;
    std::vector<Pending> m_pending;
};

// Falls back to `def` for a non-array or fewer than three elements; extra elements are ignored. An
// element that is not a number throws, which BuildResolved turns into an error.
glm::vec3 Vec3(const Json& j, glm::vec3 def) {
    if (!j.is_array() || j.size() < 3) return def;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Builds a node, its components and then its children, depth first. Bad component data is logged
// and tolerated, but a child that is not an object fails the whole tree. Wrongly typed node fields
// throw out to BuildResolved.
std::unique_ptr<GameObject> BuildNode(const Json& node, LoadCodec& codec, std::string* error) {
    if (!node.is_object()) {
        if (error) *error = "object tree node is not a JSON object";
        return nullptr;
    }
    auto go = GameObject::CreateDetached(node.value("name", std::string("GameObject")));
    go->SetActive(node.value("active", true));
    go->SetTag(node.value("tag", std::string("Untagged")));
    go->SetLayer(node.value("layer", 0));
    Transform& t = go->GetTransform();
    if (node.contains("position")) t.SetLocalPosition(Vec3(node["position"], {0, 0, 0}));
    // The quaternion wins over Euler angles when both are present; one without exactly four
    // elements is ignored in favour of "rotation".
    if (node.contains("rotationQ") && node["rotationQ"].size() == 4) {
        const auto& q = node["rotationQ"];
        // JSON holds x, y, z, w while the glm constructor takes w first, so [0, 0, 0, 1] becomes
        // quat(1, 0, 0, 0), the identity.
        t.SetLocalRotation(
            glm::quat(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>()));
    } else if (node.contains("rotation")) {
        t.SetLocalEulerAngles(Vec3(node["rotation"], {0, 0, 0}));
    }
    if (node.contains("scale")) t.SetLocalScale(Vec3(node["scale"], {1, 1, 1}));
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const auto& cj : *it) {
            std::string type = cj.value("type", std::string());
            auto comp = ComponentRegistry::Instance().Create(type);
            if (!comp) {
                Log::Error("object tree: unknown component type \"" + type + "\" on " + go->Name());
                continue;
            }
            Json data = cj;
            Archive ar(Archive::Mode::Load, data, &codec);
            // A throw here costs only the fields not yet read: the component is still added below,
            // and references it queued before the throw are still resolved.
            try {
                comp->Serialize(ar);
            } catch (const std::exception& e) {
                Log::Error("object tree: bad fields of " + type + " on " + go->Name() + ": " + e.what());
            }
            go->AddComponent(std::move(comp));
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& ch : *it) {
            auto child = BuildNode(ch, codec, error);
            if (!child) return nullptr;
            GameObject::Attach(std::move(child), go.get());
        }
    }
    return go;
}

// Writes the keys BuildNode reads, so a change to one needs the same change in the other.
Json SaveNode(const GameObject& go, SaveCodec& codec) {
    Json n;
    n["name"] = go.Name();
    n["active"] = go.ActiveSelf();
    n["tag"] = go.Tag();
    n["layer"] = go.Layer();
    const Transform& t = go.GetTransform();
    glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
    glm::quat q = t.LocalRotation();
    n["position"] = {p.x, p.y, p.z};
    // Same x, y, z, w order that BuildNode expects; the exact quaternion avoids a round trip
    // through Euler angles.
    n["rotationQ"] = {q.x, q.y, q.z, q.w};
    n["scale"] = {s.x, s.y, s.z};
    Json comps = Json::array();
    for (auto& c : go.Components()) {
        if (c->IsDestroyRequested()) continue;
        std::string type = ComponentRegistry::Instance().NameOf(*c);
        if (type.empty()) {
            Log::Warn("Instantiate: component of an unregistered type on " + go.Name() + " is not copied");
            continue;
        }
        Json cj;
        cj["type"] = type;
        Archive ar(Archive::Mode::Save, cj, &codec);
        c->Serialize(ar);
        comps.push_back(std::move(cj));
    }
    n["components"] = std::move(comps);
    Json children = Json::array();
    // This filter must stay the same as the one in SavedSiblingIndex. If it kept an object that
    // function skips, the index paths would point at the wrong siblings.
    for (auto& ch : go.Children())
        if (!ch->IsDestroyRequested()) children.push_back(SaveNode(*ch, codec));
    n["children"] = std::move(children);
    return n;
}

// Builds and resolves; a node whose fields have the wrong JSON types is an error, not a throw.
std::unique_ptr<GameObject> BuildResolved(const Json& node, LoadCodec& codec, std::string* error) {
    // Resolve sits inside the try as well, since a reference with a wrongly typed "path" or "ext"
    // throws there. On a throw the partly built tree is freed by its unique_ptr.
    try {
        auto root = BuildNode(node, codec, error);
        if (root) codec.Resolve(root.get());
        return root;
    } catch (const std::exception& e) {
        if (error) *error = std::string("bad object tree: ") + e.what();
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<GameObject> BuildTree(const Json& node, std::string* error) {
    LoadCodec codec(nullptr);
    return BuildResolved(node, codec, error);
}

Json SaveTree(const GameObject& root) {
    std::vector<Ref<GameObject>> external;
    SaveCodec codec(&root, &external);
    return SaveNode(root, codec);
}

// Saves and rebuilds in one call, so `external` lives long enough for outside references to reach
// the original targets. Without `keepWorldPose` the copy keeps the original's local values, now
// relative to the new parent.
GameObject* Instantiate(const GameObject& original, GameObject* parent, bool keepWorldPose) {
    std::vector<Ref<GameObject>> external;
    SaveCodec save(&original, &external);
    Json tree = SaveNode(original, save);
    LoadCodec load(&external);
    std::string error;
    auto copy = BuildResolved(tree, load, &error);
    if (!copy) {
        Log::Error("Instantiate failed: " + error);
        return nullptr;
    }
    if (keepWorldPose) {
        // Local values under the new parent, set before the lifecycle of the copy runs.
        glm::vec3 p = original.GetTransform().Position();
        glm::quat q = original.GetTransform().Rotation();
        glm::vec3 s = original.GetTransform().LossyScale();
        if (parent) {
            const Transform& pt = parent->GetTransform();
            p = pt.InverseTransformPoint(p);
            q = glm::inverse(pt.Rotation()) * q;
            glm::vec3 ps = pt.LossyScale();
            // Divides per axis: a world scale of 3 under a parent scale of 2 gives 1.5. An axis
            // the parent scales to 0 keeps the world value instead of dividing by zero.
            s = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
        }
        copy->GetTransform().SetLocalPosition(p);
        copy->GetTransform().SetLocalRotation(q);
        copy->GetTransform().SetLocalScale(s);
    }
    // Comes last, so that callbacks run by attaching find references resolved and the pose set.
    return GameObject::Attach(std::move(copy), parent);
}

}  // namespace eng
