// AdLoadState: where an ad unit of the video network's own road stands.
#pragma once

enum class AdLoadState { UnLoad, StartLoad, Loaded };
