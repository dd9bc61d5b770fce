#include "services/WebActivityMgr.h"

#include <memory>

#include "foundation/Singleton.h"

WebActivityMgr& WebActivityMgr::GetInstance() {
    return Context::Of<WebActivityMgr>();
}

void WebActivityMgr::ResetForTests() {
    Singleton<WebActivityMgr>::Reset();
}
