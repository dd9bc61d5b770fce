// The player-level reward page (see UILevelUp.h).
#include "progression/levelup/UILevelUp.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/StartupFlags.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GaragePages.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {
const AdTexts kAd{"激励视频", "角色升级奖励", "角色升级界面", 0};
constexpr int kInterstitialAboveLevel = 6;
}  // namespace

void UILevelUp::Wire() {
    GaragePages::Register<UILevelUp>();
}

UILevelUp::UILevelUp() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UILevelUp";
    alphaBackground = UIAlphaMode::DoAlpha;
}

// Binds the widgets, gathers the reward cells in number order and starts listening for level
// rises. ShowCell later finds a cell by its place in this list, not by its name.
void UILevelUp::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    auto collect = [this](const std::string&) { OnCollectClick(); };
    _btnClose = BindButton("Content/group_v/CloseBtn", collect);
    _btnVideo = BindButton("Content/group_v/VideoButton", [this](const std::string&) { OnVideoClick(); });
    _btnBg = BindButton("bg", collect);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/group_v/CloseBtn/text"), "GetReward");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/group_v/VideoButton/Text"), "DoubleReward");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "LevelUp");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/get"), "TW_Get");
    _LvText = FindWidget<eng::Text>("Content/Image/Level");
    _RewardGroup = eng::Ref<eng::GameObject>(FindChild("Content/RawardGroup", true));
    if (_RewardGroup) {
        const int n = _RewardGroup->ChildCount();
        for (int i = 1; i <= n; ++i) {
            // The template numbers its cells from 1 while the list counts from 0: Raward_1 becomes
            // entry 0, the slots cell.
            eng::GameObject* cell = _RewardGroup->Find("Raward_" + std::to_string(i));
            if (!cell) continue;
            auto part = [cell](const char* name) { return cell->Find(name); };
            LevelRewardCell c;
            c.obj = eng::Ref<eng::GameObject>(cell);
            if (eng::GameObject* o = part("Icon"))
                c.img = eng::Ref<eng::Image>(o->GetComponent<eng::Image>());
            if (eng::GameObject* o = part("Num"))
                c.numTxt = eng::Ref<eng::Text>(o->GetComponent<eng::Text>());
            if (eng::GameObject* o = part("Name"))
                c.descTxt = eng::Ref<eng::Text>(o->GetComponent<eng::Text>());
            // A cell without an icon or a number still joins the list; the missing part stays null
            // and ShowCell passes over it.
            rewardImgs.push_back(c);
        }
    }
    for (eng::Button* b : {_btnClose.Get(), _btnVideo.Get(), _btnBg.Get()}) reward.Add(b);
    // A rise while the page shows (its hide included) waits in the queue; the page link's show
    // that follows the rise takes a hiding page back with the oldest waiting level, and the
    // others follow collect by collect.
    m_rises = MessageMgr::Listen(MessageKeys::RefreshPlayerLevelUp, [this, life = Life()] {
        // The player's level is read when the message arrives, so it must be raised before the
        // message is sent. With the page closed nothing is queued, as the next show then takes the
        // player's level itself. If 6 and 7 arrive while level 5 shows, they wait and are offered
        // in that order.
        if (!life.expired() && IsShowing()) queue.Push(PlayerDataHolder::Get().iPlayerLv());
    });
}

void UILevelUp::ShowCell(std::size_t index, bool shown, const char* icon, const std::string& num,
                         const char* key) {
    // A reward without a cell in the template is not drawn, but Pay still pays it, since it works
    // from the stored amounts.
    if (index >= rewardImgs.size()) return;
    LevelRewardCell& c = rewardImgs[index];
    if (c.obj) c.obj->SetActive(shown);
    if (!shown) return;
    if (c.img) {
        c.img->SetSprite(std::string("UIAtlas/Common/") + icon);
        // Must follow SetSprite, since the native size is that of the sprite just set.
        c.img->SetNativeSize();
    }
    if (c.numTxt) c.numTxt->SetText(num);
    GameTool::SetLocalText(c.descTxt.Get(), key);
}

