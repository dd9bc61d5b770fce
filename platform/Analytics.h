// Analytics: what the game needs of an analytics SDK: ad events and progression events. Calls
// are made on the main thread; the SDK sends them on its own.
#pragma once

#include <map>
#include <string>

#include "platform/AdMediation.h"

namespace plat {

enum class AdAction { Show, Click, FailedShow, RewardReceived };

enum class ProgressionStatus { Start, Complete, Fail };

struct AnalyticsKeys {
    std::string gameKey;
    std::string secretKey;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    // The keys are only handed on, never logged.
    virtual void Initialize(const AnalyticsKeys& keys) = 0;
    virtual void AdEvent(AdAction action, AdKind kind, const std::string& network,
                         const std::string& unitId) = 0;
    // A progression step named by up to three parts ("LevelUp", "Level12"), with number fields.
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& part1,
                                  const std::string& part2, const std::map<std::string, int>& fields) = 0;
};

}  // namespace plat
