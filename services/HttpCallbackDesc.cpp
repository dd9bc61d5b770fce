/*
 * Stores a request's outcome in a reusable record and later calls the one callback that matches
 * it.
 */
#include "services/HttpCallbackDesc.h"

void HttpCallbackDesc::Set(bool success, std::string text, TextCallback successFunc, TextCallback failFunc) {
    Param = std::move(text);
    SuccessFunc = std::move(successFunc);
    FailFunc = std::move(failFunc);
    bSuccess = success;
    isUse = true;
}

void HttpCallbackDesc::Invoke() {
    TextCallback fn = bSuccess ? std::move(SuccessFunc) : std::move(FailFunc);
    // Moved to a local because Param is cleared before the callback reads the text.
    std::string param = std::move(Param);
    SuccessFunc = nullptr;
    FailFunc = nullptr;
    Param.clear();
    isUse = false;
    if (fn) fn(param);
}
