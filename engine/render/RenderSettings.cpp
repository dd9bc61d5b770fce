#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace eng {

RenderSettings& RenderSettings::Of(Runtime& runtime) {
    return runtime.Module<RenderSettings>();
}

RenderSettings& RenderSettings::Current() {
    if (Runtime* rt = Runtime::Current()) return Of(*rt);
    // Code running outside any runtime (tools, static set-up) gets one shared instance.
    static RenderSettings detached;
    return detached;
}

}  // namespace eng
