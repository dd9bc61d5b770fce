// IdleGarage: the idle game behind the main page, without widgets. Frame by frame it ticks the
// garage slots, counts down to the next timed free drop and moves waiting boxes into free slots;
// it settles the time the player was away (free drops, the free car's cooldown, the offline
// amount), pays for one-key purchases, works out the earnings rate, decides when the trash hint
// is due, paces the animated coin updates, and keeps the rules of the player state the page
// shows (the suggested car, the shown car and the top car, the shop's free car, airdrop cycle,
// free spins, daily reset, red points). The page binds its widgets to what this class answers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/PlayerRecords.h"
#include "engine/core/DateTime.h"
#include "foundation/Decimal.h"

class GunItem;
class MergeCarMgr;

class IdleGarage {
public:
    // Seconds between two animated coin updates.
    static constexpr std::int64_t kMoneyAnimationSeconds = 2;

    IdleGarage();

    // What the settlement of an absence did, for the page to show.
    struct Settlement {
        std::int64_t seconds = 0;      // whole seconds away
        int drops = 0;                 // timed free drops asked for (capped by the grid's room)
        bool airDropCooldown = false;  // the airdrop cooldown was restarted (its image hides)
        bool freeCarReady = false;     // the shop's free car came off cooldown
        Decimal offer;                 // the offline amount offered; 0 = no offer
    };
    // What a resume asks of the page.
    enum class Resume { Nothing, Stored, Settle };
    // The earnings multiplier, speed-up and the per-second rate shown.
    struct Earnings {
        Decimal multiplier;
        bool speedUp = false;
        Decimal rate;
    };
    // The car the one-key buy offers: its icon number, discounted price and whether the coins
    // reach it.
    struct Suggestion {
        int carId = 1;
        int icon = 0;
        Decimal price;
        bool affordable = false;
    };
    // What reaching a new top car asks of the page.
    struct TopCar {
        bool newCarPage = false;  // above "ShowUpLevelPanelNeedLv"
        bool effect = false;      // "car_get", from "ShowNewCarEffectLevel" on
    };

    // The grid whose slots it ticks and fills; may be null (nothing to tick).
    void Attach(MergeCarMgr* grid) { m_grid = grid; }
    // At the page's load: the drop countdown from "freeCarsTime"; placement on when boxes wait.
    void Start();

    // One frame while the page is shown: slot ticks, timed free drop, waiting-list placement.
    void Tick(float dt);
    // The trash hint's countdowns, every frame while shown; the slot to point at when a hint
    // is due now, else null. `hintRunning`: a hint is on screen.
    GunItem* TickTrashHint(float dt, bool hintRunning);
    // A touch on the screen (the last touch delays the hint).
    void Touched();
    // The hint ended (a touch or a swap): the next one waits "TrashGuideCheckTime" seconds.
    // False when there was none to end (completed, or the tutorial not at its end).
    bool EndTrashHint();

    // The load branch of the offline check; nothing before the tutorial is complete.
    std::optional<Settlement> SettleAbsence();
    // "RefreshLineReward": during a race the absence is kept for the next show.
    Resume OnResume(bool racePlaying);
    // The absence kept during a race, taken once (0 = none).
    std::int64_t TakePendingOffline();
    // The offline amount for `seconds` away; isShowOffLineMoney is set while it is above 0.
    Decimal Offer(std::int64_t seconds);
    // Shortens the shop's free-car cooldown; true when it just became available.
    bool CountDownFreeGetCar(std::int64_t seconds);

    // The one-key price of a car (discount applied).
    static Decimal CarPrice(int carId);
    // Makes `carId` the suggested car (_curGunId) and tells how to show it.
    Suggestion Suggest(int carId);
    // Pays for a car placed by the one-key buy; true when an interstitial is due.
    bool PayForCar(int carId, const Decimal& price);
    // An announced coin change may be animated: none was in the last kMoneyAnimationSeconds.
    // Accepting one starts the next wait.
    bool AcceptMoneyUpdate();

    // "ChangeCars": `carId` becomes the shown car; false when it already is.
    static bool ChangeShownCar(int carId);
    // "LockCars": what the new top car (player state updated) asks for.
    static TopCar TopCarReached();
    // "RefreshFreeGetCar": the closed box of the shop's free car `carId` (clamped to the cars).
    static CacheCarData FreeCarBox(int carId);
    // A box that found no slot waits, and placement is switched on.
    void KeepWaiting(const CacheCarData& box);
    // At the page's hide: every closed box of a car opens (a big box stays closed).
    void OpenClosedBoxes();

    // Recomputes moneySpeed from the grid and the shown rate.
    Earnings RefreshEarnings();

    // Airdrop image at a level change (player state updated); true when it shows.
    static bool AirDropShown();
    // "FreeBonusTime": the image's show time starts. "ShowFreeBonusTime": the cooldown starts.
    static void AirDropOffered();
    static void AirDropCooldown();
    // "SpinTimeComplete": one free spin back, up to the maximum.
    static void RecoverSpin();
    // A new day since the last recorded time: the endless tickets are refilled.
    static void DailyReset(const eng::DateTime& now);
    static bool ShopRedPoint();
    static bool DiscountDot(bool shopRedPoint);
    bool ContestRedPoint();

    // State (names of the main page's data model).
    Decimal moneySpeed;                     // per-second sum last shown (source of the offline amount)
    bool isShowOffLineMoney = false;        // the offline page is up
    std::int64_t m_OffLineTime = -1;        // absence noticed during a race; -1 = none
    Decimal m_OffLineMoney;                 // the last offline amount offered
    float m_CurDropCarTime = 0;             // seconds to the next timed free drop
    float m_CurCacheDataCarTime = 0;        // waiting-list placement timer
    float m_MaxCacheDataCarTime = 1;        // and its period
    bool IsCanRefreshCacheData = false;     // waiting-list placement switched on
    int _buyCarCount = 0;                   // one-key purchases in this run
    std::vector<int> DailyCardNumArr;       // "DailyCardNum", read on first need
    int _curGunId = 1;                      // car offered by the one-key buy
    std::int64_t lastRefreshMoneyTime = 0;  // ticks of the last animated coin update
    std::int64_t m_ScreenDownTime = 0;      // ticks of the last touch
    float m_IntervalTime = 0;               // the trash hint's 2 s check
    float m_CheckTrashGuideTime = 0;        // hold-back after a hint ended

private:
    MergeCarMgr* m_grid = nullptr;
    bool m_loggedNoDailyCards = false;
};
