#include "progression/web/WebPages.h"

#include "garage/model/GaragePages.h"
#include "progression/web/UIScreencapWebView.h"

void WireWebPages() {
    GaragePages::Register<UIScreencapWebView>();
}
