// SignInItem: one day cell of the sign-in page, added to the cell when the page loads: the day
// text, the reward text "x{reward}" with the coin or diamond icon of the row's kind, the signed flag and the
// mark of the day offered. A cell whose day has no row in the table hides.
#pragma once

#include "data/ProgressionRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class SignInItem : public eng::Component {
public:
    // Binds the cell's children and shows `row` (the cell hides without one).
    void Bind(const DaysLoginCfg* row);
    // The two marks of the state refresh.
    void SetMarks(bool signedIn, bool current);

    eng::Ref<eng::Text> dayTxt, numTxt;
    eng::Ref<eng::GameObject> signedInFlag, curDay;
    int day = 0;
};
