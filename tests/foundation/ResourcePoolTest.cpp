/*
 * Puts a few prefabs and a texture into the in-memory store, then checks how resources are loaded,
 * kept, pooled and played as effects. Loading is judged by the lookup counter of eng::Resources,
 * which tells a remembered result from a new search. The preload tests start a routine on a
 * component and step frames until it is through. The pool and effect tests follow instances
 * through spawn, recycle and timed end, using eng::Ref to see when an object is really gone.
 */
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/log/Log.h"
#include "foundation/PlayEffect.h"

namespace {

std::string PngHeader(int w, int h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The lengths are given explicitly because these literals hold zero bytes; built from the bare
    // literal, the string would end at the first one.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Each size is written as four bytes, the highest first: a width of 4 becomes 0, 0, 0, 4.
    for (int v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    b += std::string(5, '\0');
    return b;
}

class ResourcePoolTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        store->Put("Prefab/Effect/spark.json", R"({"name":"spark","children":[{"name":"glow"}]})");
        store->Put("Prefab/Road/lu01.json", R"({"name":"lu01"})");
        store->Put("Texture/Road/road_01.png", PngHeader(4, 2));
    }
};

TEST_F(ResourcePoolTest, EveryHitIsAFreshInstanceOfATemplateLoadedOnce) {
    eng::GameObject* a = ResourceMgr::LoadEffect("spark");
    eng::GameObject* b = ResourceMgr::LoadEffect("spark");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->Find("glow"), nullptr);
    // Two loads but a single lookup: the template is kept and each call gives a new copy of it,
    // children included.
    EXPECT_EQ(eng::Resources::LookupCount("Prefab/Effect/spark"), 1);
}

TEST_F(ResourcePoolTest, AMissingNameIsLoggedEachTimeButLookedUpOnce) {
    eng::LogCapture log;
    EXPECT_EQ(ResourceMgr::LoadEffect("nope"), nullptr);
    EXPECT_EQ(ResourceMgr::LoadEffect("nope"), nullptr);
    EXPECT_EQ(log.Count("特效不存在:nope"), 2u);
    // The miss itself is remembered, so the second call logs again without searching again.
    EXPECT_EQ(eng::Resources::LookupCount("Prefab/Effect/nope"), 1);
    EXPECT_EQ(ResourceMgr::LoadCar("nope"), nullptr);
    EXPECT_EQ(ResourceMgr::LoadNewCar("nope"), nullptr);  // a separate list of the same folder
    EXPECT_EQ(log.Count("车不存在:nope"), 2u);
    // One lookup for each of the two lists, which do not share their misses.
    EXPECT_EQ(eng::Resources::LookupCount("Prefab/Car/nope"), 2);
}

TEST_F(ResourcePoolTest, AMissingRoadTextureIsLookedUpAgain) {
    eng::LogCapture log;
    EXPECT_EQ(ResourceMgr::LoadRoadTexture("road_99"), nullptr);
    EXPECT_EQ(ResourceMgr::LoadRoadTexture("road_99"), nullptr);
    // Unlike the prefabs above, a missing texture is not remembered, so each call searches again.
    EXPECT_EQ(eng::Resources::LookupCount("Texture/Road/road_99"), 2);
    EXPECT_EQ(log.Count("贴图不存在:road_99"), 2u);
    auto t1 = ResourceMgr::LoadRoadTexture("road_01");
    auto t2 = ResourceMgr::LoadRoadTexture("road_01");
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1, t2);  // the shared texture itself
    EXPECT_EQ(t1->width, 4);
    EXPECT_EQ(eng::Resources::LookupCount("Texture/Road/road_01"), 1);
}

TEST_F(ResourcePoolTest, RoadPiecesGetTheirPieceType) {
    std::vector<std::string> prepared;
    ResourceMgr::SetRoadPieceSetup(
        [&](eng::GameObject* go, const std::string& name) { prepared.push_back(go->Name() + "=" + name); });
    ASSERT_NE(ResourceMgr::LoadRoad("lu01", true), nullptr);
    EXPECT_EQ(ResourceMgr::LoadSceneObj("missing"), nullptr);
    // The setup callback ran for the road piece that was found and not for the missing scene
    // object.
    EXPECT_EQ(prepared, std::vector<std::string>{"lu01=lu01"});
}

TEST_F(ResourcePoolTest, EffectPreloadReportsOncePerNewRowAndSkipsRepeats) {
    TableReader::LoadFromText("id\tName\tDebug\n1\tspark\ta\n2\tghost\tb\n3\tspark\tc\n", "Effect");
    eng::GameObject* host = eng::GameObject::Create("Loading");
    auto* loader = host->AddComponent<PlayEffect>();  // any component can host the routine
    int reports = 0;
    eng::LogCapture log;
    loader->StartRoutine(ResourceMgr::PreloadEffects([&reports] { ++reports; }));
    for (int i = 0; i < 20; ++i) rt->Step(0.05f);
    EXPECT_EQ(reports, 2);  // the repeated "spark" gives no report
    // Kept means that the name has been dealt with, not that an effect exists: "ghost" has no
    // prefab and still counts, and still gives a report.
    EXPECT_TRUE(ResourceMgr::IsEffectKept("ghost"));
    EXPECT_EQ(log.Count("特效不存在:ghost"), 1u);
    EXPECT_EQ(eng::Resources::LookupCount("Prefab/Effect/spark"), 1);
}

