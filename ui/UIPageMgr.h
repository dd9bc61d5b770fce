// UIPageMgr: the registry of pages by class name (each created once and kept for the run), with
// show and close, the back stack of stackable pages, and the interstitial roll when a page closes
// while the main page is on screen. Main thread only.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "ui/UIPage.h"

class UIPageMgr {
public:
    using TemplatePtr = std::shared_ptr<const eng::Template>;
    using SyncLoad = std::function<TemplatePtr(const std::string&)>;
    using AsyncLoad = std::function<void(const std::string&, std::function<void(TemplatePtr)>)>;
    using Callback = std::function<void()>;

    // The page loaders the binder installs (the resource store when empty).
    static SyncLoad& delegateSyncLoadUI() { return S().syncLoad; }
    static AsyncLoad& delegateAsyncLoadUI() { return S().asyncLoad; }

    // The page class T is known by T::kPageName.
    template <class T>
    static T* ShowPage() {
        return ShowPageOf<T>(Callback{}, std::any{}, false);
    }
    template <class T>
    static T* ShowPage(std::any data) {
        return ShowPageOf<T>(Callback{}, std::move(data), false);
    }
    template <class T>
    static T* ShowPage(Callback callback) {
        return ShowPageOf<T>(std::move(callback), std::any{}, true);
    }
    template <class T>
    static T* ShowPage(Callback callback, std::any data) {
        return ShowPageOf<T>(std::move(callback), std::move(data), true);
    }

    // The general form: `page` is registered under `name` unless a page of that name exists,
    // in which case the registered one is used and `page` is dropped. Returns the page used.
    static UIPage* ShowPage(const std::string& name, std::unique_ptr<UIPage> page, Callback callback,
                            std::any data, bool async);
    static UIPage* ShowPage(const std::string& name, std::unique_ptr<UIPage> page) {
        return ShowPage(name, std::move(page), Callback{}, std::any{}, false);
    }
    static UIPage* ShowPage(const std::string& name, std::unique_ptr<UIPage> page, std::any data) {
        return ShowPage(name, std::move(page), Callback{}, std::move(data), false);
    }

    template <class T>
    static void ClosePage() {
        ClosePage(std::string(T::kPageName));
        eng::Log::Info(std::string("Close page, ") + T::kPageName);
    }
    static void ClosePage(const std::string& name);
    static void ClosePage(UIPage* page);

    static void PushPageNode(UIPage* page);

    static std::map<std::string, std::unique_ptr<UIPage>>& GetAllPages() { return S().allPages; }
    static std::vector<UIPage*>& GetCurrentPageNodes() { return S().currentPageNodes; }
    // The registered page of `name`, or null.
    static UIPage* Find(const std::string& name);
    template <class T>
    static T* Get() {
        return dynamic_cast<T*>(Find(T::kPageName));
    }

    // The interstitial the close roll asks for (the ad road fills it when the game is wired).
    static Callback& ShowInterstitial() { return S().showInterstitial; }

    // Loads a page template through the installed loader (or the resource store).
    static TemplatePtr LoadTemplate(const std::string& path);

    // Drops every page and the loaders (test isolation).
    static void ResetForTests();

private:
    template <class T>
    static T* ShowPageOf(Callback callback, std::any data, bool async) {
        std::unique_ptr<UIPage> fresh;
        if (!Find(T::kPageName)) fresh = std::make_unique<T>();
        return dynamic_cast<T*>(
            ShowPage(T::kPageName, std::move(fresh), std::move(callback), std::move(data), async));
    }
    static void ShowAsync(UIPage* page, Callback callback);
    static void RollInterstitial();

    // The pages and loaders of the current game context.
    struct State {
        ~State();  // back stack first, then the pages
        std::map<std::string, std::unique_ptr<UIPage>> allPages;
        std::vector<UIPage*> currentPageNodes;
        SyncLoad syncLoad;
        AsyncLoad asyncLoad;
        bool isBind = false;        // the binder's loaders are installed
        Callback showInterstitial;  // the ad road's interstitial, filled when the game is wired
    };
    static State& S();
    friend class UIBind;
};
