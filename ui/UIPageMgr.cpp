// Page registry, show / close and the interstitial roll on close.
#include "ui/UIPageMgr.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "ui/UIBind.h"
#include "ui/UIPlayer.h"
#include "ui/UIRoot.h"

// Keeps the pages of the current game context in one State, where allPages owns each page under
// its name and currentPageNodes holds raw pointers to the stackable ones, newest last. ShowPage
// registers or reuses a page, then shows it at once or hands it to ShowAsync, which waits on the
// loader through a routine run by UIRoot. ClosePage reads the same stack to decide whether the
// page below must come back. Only a close that brings nothing back can reach the interstitial
// roll.
UIPage* UIPageMgr::Find(const std::string& name) {
    auto it = S().allPages.find(name);
    return it == S().allPages.end() ? nullptr : it->second.get();
}

UIPageMgr::TemplatePtr UIPageMgr::LoadTemplate(const std::string& path) {
    if (S().syncLoad) return S().syncLoad(path);
    return eng::Resources::LoadTemplate(path);
}

UIPage* UIPageMgr::ShowPage(const std::string& name, std::unique_ptr<UIPage> page, Callback callback,
                            std::any data, bool async) {
    UIPage* existing = name.empty() ? nullptr : Find(name);
    if ((!page && !existing) || name.empty()) {
        eng::Log::Error("[UI] show page error with :" + name + " maybe null instance.");
        return nullptr;
    }
    UIPage* p = existing;
    if (!p) {
        page->name = name;
        p = page.get();
        // The raw pointer p was taken before this move and stays valid, because moving a
        // unique_ptr does not move the page it owns.
        S().allPages[name] = std::move(page);
    }
    if (p->IsHiding()) {
        // Asked back while its hide runs: the hide stops and the page shows again.
        p->CancelHide();
        p->m_data = std::move(data);
        if (async)
            ShowAsync(p, std::move(callback));
        else
            p->ShowSync();
        eng::Log::Info("Show page, " + name);
        return p;
    }
    // A page already on screen is not shown again. It is refreshed only when new data came with
    // the call, and the callback is not run on that path.
    if (!p->IsShowing()) {
        p->m_data = std::move(data);
        if (async)
            ShowAsync(p, std::move(callback));
        else
            p->ShowSync();
        eng::Log::Info("Show page, " + name);
    } else if (data.has_value()) {
        p->m_data = std::move(data);
        p->Refresh();
    }
    return p;
}

namespace {

struct AsyncWait {
    bool done = false;
};

// Parameters are taken by value because the coroutine outlives the call that starts it. It carries
// the page's name rather than a pointer, so the page is looked up afresh once the wait is over.
eng::Routine ShowAsyncRoutine(std::string pageName, std::shared_ptr<AsyncWait> wait,
                              UIPageMgr::Callback callback) {
    const double started = eng::Time::RealElapsed();
    while (!wait->done) {
        // The limit is ten seconds of real time. Giving up returns before the callback, so a
        // caller must not count on the callback after a timeout.
        if (eng::Time::RealElapsed() - started >= 10.0) {
            eng::Log::LError("[UI] asynchronous load of " + pageName + " timed out");
            co_return;
        }
        co_await eng::NextFrame{};
    }
    if (UIPage* p = UIPageMgr::Find(pageName)) {
        p->Active();
        p->Refresh();
        UIPageMgr::PushPageNode(p);
    }
    if (callback) callback();
}

}  // namespace

