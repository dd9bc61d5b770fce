// Attribution: what the game needs of an install-attribution SDK: a start with the developer key
// and the store's app id, then named in-app events with text values. Calls are made on the main
// thread.
#pragma once

#include <map>
#include <string>

namespace plat {

class Attribution {
public:
    virtual ~Attribution() = default;
    // `callbackObject` names the scene object that receives the SDK's conversion callbacks. The
    // key is only handed on, never logged.
    virtual void Start(const std::string& devKey, const std::string& appId,
                       const std::string& callbackObject) = 0;
    virtual bool Started() const = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace plat
