/*
 * Enters both partner pages in the garage's page registry so that they can be opened by name.
 */
#include "progression/web/WebPages.h"

#include "garage/model/GaragePages.h"
#include "progression/web/UIScreencapWebView.h"
#include "progression/web/UIWebView.h"

void WireWebPages() {
    GaragePages::Register<UIScreencapWebView>();
    GaragePages::Register<UIWebView>();
}
