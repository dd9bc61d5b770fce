// One function per component describes its saved fields; the same description loads them from
// a template, saves them for a copy, and remaps object references inside a copied tree.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
using Json = nlohmann::json;

// Encodes references while saving a tree and resolves them after a tree has been built.
class RefCodec {
public:
    virtual ~RefCodec() = default;
    virtual Json Encode(const GameObject* target) = 0;
    // Calls `assign` with the object the value names once the whole tree exists (may be null).
    virtual void Decode(const Json& value, std::function<void(GameObject*)> assign) = 0;
};

GameObject* ObjectOfComponent(Object* o);  // a component's owner, or the object itself
template <class T>
T* ComponentOrObject(GameObject* go);

class Archive {
public:
    enum class Mode { Load, Save };
    Archive(Mode mode, Json& data, RefCodec* codec) : m_mode(mode), m_data(data), m_codec(codec) {}

    bool Loading() const { return m_mode == Mode::Load; }
    Json& Data() { return m_data; }

    template <class T>
    Archive& operator()(const char* key, T& value) {
        if (Loading()) {
            auto it = m_data.find(key);
            if (it != m_data.end() && !it->is_null()) Read(*it, value);
        } else {
            Write(m_data[key], value);
        }
        return *this;
    }

    // A field that is itself an object with a Serialize(Archive&) of its own (a material).
    template <class T>
    Archive& Nested(const char* key, T& object) {
        if (Loading()) {
            auto it = m_data.find(key);
            if (it != m_data.end() && it->is_object()) {
                Archive sub(m_mode, *it, m_codec);
                object.Serialize(sub);
            }
        } else {
            Json j = Json::object();
            Archive sub(m_mode, j, m_codec);
            object.Serialize(sub);
            m_data[key] = std::move(j);
        }
        return *this;
    }

private:
    template <class T>
    static void Read(const Json& j, T& v) {
        if constexpr (std::is_enum_v<T>)
            v = static_cast<T>(j.get<int>());
        else if constexpr (std::is_same_v<T, glm::vec2>)
            v = {j.at(0).get<float>(), j.at(1).get<float>()};
        else if constexpr (std::is_same_v<T, glm::vec3>)
            v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
        else if constexpr (std::is_same_v<T, glm::vec4>)
            v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
                 j.size() > 3 ? j.at(3).get<float>() : 1.0f};
        else if constexpr (std::is_same_v<T, glm::quat>)
            v = glm::quat(j.at(3).get<float>(), j.at(0).get<float>(), j.at(1).get<float>(),
                          j.at(2).get<float>());
        else if constexpr (IsVector<T>::value) {
            v.clear();
            for (const auto& e : j) {
                typename T::value_type x{};
                Read(e, x);
                v.push_back(std::move(x));
            }
        } else
            v = j.get<T>();
    }
    template <class T>
    void Read(const Json& j, Ref<T>& r) {
        if (!m_codec) return;
        Ref<T>* slot = &r;
        m_codec->Decode(j, [slot](GameObject* go) { *slot = Ref<T>(ComponentOrObject<T>(go)); });
    }
    template <class T>
    static void Write(Json& j, const T& v) {
        if constexpr (std::is_enum_v<T>)
            j = static_cast<int>(v);
        else if constexpr (std::is_same_v<T, glm::vec2>)
            j = {v.x, v.y};
        else if constexpr (std::is_same_v<T, glm::vec3>)
            j = {v.x, v.y, v.z};
        else if constexpr (std::is_same_v<T, glm::vec4>)
            j = {v.x, v.y, v.z, v.w};
        else if constexpr (std::is_same_v<T, glm::quat>)
            j = {v.x, v.y, v.z, v.w};
        else if constexpr (IsVector<T>::value) {
            j = Json::array();
            for (const auto& e : v) {
                Json x;
                Write(x, e);
                j.push_back(std::move(x));
            }
        } else
            j = v;
    }
    template <class T>
    void Write(Json& j, const Ref<T>& r) {
        j = m_codec ? m_codec->Encode(ObjectOfComponent(r.Get())) : Json();
    }

    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    Mode m_mode;
    Json& m_data;
    RefCodec* m_codec;
};

}  // namespace eng