TEST_F(ResourcePoolTest, RoadTexturePreloadKeepsOnlyTexturesFound) {
    TableReader::LoadFromText(
        "id\ttexture\tR\tG\tB\tgroundR\tgroundG\tgroundB\n"
        "1\troad_01\t1\t2\t3\t4\t5\t6\n2\troad_02\t1\t2\t3\t4\t5\t6\n",
        "scenecolor");
    eng::GameObject* host = eng::GameObject::Create("Loading");
    auto* loader = host->AddComponent<PlayEffect>();
    int reports = 0;
    loader->StartRoutine(ResourceMgr::PreloadRoadTextures([&reports] { ++reports; }));
    for (int i = 0; i < 20; ++i) rt->Step(0.05f);
    EXPECT_EQ(reports, 2);
    ResourceMgr::LoadRoadTexture("road_01");
    ResourceMgr::LoadRoadTexture("road_02");
    EXPECT_EQ(eng::Resources::LookupCount("Texture/Road/road_01"), 1);  // kept by the preload
    // One lookup by the preload and one by the load just above, as the miss was not kept.
    EXPECT_EQ(eng::Resources::LookupCount("Texture/Road/road_02"), 2);  // missing: looked up again
}

TEST_F(ResourcePoolTest, PoolSpawnsCopiesAndReusesRecycledInstancesFirstInFirstOut) {
    eng::GameObject* tmpl = eng::GameObject::Create("EarnText");
    // The template is switched off, yet the instance from Spawn is active: the pool turns it on.
    tmpl->SetActive(false);
    ObjectPool& pool = ObjectPool::Inst();
    eng::GameObject* a = pool.Spawn(tmpl, {1, 2, 3});
    eng::GameObject* b = pool.Spawn(tmpl, {4, 5, 6});
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(pool.Count(tmpl), 0);

    eng::GameObject* parent = eng::GameObject::Create("Slot");
    parent->GetTransform().SetPosition({10, 0, 0});
    // Recycling does not undo this parent, which matters for the reuse below.
    a->SetParent(parent, false);
    pool.Recycle(tmpl, a);
    pool.Recycle(tmpl, b);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.Count(tmpl), 2);

    eng::GameObject* again = pool.Spawn(tmpl, {0, 1, 0});
    EXPECT_EQ(again, a);  // the oldest idle one
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Parent(), parent);  // keeps its parent
    // On reuse the given position is applied as the local one. With the parent at x = 10, (0, 1,
    // 0) lands at (10, 1, 0) in the world.
    EXPECT_EQ(again->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(again->GetTransform().Position(), glm::vec3(10, 1, 0));
    EXPECT_EQ(pool.Count(tmpl), 1);
}

TEST_F(ResourcePoolTest, RecyclingForANeverSpawnedTemplateDestroys) {
    eng::GameObject* tmpl = eng::GameObject::Create("Never");
    // The reference turns false once the object is destroyed, where a raw pointer would dangle. A
    // frame is stepped before it is checked.
    eng::Ref<eng::GameObject> stray(eng::GameObject::Create("Stray"));
    ObjectPool::Inst().Recycle(tmpl, stray.Get());
    EXPECT_EQ(ObjectPool::Inst().Count(tmpl), 0);
    rt->Step(0.1f);
    EXPECT_FALSE(stray);
}

TEST_F(ResourcePoolTest, PoolHelperRecyclesAfterScaledTime) {
    eng::GameObject* tmpl = eng::GameObject::Create("Label");
    PoolHelper* helper = PoolHelper::Inst();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(PoolHelper::Inst(), helper);
    eng::GameObject* go = helper->Spawn(tmpl);
    helper->Recycle(tmpl, go, 1.0f);
    // Three frames of 0.25 s make 0.75 s, short of the 1 s delay; the two after that bring it to
    // 1.25 s.
    Run(3);
    EXPECT_TRUE(go->ActiveSelf());
    Run(2);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(helper->Count(tmpl), 1);
}

TEST_F(ResourcePoolTest, PoolHelperSitsOnTheGameSceneObject) {
    // Created before the first Inst call, so that both helpers settle on this object.
    eng::GameObject* gameInit = eng::GameObject::Create("GameInit");
    EXPECT_EQ(PoolHelper::Inst()->Owner(), gameInit);
    EXPECT_EQ(TouchTool::GetInstance()->Owner(), gameInit);
}

TEST_F(ResourcePoolTest, TimedEffectEndsOnceAndCallsBack) {
    eng::GameObject* follow = eng::GameObject::Create("Car");
    follow->GetTransform().SetPosition({5, 0, 0});
    int done = 0;
    PlayEffect* fx = PlayEffect::PlayGameEffect("spark", {0, 1, 0}, follow, 0.5f, [&done] { ++done; });
    ASSERT_NE(fx, nullptr);
    eng::Ref<eng::GameObject> obj(fx->Owner());
    EXPECT_EQ(obj->Parent(), follow);
    EXPECT_EQ(obj->GetTransform().Position(), glm::vec3(5, 1, 0));
    // The count has reached the total but the effect is still there; the end comes with the next
    // frame.
    Run(2);  // 0.5 s counted
    EXPECT_EQ(done, 0);
    Run(1);  // the first frame not below the total
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(obj);
    Run(4);
    EXPECT_EQ(done, 1);
}

TEST_F(ResourcePoolTest, TimedEffectWithTotalTimeZeroNeverEnds) {
    int done = 0;
    PlayEffect* fx = PlayEffect::PlayGameEffect("spark", {}, nullptr, 0.0f, [&done] { ++done; });
    ASSERT_NE(fx, nullptr);
    eng::Ref<eng::GameObject> obj(fx->Owner());
    // 25 s pass without an end, so zero means no time limit here, not an immediate end.
    Run(100);
    EXPECT_TRUE(obj);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(PlayEffect::PlayGameEffect("missing", {}, nullptr, 1.0f), nullptr);
}

}  // namespace
