#include "services/WebActivityMgr.h"

#include <memory>

namespace {
std::unique_ptr<WebActivityMgr>& Slot() {
    static std::unique_ptr<WebActivityMgr> instance;
    return instance;
}
}  // namespace

WebActivityMgr& WebActivityMgr::GetInstance() {
    if (!Slot()) Slot() = std::make_unique<WebActivityMgr>();
    return *Slot();
}

void WebActivityMgr::ResetForTests() {
    Slot().reset();
}
