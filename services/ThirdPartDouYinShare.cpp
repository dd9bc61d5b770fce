// The short-video share bridge (nothing to start yet).
#include "services/ThirdPartDouYinShare.h"

void ThirdPartDouYinShare::Init() {}
