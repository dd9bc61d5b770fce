// The wheel's odds page (see UIWheelInfo.h).
#include "progression/wheel/UIWheelInfo.h"

#include "data/ConfigMgr.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "progression/wheel/WheelRules.h"
#include "ui/UIPageMgr.h"

UIWheelInfo::UIWheelInfo() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIWheelInfo";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIWheelInfo::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIWheelInfo>(); });
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "Lotteryprobability");
    eng::GameObject* tpl = FindChild("Content/items/item1", true);
    // Without the template there is nothing to copy: the page keeps its title and close button and
    // shows no rows.
    if (!tpl || !tpl->Parent()) return;
    // The same selection as the wheel page makes, so the odds are worked out over the prizes that
    // have a sector and rows beyond those do not dilute them.
    const std::vector<PrizeCfg> prizes = WheelRules::Sectors(ConfigMgr::GetInstance().GetPrizeList());
    const std::int64_t sum = WheelRules::WeightSum(prizes);
    eng::RectTransform* tplRect = eng::RectTransform::Of(tpl);
    for (size_t i = 0; i < prizes.size(); ++i) {
        eng::GameObject* row = eng::Instantiate(*tpl, tpl->Parent());
        // The template holds the name item1, so the copies are numbered from item2.
        row->SetName("item" + std::to_string(i + 2));
        auto* item = row->AddComponent<SpinInfoItem>();
        if (eng::GameObject* t = row->Find("txt1")) item->txt1 = t->GetComponent<eng::Text>();
        if (eng::GameObject* t = row->Find("txt2")) item->txt2 = t->GetComponent<eng::Text>();
        GameTool::SetLocalText(item->txt1.Get(), prizes[i].text);
        if (item->txt2) item->txt2->SetText(WheelRules::OddsText(prizes[i].weight, sum));
        // The first row takes the template's own place and each later one sits kRowHeight lower:
        // the third row is 2 x 96 = 192 units below the template.
        if (auto* rect = eng::RectTransform::Of(row); rect && tplRect)
            rect->SetAnchoredPosition(tplRect->AnchoredPosition() - glm::vec2(0, kRowHeight * float(i)));
        // The template is hidden and its copies start out hidden too, so each row is switched on
        // once its texts and place are set.
        row->SetActive(true);
        rows.push_back(item);
    }
}
