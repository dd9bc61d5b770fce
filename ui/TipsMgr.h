// TipsMgr: one-line feedback tips (a language key with format arguments). A tip asked for while
// another is on screen is dropped; there is no queue.
#pragma once
#include <string>
#include <vector>

#include "foundation/TextFormat.h"

struct TipsData {
    std::string key;
    std::vector<TextValue> args;
};

class TipsMgr {
public:
    static TipsMgr& Instance();
    static void ResetForTests();

    void ShowTips(const std::string& key, std::vector<TextValue> args = {});

    bool IsPlayTween = false;
    TipsData list;
};
