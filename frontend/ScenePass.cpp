/*
 * Keeps two process-wide callbacks in function-local statics, each built empty on first use. A
 * setter replaces the held callback, and a getter returns a reference to the slot, so later sets
 * show through it.
 */
#include "frontend/ScenePass.h"

namespace eng::frontend {

namespace {
ScenePass& PassSlot() {
    static ScenePass pass;
    return pass;
}
CameraTextureSource& SourceSlot() {
    static CameraTextureSource source;
    return source;
}
}  // namespace

void SetScenePass(ScenePass pass) {
    PassSlot() = std::move(pass);
}
const ScenePass& GetScenePass() {
    return PassSlot();
}
void SetCameraTextureSource(CameraTextureSource source) {
    SourceSlot() = std::move(source);
}
const CameraTextureSource& GetCameraTextureSource() {
    return SourceSlot();
}

}  // namespace eng::frontend
