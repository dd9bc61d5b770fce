/*
 * Draws one day of the sign-in table into a cell. Bind looks up the children by path and keeps
 * them, and SetMarks later switches the signed flag and the current-day mark through those
 * references, so Bind has to run first.
 */
#include "progression/signin/SignInItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"

void SignInItem::Bind(const DaysLoginCfg* row) {
    eng::GameObject& cell = GetGameObject();
    auto textAt = [&](const char* path) {
        eng::GameObject* child = cell.Find(path);
        return eng::Ref<eng::Text>(child ? child->GetComponent<eng::Text>() : nullptr);
    };
    dayTxt = textAt("dayTxt");
    numTxt = textAt("num");
    signedInFlag = eng::Ref<eng::GameObject>(cell.Find("signedInFlag"));
    curDay = eng::Ref<eng::GameObject>(cell.Find("curDayImg"));
    if (eng::GameObject* flagText = cell.Find("signedInFlag/txt"))
        GameTool::SetLocalText(flagText->GetComponent<eng::Text>(), "signIned");
    // Without a row the cell is hidden and `day` keeps its default 0; marks set later then fall on
    // a hidden cell.
    cell.SetActive(row != nullptr);
    if (!row) return;
    day = row->day;
    GameTool::SetLocalText(dayTxt.Get(), "dayIndex", {TextValue(day)});
    if (numTxt) numTxt->SetText("x" + std::to_string(row->reward));
    if (eng::GameObject* icon = cell.Find("icon"))
        if (auto* img = icon->GetComponent<eng::Image>())
            img->SetSprite(row->type == 1 ? "UIAtlas/Common/jinbid" : "UIAtlas/Common/baoshid");
}

void SignInItem::SetMarks(bool signedIn, bool current) {
    if (signedInFlag) signedInFlag->SetActive(signedIn);
    if (curDay) curDay->SetActive(current);
}