// Draws the reward of `level`, which Active has chosen, and stores the coins and diamonds for Pay.
// What is paid is therefore what was shown, even if the player's level rises in between.
void UILevelUp::Refresh() {
    UIPage::Refresh();
    const LevelReward r = LevelRewards::For(level);
    if (_LvText) _LvText->SetText(std::to_string(level));
    rewardMoney = r.money;
    rewardDiamond = r.diamond;
    ShowCell(0, r.slots > 0, "carCell", "+" + std::to_string(r.slots), "Carport");
    ShowCell(1, rewardMoney > Decimal(0), "jinbid", "+" + GameTool::FormatMoney(rewardMoney, 2), "Coin");
    ShowCell(2, rewardDiamond > 0, "baoshid", "+" + std::to_string(rewardDiamond), "Diamonds");
    // A level that adds only slots leaves nothing to double, so the video button is hidden.
    if (_btnVideo) _btnVideo->GetGameObject().SetActive(r.Pays());
}

void UILevelUp::Active() {
    UIPage::Active();
    // Takes a waiting level off the queue, so this must run once per show; a second call would
    // skip a rise.
    level = queue.Next(PlayerDataHolder::Get().iPlayerLv());
    SoundMgr::Instance().Play(SoundType::level_up);
    reward.Open();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UILevelUp::Hide() {
    // The guard closes before the page starts to hide, so that a late tap finds it closed already.
    reward.Close();
    UIPage::Hide();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    // With rises still waiting the page has to open again, but only once the hide is over, so a
    // routine waits for that.
    if (!queue.Waiting()) return;
    if (eng::Component* host = StartupFlags::RoutineHost())
        host->StartRoutine(ShowAgainAfterHide(Life(), this));
    else
        GarageLinks::OpenPage(kPageName);  // no frames to wait in: shown again at once
}

// The page comes as a bare pointer and may be destroyed between two frames, so `life` is tested
// before each use of `page`.
eng::Routine UILevelUp::ShowAgainAfterHide(std::weak_ptr<char> life, UILevelUp* page) {
    while (!life.expired() && page->IsShowing()) co_await eng::NextFrame{};
    // The queue is asked again because another show may have taken the level during the wait.
    if (!life.expired() && page->queue.Waiting()) GarageLinks::OpenPage(kPageName);
}

// Callers must have won the claim first, as nothing in here stops a second payment. With 50
// diamonds and `times` 2, 100 are added and the event reports 100 together with the balance after
// the payment.
void UILevelUp::Pay(int times, const char* diamondMethod) {
    PlayerData& p = PlayerDataHolder::Get();
    if (rewardMoney > Decimal(0)) p.AddMoney(rewardMoney * Decimal(times));
    if (rewardDiamond > 0) {
        p.AddDiamond(rewardDiamond * times);
        AppLogEvent::SendGetCoins("钻石", diamondMethod, rewardDiamond * times, p.iOwnDiamond);
    }
    UIPageMgr::ClosePage<UILevelUp>();
}

void UILevelUp::OnCollectClick() {
    if (!reward.claim.Claim()) return;
    reward.Show();
    // Read before Pay, because Pay closes the page and a new show can take the waiting level off
    // the queue, which would make this rise look like the last one.
    const bool more = queue.Waiting();
    Pay(1, "角色升级奖励");
    // The interstitial waits for the last of several rises shown in a row.
    if (!more && PlayerDataHolder::Get().iPlayerLv() > kInterstitialAboveLevel)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
}

void UILevelUp::OnVideoClick() {
    reward.AskVideo(kAd, Life(), [this](bool ok) { OnVideoResult(ok); });
}

void UILevelUp::OnVideoResult(bool success) {
    if (!reward.Answer(success)) return;
    Pay(2, "角色升级视频奖励");
    // The payment above does not depend on the language; only these two events do.
    if (CommonTool::CurLanguage() == LanguageType::Chinese) {
        StatEvent::SendStat(StatEventType::levelup_video_csj);
        AppLogEvent::SendAdShow(kAd.type, kAd.position, kAd.reason, kAd.reasonId);
    }
}
