// RacePages: opens and closes the race's pages by their class names through the page manager.
// A page already registered there is used as it is; otherwise the maker registered here for the
// name makes it (the page classes register theirs when the game is wired). A name with neither
// is logged and nothing opens.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/Context.h"

class UIPage;

class RacePages {
public:
    using Maker = std::function<std::unique_ptr<UIPage>()>;

    static constexpr const char* UIEndFight = "UIEndFight";
    static constexpr const char* UIMacthEndFight = "UIMacthEndFight";
    static constexpr const char* UIEndlessEndFight = "UIEndlessEndFight";
    static constexpr const char* UIResurgence = "UIResurgence";
    static constexpr const char* UIPlayEffect = "UIPlayEffect";
    static constexpr const char* UIProgress = "UIProgress";
    static constexpr const char* UICountDown = "UICountDown";
    static constexpr const char* UIFight = "UIFight";
    static constexpr const char* UIGuideFight = "UIGuideFight";
    static constexpr const char* UIGuideMatchFight = "UIGuideMatchFight";

    static void Register(const std::string& name, Maker maker) { Of().m_makers[name] = std::move(maker); }
    // A maker is registered for the name.
    static bool Has(const std::string& name) { return Of().m_makers.count(name) != 0; }
    // Shows the page (with `data` when given); false when no page of that name can be had.
    static bool Show(const std::string& name, std::any data = {});
    static void Close(const std::string& name);

private:
    static RacePages& Of() { return Context::Of<RacePages>(); }
    std::map<std::string, Maker> m_makers;
};
