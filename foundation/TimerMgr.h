// TimerMgr: named one-shot and repeating timers on the engine's scaled game time, for pages and
// features. Adds and removals asked for during a frame take effect at the start of the next
// frame, so a handler may add or remove timers freely. Keys are not unique among active timers.
//
// One TimerMgr component lives on the start-up object for the whole run; a second one removes
// itself at once. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class TimerMgr;

enum class TimerMode { NORMAL = 0, REPEAT = 1 };

using TimerArgs = std::vector<std::any>;

struct TimerItem {
    std::string m_Name;
    TimerMode m_Mode = TimerMode::NORMAL;
    double m_StartTime = 0;
    float m_duration = 0;
    std::function<void()> m_TimerEvent;
    std::function<void(const TimerArgs&)> m_TimerArgsEvent;
    TimerArgs m_Args;
    int m_Times = 0;
    int m_CurrentTimes = 0;
    bool m_Break = false;
    double m_BreakStart = 0;
    double m_BreakDuration = 0;
    TimerMgr* m_Manger = nullptr;

    // max(0, duration - (now - start) + paused time of the current period).
    double TimeLeft(double now) const;
};

class TimerMgr : public eng::Component {
public:
    // The stored instance, else the first TimerMgr in the loaded scenes; null when there is none.
    static TimerMgr* Instance();
    // Forgets the stored instance (test isolation; a runtime's end forgets it too).
    static void ResetForTests();

    // False (and nothing added) for an empty key or a negative duration.
    bool AddTimer(std::string_view key, float duration, std::function<void()> handler);
    bool AddTimerRepeat(std::string_view key, float period, std::function<void()> handler);
    bool AddTimer(std::string_view key, float duration, std::function<void(const TimerArgs&)> handler,
                  TimerArgs args);
    bool AddTimerRepeat(std::string_view key, float period, std::function<void(const TimerArgs&)> handler,
                        TimerArgs args);
    bool AddTimerRepeat(std::string_view key, float period, std::function<void(const TimerArgs&)> handler,
                        int times, TimerArgs args);

    // Asks for removal of the first active timer with the key; false when no active timer has it.
    bool Destroy(std::string_view key);
    bool IsRunning(std::string_view key) const;
    // Time left of the first active timer with the key, 0 when none.
    float GetTimerLeft(std::string_view key) const;
    void BreakTimer(std::string_view key);
    void ResumeTimer(std::string_view key);
    void setTimerDuration(std::string_view key, float duration);
    void BreakTimerWithPrefix(std::string_view prefix);
    void ResumeTimerWithPrefix(std::string_view prefix);
    void ClearTimerWithPrefix(std::string_view prefix);
    float GetTimerLeftWithPrefix(std::string_view prefix) const;

    // Inspection for tests and the debug tools.
    int ActiveCount() const { return int(m_TimerList.size()); }
    int WaitingCount() const { return int(m_AddTimerList.size()); }

    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;
    void LateUpdate() override;

private:
    using Item = std::shared_ptr<TimerItem>;

    static double Now();
    TimerItem& AddOrOverwrite(std::string_view key, TimerMode mode, float duration);
    TimerItem* FirstActive(std::string_view key) const;
    void RequestRemoval(const Item& item);
    void Tick(const Item& item);

    std::vector<Item> m_TimerList;         // active
    std::vector<Item> m_AddTimerList;      // adds waiting for the next frame
    std::vector<Item> m_DestroyTimerList;  // removals waiting for the next frame
};