void UIPageMgr::ShowAsync(UIPage* page, Callback callback) {
    // No wait is needed when the page already has its object or has no prefab path. A page that
    // has a path but neither object nor loader is the one case that fails here, and its callback
    // is not run.
    if (page->gameObject || page->uiPath.empty() || !S().asyncLoad) {
        if (!page->gameObject && !page->uiPath.empty()) {
            eng::Log::LError("[UI] no asynchronous loader for " + page->uiPath);
            return;
        }
        page->Active();
        page->Refresh();
        PushPageNode(page);
        if (callback) callback();
        return;
    }
    auto wait = std::make_shared<AsyncWait>();
    std::string pageName = page->name;
    S().asyncLoad(page->uiPath, [pageName, wait](TemplatePtr tpl) {
        UIPage* p = Find(pageName);
        // An earlier request may have attached an object by the time this template arrives, so a
        // page that has one is not given a second.
        if (p && tpl && !p->gameObject) {
            if (eng::GameObject* go = eng::Resources::Instantiate(*tpl, nullptr)) {
                p->AttachToRoot(go);
                p->OnLoaded(go);
                p->isAsyncUI = true;
            }
        }
        // Set even when the template was null or the page is gone, so the waiting routine ends on
        // its next check instead of running to the timeout.
        wait->done = true;
    });
    UIRoot* root = UIRoot::Instance();
    root->StartRoutine(ShowAsyncRoutine(pageName, wait, std::move(callback)));
}

void UIPageMgr::PushPageNode(UIPage* page) {
    if (!page) {
        eng::Log::Error("[UI] page popup is null.");
        return;
    }
    if (!page->IsStackable()) return;
    // A page is listed at most once. Pushing A onto [A, B, C] gives [B, C, A].
    auto it = std::find(S().currentPageNodes.begin(), S().currentPageNodes.end(), page);
    if (it != S().currentPageNodes.end()) S().currentPageNodes.erase(it);
    S().currentPageNodes.push_back(page);
}

void UIPageMgr::ClosePage(const std::string& name) {
    if (UIPage* p = Find(name)) ClosePage(p);
}

void UIPageMgr::ClosePage(UIPage* page) {
    if (!page) return;
    auto& stack = S().currentPageNodes;
    auto listed = std::find(stack.begin(), stack.end(), page);
    if (page->IsShowing() && !stack.empty() && stack.back() == page) {
        stack.pop_back();
        if (!stack.empty()) {
            UIPage* top = stack.back();
            // For an asynchronous page the closing page hides in the callback, after the page
            // below has been activated and refreshed. The synchronous branch keeps the same order
            // with two direct calls.
            if (top->isAsyncUI) {
                ShowPage(
                    top->name, nullptr, [page]() { page->Hide(); }, std::any{}, true);
            } else {
                ShowPage(top->name, nullptr, Callback{}, std::any{}, false);
                page->Hide();
            }
            // Going back to a lower page ends here, without a roll.
            return;
        }
    } else if (!page->IsShowing()) {
        // A page that is not showing only leaves the stack, with no Hide and no roll.
        if (listed != stack.end()) stack.erase(listed);
        return;
    } else if (page->IsStackable() && listed != stack.end()) {
        stack.erase(listed);
    }
    page->Hide();
    RollInterstitial();
}

void UIPageMgr::RollInterstitial() {
    UIPage* main = Find("UIGameMain");
    if (!main) return;
    const bool mainActive = main->gameObject && main->gameObject->ActiveInHierarchy();
    eng::Log::Info(std::string("-------- Game Main UI Active: ") + (mainActive ? "True" : "False") +
                   "----------");
    if (!mainActive) return;
    eng::Runtime* rt = eng::Runtime::Current();
    // Without a runtime the roll is 0, and without a player the level is 0, so either one missing
    // keeps the test below from passing.
    const int r = rt ? rt->Random().Range(0, 100) : 0;
    const PlayerData* player = UIPlayer();
    const int level = player ? player->iPlayerLv() : 0;
    eng::Log::Info("-------Random : " + std::to_string(r) + "------- Level : " + std::to_string(level) +
                   "------");
    // Both bounds are inclusive: a roll of 80 at level 14 passes, while 79 at level 14 or 80 at
    // level 13 does not.
    if (r >= 80 && level >= 14) {
        eng::Log::Info("------Should play intertstitial-------");
        if (S().showInterstitial) S().showInterstitial();
    }
}

void UIPageMgr::ResetForTests() {
    if (Context* c = Context::Current()) c->Drop<State>();
}

UIPageMgr::State& UIPageMgr::S() {
    return Context::Of<State>();
}

UIPageMgr::State::~State() {
    // The stack points into pages owned by allPages, so it is emptied first. This body runs before
    // the members are destroyed, so the page destructors still find the loaders alive.
    currentPageNodes.clear();
    allPages.clear();
}
