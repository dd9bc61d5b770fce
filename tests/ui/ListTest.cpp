// The recycled list and the pager: ring moves on a fling and on setPosition, short lists, the
// whole rows of a multi-column list, pager pages and snapping.
#include "UiTestFixture.h"
#include "ui/UICenterOnChild.h"
#include "ui/VerticalScrollMove.h"

namespace {

// An entry that hides itself past the data, as the game's entries do.
class RowEntry : public UIListItem {
public:
    // Static because InitListData gets the entry only as a type, which leaves the test no instance
    // to give the count to. Set it before InitListData, and set it again in each test, since the
    // value outlives the fixture.
    static inline int dataCount = 0;
    void SetIndex(int index) override {
        UIListItem::SetIndex(index);
        // Entries past the data go inactive but keep their index, so Indices still lists them:
        // with dataCount 3, a ring of five reads 0 to 4 while 3 and 4 are hidden.
        if (GetSceneObject()) GetSceneObject()->SetActive(index < dataCount);
    }
};

class ListTest : public UiTest {
protected:
    // A 400-high view over content with a 560 x 90 entry template (10 spacing: 100 per row).
    VerticalScrollMove* MakeList(int cols = 1) {
        eng::GameObject* view = eng::GameObject::Create("List");
        auto* vr = view->AddComponent<eng::RectTransform>();
        vr->SetSizeDelta({600, 400});
        auto* sr = view->AddComponent<eng::ScrollRect>();
        eng::GameObject* content = eng::GameObject::Create("Content", view);
        auto* cr = content->AddComponent<eng::RectTransform>();
        // The content hangs from the top edge of the view and stretches to its width. With the
        // pivot at the top, a positive anchored y moves the content up by that many units, which
        // is how ScrollTo scrolls down.
        cr->SetAnchors({0, 1}, {1, 1});
        cr->SetPivot({0.5f, 1});
        cr->SetSizeDelta({0, 0});
        sr->SetContent(cr);
        sr->SetHorizontal(false);
        eng::GameObject* item = eng::GameObject::Create("Item", content);
        auto* ir = item->AddComponent<eng::RectTransform>();
        ir->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Three columns of 180 with two gaps of 10 take 560, the width of the single-column entry.
        // One column step is 180 + 10 = 190.
        ir->SetSizeDelta({cols > 1 ? 180.0f : 560.0f, 90});
        auto* list = view->AddComponent<VerticalScrollMove>();
        list->scrollRect = sr;
        list->gridRect = cr;
        list->itemTemplate = ir;
        list->spacing = {10, 10};
        list->colCount = cols;
        return list;
    }
    // Reads the ring from its top row to its bottom row, and each row from left to right. The
    // result therefore shows the order on screen, even after rows have been recycled.
    static std::vector<int> Indices(VerticalScrollMove* list) {
        std::vector<int> out;
        for (int k = 0; k < list->RowCount(); ++k)
            for (UIListItem* e : list->RowAt(k)) out.push_back(e->CurIndex);
        return out;
    }
    // Places the content and then calls the handler directly, so no frame has to pass. The
    // argument is the same zero vector on each call, so the rows can only follow from the position
    // of gridRect, which must be set first.
    void ScrollTo(VerticalScrollMove* list, float y) {
        list->gridRect->SetAnchoredPosition({0, y});
        list->OnScrollValueChanged({0, 0});
    }
};

TEST_F(ListTest, RingHoldsOneRowMoreThanTheViewAndAFlingMovesSeveralRowsAtOnce) {
    RowEntry::dataCount = 50;
    VerticalScrollMove* list = MakeList();
    list->InitListData<RowEntry>(50);
    EXPECT_EQ(list->itemYCount, 50);
    EXPECT_EQ(list->RowCount(), 5);  // ceil(400 / 100) + 1
    EXPECT_EQ(list->CreatedEntries(), 5);
    EXPECT_EQ(Indices(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(list->itemTemplate->GetGameObject().ActiveSelf());
    // 50 rows of 100 each; the gap below the last row is counted too.
    EXPECT_NEAR(list->gridRect->SizeDelta().y, 5000.0f, 1e-3);

    ScrollTo(list, 350);  // three rows in one change
    // 350 / 100 rounded down leaves three whole rows above the view, so the ring starts at 3 and
    // its five rows end at 3 + 4 = 7.
    EXPECT_EQ(list->upIndex, 3);
    EXPECT_EQ(list->botomIndex, 7);
    EXPECT_EQ(Indices(list), (std::vector<int>{3, 4, 5, 6, 7}));
    // The recycled rows now sit where their data rows are.
    EXPECT_NEAR(list->RowAt(4)[0]->GetRectTransform()->AnchoredPosition().y, -50.0f - 700.0f, 1e-3);

    ScrollTo(list, 150);  // back two rows
    EXPECT_EQ(list->upIndex, 1);
    EXPECT_EQ(Indices(list), (std::vector<int>{1, 2, 3, 4, 5}));
    // Still five entries after moving both ways: the rows were reused and none were created.
    EXPECT_EQ(list->CreatedEntries(), 5);
}

TEST_F(ListTest, ShortListNeverMovesRowsAndHidesEntriesPastTheData) {
    RowEntry::dataCount = 3;
    VerticalScrollMove* list = MakeList();
    list->InitListData<RowEntry>(3);
    EXPECT_EQ(list->RowCount(), 5);
    // By offset alone 250 would put row 2 on top. The bottom ring row, index 4, is already past
    // the last data row, 2, so the ring has to stay at 0.
    ScrollTo(list, 250);
    EXPECT_EQ(list->upIndex, 0);
    EXPECT_EQ(Indices(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(list->RowAt(2)[0]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(list->RowAt(3)[0]->GetSceneObject()->ActiveSelf());
}

TEST_F(ListTest, SeveralColumnsCountWholeRowsOnly) {
    // The data rows are the count divided by the columns, rounded down.
    struct Case {
        int count, cols, rows;
    };
    // Besides exact and partial last rows, {2, 3, 0} covers data shorter than one row: 2 / 3 gives
    // no rows and a content height of 0, the same as an empty list.
    for (const Case c : {Case{6, 3, 2}, Case{7, 3, 2}, Case{8, 3, 2}, Case{9, 3, 3}, Case{2, 3, 0},
                         Case{0, 3, 0}, Case{7, 1, 7}}) {
        SCOPED_TRACE(std::to_string(c.count) + " entries in rows of " + std::to_string(c.cols));
        RowEntry::dataCount = c.count;
        VerticalScrollMove* list = MakeList(c.cols);
        list->InitListData<RowEntry>(c.count);
        EXPECT_EQ(list->itemYCount, c.rows);
        EXPECT_NEAR(list->gridRect->SizeDelta().y, 100.0f * float(c.rows), 1e-3);
        eng::GameObject::Destroy(&list->GetGameObject());
        // Gives the engine a frame after Destroy before the next case builds its own list.
        Step();
    }

    // Three columns centred on the middle one; 50 entries make 16 whole rows, so scrolling to the
    // end stops with the bottom ring row on data row 15 (the 49th and 50th entries stay out).
    RowEntry::dataCount = 50;
    VerticalScrollMove* list = MakeList(3);
    list->InitListData<RowEntry>(50);
    auto first = list->RowAt(0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NEAR(first[0]->GetRectTransform()->AnchoredPosition().x, -190.0f, 1e-3);
    EXPECT_NEAR(first[2]->GetRectTransform()->AnchoredPosition().x, 190.0f, 1e-3);
    // Goes down in half-row steps and well past the end: 16 rows are 1600 high, while 2000 would
    // mean top row 20. The ring must stop at rows 11 to 15 however far the offset runs on.
    for (float y = 0; y <= 2000; y += 50) ScrollTo(list, y);
    EXPECT_EQ(list->botomIndex, 15);
    EXPECT_EQ(list->upIndex, 11);
    // Row 15, third column: 15 * 3 + 2 = 47.
    EXPECT_EQ(list->RowAt(list->RowCount() - 1)[2]->CurIndex, 47);
}

TEST_F(ListTest, SetPositionBlocksScrollingUntilItsTweenEnds) {
    RowEntry::dataCount = 50;
    VerticalScrollMove* list = MakeList();
    list->InitListData<RowEntry>(50);
    Step();
    list->setPosition(10, true);
    Step();
    EXPECT_FALSE(list->scrollRect->Vertical());
    StepSeconds(0.4);
    EXPECT_TRUE(list->scrollRect->Vertical());
    // Row 10 starts at 10 * 100 = 1000, well short of the scroll limit of 5000 - 400 = 4600, so
    // the target is not cut off at the end.
    EXPECT_NEAR(list->gridRect->AnchoredPosition().y, 1000.0f, 1e-2);
    EXPECT_GT(list->upIndex, 0);  // the tween's value changes recycled rows

    list->setPosition(0, true);
    StepSeconds(0.15);
    // Checked part way through the tween, so the block is seen to last and not just to start.
    EXPECT_FALSE(list->scrollRect->Vertical());
    StepSeconds(0.25);
    EXPECT_TRUE(list->scrollRect->Vertical());
    EXPECT_NEAR(list->gridRect->AnchoredPosition().y, 0.0f, 1e-2);
}

class PagerTest : public UiTest {
protected:
    UICenterOnChild* MakePager(int children) {
        eng::GameObject* view = eng::GameObject::Create("Pager");
        view->AddComponent<eng::RectTransform>()->SetSizeDelta({600, 300});
        auto* sr = view->AddComponent<eng::ScrollRect>();
        sr->SetVertical(false);
        eng::GameObject* grid = eng::GameObject::Create("Grid", view);
        auto* gr = grid->AddComponent<eng::RectTransform>();
        gr->SetSizeDelta({600.0f * float(children), 300});
        sr->SetContent(gr);
        for (int i = 0; i < children; ++i) {
            eng::GameObject* c = eng::GameObject::Create("page" + std::to_string(i), grid);
            c->AddComponent<eng::RectTransform>()->SetSizeDelta({600, 300});
        }
        auto* pager = view->AddComponent<UICenterOnChild>();
        pager->UIGrid = grid;
        pager->startCallback = [this] { ++starts; };
        pager->dragEndCallback = [this] { ++dragEnds; };
        // The grid, its pages and the callbacks must be in place before this first frame, because
        // the pager starts up in it and calls startCallback once.
        Step();
        return pager;
    }
    int starts = 0, dragEnds = 0;
};

TEST_F(PagerTest, PagesAndCentreChildWithAndWithoutFillers) {
    UICenterOnChild* three = MakePager(3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(three->GetTotalPages(), 3);
    // Pages are spread evenly over the normalized scroll range: page i of n sits at i / (n - 1),
    // here 0, 1/2 and 1.
    EXPECT_EQ(three->pageArray, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    three->SetCurrentPageIndex(2);
    EXPECT_EQ(three->GetCenterChild()->Name(), "page2");
    three->ToRight();  // at the end: ignored
    EXPECT_EQ(three->GetCurrentPageIndex(), 2);
    three->ToLeft();
    EXPECT_EQ(three->GetCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(three->targetPagePosition, 0.5f);

    UICenterOnChild* six = MakePager(6);
    // Six children give four pages, since the first and last are fillers. That is why page 0
    // centres on "page1" below.
    EXPECT_EQ(six->GetTotalPages(), 4);
    ASSERT_EQ(six->pageArray.size(), 4u);
    EXPECT_FLOAT_EQ(six->pageArray[1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(six->pageArray[3], 1.0f);
    EXPECT_EQ(six->GetCenterChild()->Name(), "page1");
}

TEST_F(PagerTest, ReleaseSnapsToTheNearestPageAndTheEarlierOnATie) {
    UICenterOnChild* pager = MakePager(3);
    eng::PointerEventData e;
    pager->OnBeginDrag(e);
    EXPECT_TRUE(pager->isDrag);
    pager->scrollRect->SetHorizontalNormalizedPosition(0.25f);
    // 0.25 is exactly halfway between pages 0 and 0.5. If the scroll rect had shifted the value,
    // the release below would no longer test a tie.
    ASSERT_NEAR(pager->scrollRect->HorizontalNormalizedPosition(), 0.25f, 1e-6);
    pager->OnEndDrag(e);
    EXPECT_EQ(pager->GetCurrentPageIndex(), 0);
    EXPECT_EQ(dragEnds, 1);

    pager->OnBeginDrag(e);
    // 0.7 is 0.2 away from page 1 at 0.5 and 0.3 away from page 2 at 1.0, so page 1 wins.
    pager->scrollRect->SetHorizontalNormalizedPosition(0.7f);
    pager->OnEndDrag(e);
    EXPECT_EQ(pager->GetCurrentPageIndex(), 1);
    // Not dragged: the view eases towards the page.
    StepSeconds(1.5);
    EXPECT_NEAR(pager->scrollRect->HorizontalNormalizedPosition(), 0.5f, 0.01f);
}

}  // namespace
