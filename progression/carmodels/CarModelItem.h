// CarModelItem: one cell of the car-model page ("bg" with "bg/icon", "name", the lock marker
// "dis", the video button "btnVideo" with its seconds "dis", its icon "shopIcon" and count
// "shopIcon/num"). A tap on "bg" sends "ChooseCarModel" with the cell (an empty cell only logs);
// the video button sends "CarModelVideoClick". CarModelItemGroup is one page of six cells.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "progression/carmodels/CarModelRules.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class CarModelItem : public eng::Component {
public:
    void Bind();
    void SetData(const CarModelSlot& slot);
    void Select();
    void Deselect();
    void SetCoolDown(int seconds);
    void SetVideoInteractable(bool on);

    CarModelSlot Data;
    eng::Ref<eng::Image> m_bg, m_Icon;
    eng::Ref<eng::Text> m_NameTxt, m_VideoDisTxt, m_VideoNumTxt;
    eng::Ref<eng::GameObject> m_DisObj, m_VideoBtnBgTrans;
    eng::Ref<eng::Button> m_VideoBtn;
};

struct CarModelItemGroup {
    eng::Ref<eng::GameObject> gameObject;
    std::vector<eng::Ref<CarModelItem>> ItemList;

    // Takes the cells "0", "1", ... under the group's object.
    void Bind(eng::GameObject* go);
    void SetData(const std::vector<CarModelSlot>& slots);
    void Select(int index);
};
