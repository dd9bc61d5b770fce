// GaragePages: the garage's own popups by their class names (offline earnings, speed-up, airdrop,
// ...). A page class registers a maker here when the game is wired; GarageLinks::OpenPage shows
// the page of a registered name through the page manager (made on its first show, then kept).
// Names without a maker belong to later features and go on to the link slots.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/Context.h"

class UIPage;

class GaragePages {
public:
    using Maker = std::function<std::unique_ptr<UIPage>()>;

    static void Register(const std::string& name, Maker maker) { Of().m_makers[name] = std::move(maker); }
    template <class Page>
    static void Register() {
        Register(Page::kPageName, [] { return std::make_unique<Page>(); });
    }
    static bool Has(const std::string& name) { return Of().m_makers.count(name) > 0; }
    // Shows the page (with `data` when given); false when no maker has that name.
    static bool Show(const std::string& name, std::any data = {});

private:
    static GaragePages& Of() { return Context::Of<GaragePages>(); }
    std::map<std::string, Maker> m_makers;
};
