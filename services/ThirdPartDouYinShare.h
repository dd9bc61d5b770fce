// ThirdPartDouYinShare: the short-video share bridge; no feature records or shares yet.
#pragma once

class ThirdPartDouYinShare {
public:
    static void Init();
};
