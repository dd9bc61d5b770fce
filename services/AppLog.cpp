// The analytics log bridge.
#include "services/AppLog.h"

#include "engine/core/GameObject.h"
#include "foundation/Context.h"

AppLog* AppLog::Instance() {
    return InstanceOf<AppLog>::Get();
}

AppLog* AppLog::Init() {
    // An instance that is already registered is returned before any object is made, so repeated
    // calls to Init leave a single scene object.
    if (AppLog* a = Instance()) return a;
    eng::GameObject* go = eng::GameObject::Create("AppLog");
    go->SetSurvivesSceneLoad(true);
    AppLog* a = go->AddComponent<AppLog>();
    InstanceOf<AppLog>::Set(a);
    return a;
}

void AppLog::OnDestroyed() {
    InstanceOf<AppLog>::Clear(this);
}

void AppLog::Configure(std::string aid, std::string name, std::string channelId, std::string className) {
    cfg_AID = std::move(aid);
    cfg_Name = std::move(name);
    cfg_ChannelID = std::move(channelId);
    cfg_ClassName = std::move(className);
}

void AppLog::OnEvent(const std::string& name, const std::string& json) {
    AppLog* a = Instance();
    // The event is dropped without a log line when there is no instance or the bridge is empty;
    // calling an empty std::function would throw std::bad_function_call.
    if (!a || !a->m_JClass) return;
    a->m_JClass("OnAppLogEvent", name, json);
}
