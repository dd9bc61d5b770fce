// One finished request of HttpTool waiting for delivery: which callback to call and with what
// text. Records are pooled by HttpTool and reused.
#pragma once

#include <functional>
#include <string>

class HttpCallbackDesc {
public:
    using TextCallback = std::function<void(const std::string&)>;

    // Records made when the pool is first filled.
    static constexpr int cfg_CacheCount = 5;

    std::string Param;  // the reply body on success, the error text on failure
    bool bSuccess = true;
    TextCallback SuccessFunc;
    TextCallback FailFunc;
    bool isUse = false;

    void Set(bool success, std::string text, TextCallback successFunc, TextCallback failFunc);
    // Calls SuccessFunc or FailFunc (nothing when that one is absent) with Param, then clears
    // isUse and drops the callbacks. A callback's exception passes through after that.
    void Invoke();
};
