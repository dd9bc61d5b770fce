/*
 * Registers handlers on the static message bus, sends keys with values and compares the shared
 * call log with the expected calls, in order. The tests cover both ways to subscribe: AddListener,
 * undone by naming the owner and the handler, and Listen, whose handle removes its record when it
 * is reset, destroyed or assigned over. Several handlers change the bus while a send is under way,
 * which pins down what a running dispatch may still call. Sends run their handlers before they
 * return, so the log can be checked on the next line.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/log/Log.h"

namespace {

// Every handler here appends to this one log, so comparing it with a vector checks which handlers
// ran, with what values and in what order.
std::vector<std::string> g_calls;

void FreeNoValue() {
    g_calls.push_back("free");
}

struct Page {
    std::string name;
    void OnRefresh() { g_calls.push_back(name + ":refresh"); }
    void OnCar(int id) { g_calls.push_back(name + ":car" + std::to_string(id)); }
    void OnMoney(Decimal before, Decimal change) {
        g_calls.push_back(name + ":" + before.ToString() + "/" + change.ToString());
    }
    void OnFour(int a, int b, int c, std::string d) {
        g_calls.push_back(name + ":" + std::to_string(a + b + c) + d);
    }
};

class MessageMgrTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The log is global and outlives a test; without this, a test would start with the entries
        // of the one before it.
        g_calls.clear();
    }
};

TEST_F(MessageMgrTest, SendingAKeyNobodyListensToDoesNothing) {
    MessageMgr::Send(MessageKeys::RefreshEndlessMaxDistance);
    MessageMgr::Send("NeverUsed", 1, 2);
    // A send only looks a key up: it leaves no empty list behind for a key without listeners.
    EXPECT_FALSE(MessageMgr::HasList("NeverUsed"));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageMgrTest, OnlyListenersOfTheSentValueCountAreCalledInRegistrationOrder) {
    Page a{"a"}, b{"b"};
    MessageMgr::AddListener(MessageKeys::ChangeCars, &a, &Page::OnCar);
    MessageMgr::AddListener(MessageKeys::ChangeCars, &FreeNoValue);
    MessageMgr::AddListener(MessageKeys::ChangeCars, &b, &Page::OnCar);
    MessageMgr::AddListener(MessageKeys::ChangeCars, &b, &Page::OnRefresh);
    // One value is sent, so the two OnCar records run and the two handlers without values are
    // passed over, although all four share the key. The send without values further down picks
    // exactly the other two.
    MessageMgr::Send(MessageKeys::ChangeCars, 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:car7", "b:car7"}));
    g_calls.clear();
    MessageMgr::Send(MessageKeys::ChangeCars);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"free", "b:refresh"}));
}

TEST_F(MessageMgrTest, CarriesUpToFourValuesOfTheirTypes) {
    Page p{"p"};
    MessageMgr::AddListener(MessageKeys::RefreshOwnMoneyText, &p, &Page::OnMoney);
    MessageMgr::AddListener("Four", &p, &Page::OnFour);
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, Decimal(300), -Decimal(500));
    // OnFour adds the three numbers before it logs, so 1, 2, 3 and "!" arrive as "p:6!".
    MessageMgr::Send("Four", 1, 2, 3, std::string("!"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p:300/-500", "p:6!"}));
}

TEST_F(MessageMgrTest, AListenerOfOtherValueTypesIsSkippedAndLogged) {
    Page p{"p"};
    MessageMgr::AddListener(MessageKeys::ChangeCars, &p, &Page::OnCar);
    eng::LogCapture log;
    // The value count matches here but the type does not: OnCar takes an int and gets a string.
    // The record is skipped rather than called with a wrong value, and the log entry names the
    // key.
    MessageMgr::Send(MessageKeys::ChangeCars, std::string("seven"));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log.Contains("ChangeCars"));
}

TEST_F(MessageMgrTest, SameHandlerTwiceRunsTwiceAndOneRemoveTakesBoth) {
    Page p{"p"};
    MessageMgr::AddListener(MessageKeys::RefreshEarnings, &p, &Page::OnRefresh);
    MessageMgr::AddListener(MessageKeys::RefreshEarnings, &p, &Page::OnRefresh);
    MessageMgr::Send(MessageKeys::RefreshEarnings);
    EXPECT_EQ(g_calls.size(), 2u);
    // Duplicates are kept on adding, yet removal takes each record that matches owner and handler,
    // so a caller that adds twice must not count on a second remove being needed.
    MessageMgr::RemoveListener(MessageKeys::RefreshEarnings, &p, &Page::OnRefresh);
    g_calls.clear();
    MessageMgr::Send(MessageKeys::RefreshEarnings);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(MessageMgr::HasList(MessageKeys::RefreshEarnings));  // the list stays, empty
}

TEST_F(MessageMgrTest, RemovalTakesOnlyThatOwnersHandlerOfThatCount) {
    Page a{"a"}, b{"b"};
    MessageMgr::AddListener(MessageKeys::ChangeCars, &a, &Page::OnCar);
    MessageMgr::AddListener(MessageKeys::ChangeCars, &b, &Page::OnCar);
    MessageMgr::AddListener(MessageKeys::ChangeCars, &a, &Page::OnRefresh);
    // Three records share the key. This removes just the OnCar record of a: the same handler of b
    // stays, and so does the OnRefresh record of a, as the two sends below show.
    MessageMgr::RemoveListener(MessageKeys::ChangeCars, &a, &Page::OnCar);
    MessageMgr::RemoveListener("KeyWithoutList", &a, &Page::OnCar);  // ignored
    MessageMgr::Send(MessageKeys::ChangeCars, 1);
    MessageMgr::Send(MessageKeys::ChangeCars);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:car1", "a:refresh"}));
}

TEST_F(MessageMgrTest, NamedCallablesAreRemovedByOwnerAndName) {
    int owner1 = 0, owner2 = 0;
    MessageMgr::AddListener(MessageKeys::SelectCars, &owner1, "OnSelect",
                            [](int id) { g_calls.push_back("1:" + std::to_string(id)); });
    MessageMgr::AddListener(MessageKeys::SelectCars, &owner2, "OnSelect",
                            [](int id) { g_calls.push_back("2:" + std::to_string(id)); });
    // A name does not tell how many values the callable takes, so the count is passed as the last
    // argument: 1 for this handler with one int, 0 for a handler without values. Both owners use
    // the same name, and only the record of owner1 goes.
    MessageMgr::RemoveListener(MessageKeys::SelectCars, &owner1, "OnSelect", 1);
    MessageMgr::Send(MessageKeys::SelectCars, 4);
    EXPECT_EQ(g_calls, std::vector<std::string>{"2:4"});
}

TEST_F(MessageMgrTest, DispatchWalksTheListAsItStoodAtTheSend) {
    int self = 0, late = 0;
    MessageMgr::AddListener(MessageKeys::RefreshCarList, &self, "Once", [&self] {
        g_calls.push_back("once");
        // The handler removes its own record and adds another while the list is being walked. The
        // first send must neither skip "After" because the list got shorter nor reach "Added",
        // which joined too late.
        MessageMgr::RemoveListener(MessageKeys::RefreshCarList, &self, "Once", 0);
        MessageMgr::AddListener(MessageKeys::RefreshCarList, &self, "Added",
                                [] { g_calls.push_back("added"); });
    });
    MessageMgr::AddListener(MessageKeys::RefreshCarList, &late, "After", [] { g_calls.push_back("after"); });
    MessageMgr::Send(MessageKeys::RefreshCarList);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"once", "after"}));
    g_calls.clear();
    MessageMgr::Send(MessageKeys::RefreshCarList);
    // "Added" was registered last, so it runs behind "After" from the second send on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"after", "added"}));
}

TEST_F(MessageMgrTest, RequestKeysCarryAReplyTheListenerCalls) {
    using Reply = std::function<void(int slot)>;
    // Used only for its address, as the owner of the listener; its value is never read.
    int garage = 0;
    MessageMgr::AddListener(MessageKeys::CreateCar, &garage, "CreateCar",
                            [](int carId, Reply reply) { reply(carId == 99 ? -1 : 3); });
    int answer = 0;
    // The lambda is wrapped in Reply so that the type sent is the one the listener declares; a
    // bare lambda has a type of its own. The reply writes to a local variable, which works because
    // the listener answers before Send returns.
    MessageMgr::Send(MessageKeys::CreateCar, 5, Reply([&answer](int slot) { answer = slot; }));
    EXPECT_EQ(answer, 3);
    MessageMgr::Send(MessageKeys::CreateCar, 99, Reply([&answer](int slot) { answer = slot; }));
    EXPECT_EQ(answer, -1);
}

TEST_F(MessageMgrTest, AListenerRemovedByAnEarlierHandlerOfTheSendIsNotCalled) {
    // The first handler closes a page, which removes its listeners and goes away; the send must
    // not reach the removed ones, whose owner may no longer exist.
    auto page = std::make_unique<Page>();
    page->name = "page";
    // The address of the log serves as owner, since this listener belongs to no page. It is
    // registered first so that it runs before the records it removes.
    MessageMgr::AddListener(MessageKeys::ChangeCars, &g_calls, "closer", [&page](int) {
        g_calls.push_back("closer");
        MessageMgr::RemoveListener(MessageKeys::ChangeCars, page.get(), &Page::OnCar);
        // The page has two kinds of record, a member function and a named callable, and each needs
        // its own form of removal.
        MessageMgr::RemoveListener(MessageKeys::ChangeCars, page.get(), "named", 1);
    });
    MessageMgr::AddListener(MessageKeys::ChangeCars, page.get(), &Page::OnCar);
    MessageMgr::AddListener(MessageKeys::ChangeCars, page.get(), "named",
                            [p = page.get()](int) { g_calls.push_back(p->name + ":named"); });
    MessageMgr::AddListener(MessageKeys::ChangeCars, &FreeNoValue);  // other count, untouched
    MessageMgr::Send(MessageKeys::ChangeCars, 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"closer"}));
    // Four records were added and two removed: the closer and the handler without values remain.
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::ChangeCars), 2);
}

// Scoped subscriptions: a handle removes exactly its own record when it goes.

TEST_F(MessageMgrTest, AHandleRemovesExactlyItsOwnRecord) {
    Page p{"p"};
    MessageMgr::AddListener(MessageKeys::ChangeCars, &p, &Page::OnCar);  // the old API, untouched
    // The handle has to be kept in a variable. A result that is dropped would be destroyed at the
    // end of the statement and take the record with it.
    Subscription first = MessageMgr::Listen(MessageKeys::ChangeCars,
                                            [](int id) { g_calls.push_back("first" + std::to_string(id)); });
    Subscription member = MessageMgr::Listen(MessageKeys::ChangeCars, &p, &Page::OnCar);
    {
        // The inner braces bound the life of this handle: it hears the send inside them and is
        // gone before the next one.
        Subscription scoped =
            MessageMgr::Listen(MessageKeys::ChangeCars, [](int) { g_calls.push_back("scoped"); });
        MessageMgr::Send(MessageKeys::ChangeCars, 1);
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p:car1", "first1", "p:car1", "scoped"}));
    g_calls.clear();
    first.Reset();
    EXPECT_FALSE(first.Active());
    first.Reset();  // twice: nothing more
    EXPECT_TRUE(member.Active());
    MessageMgr::Send(MessageKeys::ChangeCars, 2);
    // One entry comes from the AddListener record and one from the handle "member"; both call the
    // same function on the same page, and neither replaces the other.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p:car2", "p:car2"}));
    // The old removal by owner and handler does not take the handle's record.
    MessageMgr::RemoveListener(MessageKeys::ChangeCars, &p, &Page::OnCar);
    // The record left is the one held by "member".
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::ChangeCars), 1);
    member.Reset();
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::ChangeCars), 0);
}

TEST_F(MessageMgrTest, AHandleResetDuringASendIsNotCalledAfterwards) {
    // An earlier listener closes a page whose handles go with it; a listener also drops its own.
    auto later = std::make_unique<Subscription>();
    // Declared empty ahead of the closer, whose lambda refers to it by reference, and filled
    // afterwards. The registration order is therefore closer, self, later, after.
    Subscription self;
    Subscription closer = MessageMgr::Listen(MessageKeys::RefreshEarnings, [&] {
        g_calls.push_back("closer");
        // Destroying the handle must unsubscribe just as Reset does, even in the middle of a send.
        // One of the two records behind the closer is dropped this way, the other by Reset.
        later.reset();
        self.Reset();
    });
    self = MessageMgr::Listen(MessageKeys::RefreshEarnings, [&] {
        g_calls.push_back("self");
        self.Reset();
    });
    *later = MessageMgr::Listen(MessageKeys::RefreshEarnings, [] { g_calls.push_back("later"); });
    Subscription after = MessageMgr::Listen(MessageKeys::RefreshEarnings, [] { g_calls.push_back("after"); });
    MessageMgr::Send(MessageKeys::RefreshEarnings);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"closer", "after"}));
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshEarnings), 2);

    // A handle that removes itself while it runs.
    g_calls.clear();
    Subscription once;
    // The lambda refers to the variable, not to the temporary that Listen returns. By the time of
    // the send the record has moved into "once", so the reset inside the handler finds it.
    once = MessageMgr::Listen(MessageKeys::RefreshCarList, [&once] {
        g_calls.push_back("once");
        once.Reset();
    });
    MessageMgr::Send(MessageKeys::RefreshCarList);
    MessageMgr::Send(MessageKeys::RefreshCarList);
    EXPECT_EQ(g_calls, std::vector<std::string>{"once"});
}

TEST_F(MessageMgrTest, AHandleOutlivingAResetOfTheBusLeavesTheNewListsAlone) {
    Subscription old = MessageMgr::Listen(MessageKeys::SelectCars, [](int) { g_calls.push_back("old"); });
    SubscriptionSet oldSet;
    oldSet.Listen(MessageKeys::SelectCars, [](int) { g_calls.push_back("oldSet"); });
    MessageMgr::ResetForTests();
    EXPECT_FALSE(old.Active());
    Subscription fresh = MessageMgr::Listen(MessageKeys::SelectCars, [](int) { g_calls.push_back("fresh"); });
    // The handle is from before the reset, while the same key now has a new list with "fresh" in
    // it. Resetting the stale handle, and clearing the stale set, must not take that new record by
    // mistake.
    old.Reset();
    oldSet.Clear();
    MessageMgr::Send(MessageKeys::SelectCars, 3);
    EXPECT_EQ(g_calls, std::vector<std::string>{"fresh"});
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::SelectCars), 1);

    // A reset in the middle of a send: the rest of that send and the handles stay sound.
    g_calls.clear();
    Subscription resetter = MessageMgr::Listen(MessageKeys::SelectCars, [&fresh](int) {
        // The lists are dropped while one of them is being walked, and then a handle into them is
        // reset. Afterwards the key has no list at all, and the running handler's own handle
        // reports inactive.
        MessageMgr::ResetForTests();
        fresh.Reset();
    });
    MessageMgr::Send(MessageKeys::SelectCars, 4);
    EXPECT_EQ(g_calls, std::vector<std::string>{"fresh"});  // fresh ran before the reset
    EXPECT_FALSE(resetter.Active());
    EXPECT_FALSE(MessageMgr::HasList(MessageKeys::SelectCars));
}

TEST_F(MessageMgrTest, MovedHandlesAndSetsKeepOneOwnerOfEachRecord) {
    Subscription a = MessageMgr::Listen(MessageKeys::RefreshEarnings, [] { g_calls.push_back("a"); });
    Subscription b = std::move(a);
    EXPECT_FALSE(a.Active());  // NOLINT(bugprone-use-after-move): the moved-from handle is empty
    a.Reset();                 // and does nothing
    EXPECT_TRUE(b.Active());
    MessageMgr::Send(MessageKeys::RefreshEarnings);
    EXPECT_EQ(g_calls, std::vector<std::string>{"a"});

    // Assigning over a handle removes the record it held.
    g_calls.clear();
    // The right side is evaluated first, so for a moment both records exist; the assignment then
    // drops the old one. Only "c" answers the next send.
    b = MessageMgr::Listen(MessageKeys::RefreshEarnings, [] { g_calls.push_back("c"); });
    MessageMgr::Send(MessageKeys::RefreshEarnings);
    EXPECT_EQ(g_calls, std::vector<std::string>{"c"});
    std::vector<Subscription> many;
    for (int i = 0; i < 20; ++i)  // growth moves the handles
        many.push_back(MessageMgr::Listen(MessageKeys::RefreshEarnings, [] {}));
    // The 20 handles in the vector plus the one in "b". A count below that would mean that moving
    // a handle while the vector grows had removed its record.
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshEarnings), 21);
    many.clear();
    EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshEarnings), 1);

    // A set moved into another owner keeps its records; clearing or destroying it takes them.
    g_calls.clear();
    SubscriptionSet set;
    set.Listen(MessageKeys::ChangeCars, [](int id) { g_calls.push_back("set" + std::to_string(id)); });
    set.Add(MessageMgr::Listen(MessageKeys::RefreshEarnings, [] { g_calls.push_back("set"); }));
    // Held on the heap so that the set can be destroyed at a chosen point, between the two
    // ChangeCars sends.
    auto moved = std::make_unique<SubscriptionSet>(std::move(set));
    EXPECT_EQ(moved->Size(), 2);
    MessageMgr::Send(MessageKeys::ChangeCars, 5);
    moved.reset();
    MessageMgr::Send(MessageKeys::ChangeCars, 6);
    MessageMgr::Send(MessageKeys::RefreshEarnings);
    // The send of 5 reaches the set; the send of 6 finds it destroyed. RefreshEarnings then
    // reaches only the record still held by "b", which logs "c".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"set5", "c"}));
}

}  // namespace
