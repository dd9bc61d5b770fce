/*
 * Checks the small helpers of the foundation layer against fixed tables, known values and round
 * trips: device grades, touch callbacks, encryption, vector and tree tools, registration by name
 * and the singleton. The tests do not build on one another, and each runs on the runtime that the
 * base fixture provides. Where a helper reports by callback, the test steps frames before it
 * compares the recorded calls. State that would outlast a test, such as the touch delegates and
 * the singleton, is reset by the test that used it.
 */
#include <string>
#include <thread>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"
#include "foundation/AESHelper.h"
#include "foundation/CommonTool.h"
#include "foundation/FoundationComponents.h"
#include "foundation/GameTool.h"
#include "foundation/PlayEffect.h"
#include "foundation/Singleton.h"

namespace {

class ToolsTest : public FoundationTest {};

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // The byte has to be unsigned: as a signed char, 0xC4 would be negative and c >> 4 would index
    // before the table. Here it gives 12 and 4, so "c4".
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Takes two digits at a time and so expects an even length. std::stoi throws when a pair does not
// start with a hex digit.
std::string Unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST_F(ToolsTest, PerformanceGradeTable) {
    struct Case {
        int cores, mhz, mb, shader, grade;
    };
    // The weakest fact decides the grade, and the rows sit at the limits. With the rest high, 5000
    // MB gives 2 where 5001 gives 3, and 3999 MB, 1499 MHz, shader level 19 or 3 cores each pull
    // the grade down to 1.
    const std::vector<Case> cases = {
        {8, 2200, 6000, 50, 3}, {8, 2200, 5000, 50, 2}, {3, 3000, 16000, 50, 1}, {8, 2200, 6000, 19, 1},
        {8, 1499, 6000, 50, 1}, {8, 2200, 3999, 50, 1}, {7, 2001, 5001, 20, 3},  {6, 2200, 6000, 50, 2},
        {8, 2000, 6000, 50, 2}, {4, 1500, 4000, 20, 2},
    };
    for (const auto& c : cases) {
        eng::DeviceFacts f;
        f.processorCount = c.cores;
        f.processorFrequencyMhz = c.mhz;
        f.memoryMb = c.mb;
        f.shaderLevel = c.shader;
        EXPECT_EQ(DeviceInfo::FromFacts(f).GetPerfGrade(), c.grade) << c.cores << " " << c.mhz << " " << c.mb;
    }
    eng::DeviceFacts f;
    f.processorCount = 8;
    f.processorFrequencyMhz = 2200;
    f.memoryMb = 6000;
    f.shaderLevel = 50;
    // The same facts as in the first row now go in through the runtime's device, to show that
    // Instance() grades that device.
    rt->SetDevice(f);
    EXPECT_EQ(DeviceInfo::Instance().GetPerfGrade(), 3);
}

TEST_F(ToolsTest, TouchToolHearsThePointerEdgesOfTheUiInput) {
    TouchTool* touch = TouchTool::GetInstance();
    ASSERT_NE(touch, nullptr);
    std::vector<std::string> calls;
    touch->SetDelegete([&] { calls.push_back("click"); }, [&] { calls.push_back("press"); },
                       [&] { calls.push_back("release"); });
    Run(1);
    auto& ui = rt->Module<eng::UiSystem>();
    // The press goes in through the UI input instead of TouchTool's own PointerDown, so this
    // covers the link between the two.
    ui.PointerDown(0, {100, 100});
    EXPECT_TRUE(TouchTool::IsTouching());
    Run(1);
    ui.PointerUp(0, {100, 100});
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));
    // The callbacks hold references to the local list, so they have to be taken off before the
    // test returns.
    touch->SetDelegete(nullptr, nullptr, nullptr);
}

TEST_F(ToolsTest, TouchToolReportsPressReleaseClickInOrder) {
    TouchTool* touch = TouchTool::GetInstance();
    ASSERT_NE(touch, nullptr);
    std::vector<std::string> calls;
    touch->SetDelegete([&] { calls.push_back("click"); }, [&] { calls.push_back("press"); },
                       [&] { calls.push_back("release"); });
    Run(1);
    TouchTool::PointerDown();
    EXPECT_TRUE(TouchTool::IsTouching());
    Run(1);
    TouchTool::PointerUp();
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));

    calls.clear();  // a hold of several seconds still ends with a click
    TouchTool::PointerDown();
    // The frame after the press lasts 0.25 s, under the 0.3 s limit. The twenty frames that follow
    // add 5 s of holding but do not affect the click.
    Run(1);
    Run(20);
    TouchTool::PointerUp();
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));

    calls.clear();  // only a press frame of 0.3 s or more prevents the click
    TouchTool::PointerDown();
    Run(1, 0.3f);
    TouchTool::PointerUp();
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release"}));

    calls.clear();  // a tap inside one frame
    TouchTool::PointerDown();
    TouchTool::PointerUp();
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));

    touch->SetDelegete(nullptr, nullptr, nullptr);
    TouchTool::PointerDown();
    TouchTool::PointerUp();
    Run(1);
    // With the delegates cleared a tap is handled without calling anything, so the list keeps the
    // three entries of the tap before it.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ToolsTest, AesMatchesTheStandardVectorAndRoundTrips) {
    // FIPS-197 appendix C.1: the first block of the cipher text; the second is the padding block.
    const std::string key = Unhex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = Unhex("00112233445566778899aabbccddeeff");
    const std::string cipher = AESHelper::AesEncrypt(plain, key);
    const std::string raw = AESHelper::Base64Decode(cipher);
    // The 16 bytes of plain text fill a block exactly, and padding then adds a whole further
    // block, hence 32.
    ASSERT_EQ(raw.size(), 32u);
    EXPECT_EQ(Hex(raw.substr(0, 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(AESHelper::AesDecrypt(cipher, key), plain);

    // In UTF-8 this is 24 bytes, so it ends inside a block and covers the partly filled case that
    // the vector above does not.
    const std::string text = "player=Ana&gem=12 中文";
    // Keys of 16, 24 and 32 bytes select AES-128, AES-192 and AES-256.
    for (const std::string k :
         {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"})
        EXPECT_EQ(AESHelper::AesDecrypt(AESHelper::AesEncrypt(text, k), k), text);
    // Empty text stays empty in both directions and does not turn into a lone padding block.
    EXPECT_EQ(AESHelper::AesEncrypt("", "0123456789abcdef"), "");
    EXPECT_EQ(AESHelper::AesDecrypt("", "0123456789abcdef"), "");
}

TEST_F(ToolsTest, AesRefusesBadKeysAndDamagedCipherText) {
    EXPECT_THROW(AESHelper::AesEncrypt("x", "short"), AesError);
    const std::string c = AESHelper::AesEncrypt("hello", "0123456789abcdef");
    EXPECT_THROW(AESHelper::AesDecrypt(c, "fedcba9876543210"), AesError);
    EXPECT_THROW(AESHelper::AesDecrypt("not base64!", "0123456789abcdef"), AesError);
    // This is valid Base64, so decoding succeeds, but it yields the 5 bytes of "hello" where a
    // block has 16.
    EXPECT_THROW(AESHelper::AesDecrypt("aGVsbG8=", "0123456789abcdef"), AesError);  // not whole blocks
    EXPECT_EQ(AESHelper::Base64Encode("hello"), "aGVsbG8=");
    EXPECT_EQ(AESHelper::Base64Decode("aGVsbG8="), "hello");
}

TEST_F(ToolsTest, VectorHelpers) {
    // Angles above 180 come back as their negative equivalent, 270 as -90, and a full turn becomes
    // 0, while 90 is left alone.
    EXPECT_EQ(GameTool::NormalizeAngles({270, 90, 360}), glm::vec3(-90, 90, 0));
    // A zero vector has no direction and yields zero angles, not NaN.
    EXPECT_EQ(GameTool::DirToEuler(glm::vec3(0)), glm::vec3(0));
    // A yaw of 0 looks along +z and grows towards +x, so 180 gives -z and 270 gives -x.
    glm::vec3 back = GameTool::EulerToDir({0, 180, 0});
    EXPECT_NEAR(back.z, -1, 1e-5);
    glm::vec3 left = GameTool::EulerToDir({0, 270, 0});
    EXPECT_NEAR(left.x, -1, 1e-5);
    glm::vec3 e = GameTool::DirToEuler({0, 0, -2});
    EXPECT_NEAR(e.y, 180, 1e-3);
    // The angle is in degrees, and the axis need not have unit length: {0, 2, 0} turns +z to +x
    // just as {0, 1, 0} would.
    glm::vec3 turned = GameTool::RotateDir({0, 0, 1}, 90, {0, 2, 0});
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.z, 0, 1e-5);
}

TEST_F(ToolsTest, TreeHelpersAndReparenting) {
    eng::GameObject* root = eng::GameObject::Create("Root");
    eng::GameObject* child = eng::GameObject::Create("Child", root);
    eng::GameObject::Create("Leaf", child);
    GameTool::SetLayerRecursive(root, 7);
    EXPECT_EQ(root->Find("Child/Leaf")->Layer(), 7);
    EXPECT_NE(GameTool::GetOrAddComponent<TimerMgr>(child), nullptr);
    EXPECT_EQ(GameTool::GetOrAddComponent<TimerMgr>(child), child->GetComponent<TimerMgr>());

    eng::GameObject* item = eng::GameObject::Create("Item");
    item->GetTransform().SetLocalPosition({1, 2, 3});
    item->GetTransform().SetLocalScale({2, 2, 2});
    item->GetTransform().SetLocalEulerAngles({0, 90, 0});
    eng::GameObject* slot = eng::GameObject::Create("Slot");
    slot->GetTransform().SetPosition({10, 0, 0});
    // The two false flags keep the local position and scale, while the rotation is reset in any
    // case. The values kept are local ones, so under a slot at x = 10 the item ends up elsewhere
    // in the world.
    CommonTool::SetParent(item, slot, false, false);
    EXPECT_EQ(item->Parent(), slot);
    EXPECT_EQ(item->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(item->GetTransform().LocalScale(), glm::vec3(2));
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity.
    EXPECT_EQ(item->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    // By default position and scale are reset too, and a null parent detaches the item.
    CommonTool::SetParent(item, nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_EQ(item->GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(item->GetTransform().LocalScale(), glm::vec3(1));
    CommonTool::SetParent(nullptr, slot);  // nothing happens
}

TEST_F(ToolsTest, ComponentsAreRegisteredForTemplates) {
    // Templates name their components by type string, so the types have to be registered before
    // one is instantiated.
    RegisterFoundationComponents();
    for (const char* name : {"TimerMgr", "PoolHelper", "PlayEffect", "TouchTool"})
        EXPECT_TRUE(eng::ComponentRegistry::Instance().Has(name)) << name;
    eng::GameObject* go = eng::Resources::Instantiate(
        eng::Template{
            "t", eng::Json::parse(R"({"name":"fx","components":[{"type":"PlayEffect","m_fTotalTime":2}]})")},
        nullptr);
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->GetComponent<PlayEffect>(), nullptr);
    EXPECT_EQ(go->GetComponent<PlayEffect>()->m_fTotalTime, 2.0f);
}

TEST_F(ToolsTest, NotchDevices) {
    EXPECT_TRUE(CommonTool::IsNotchDevice("iPhone10,3"));
    EXPECT_TRUE(CommonTool::IsNotchDevice("iPhone11,8"));
    EXPECT_FALSE(CommonTool::IsNotchDevice("iPhone12,1"));
    EXPECT_FALSE(CommonTool::IsNotchDevice());  // a desktop
}

// Counts its constructions. The counter is atomic because the constructor may run on any of the
// test's threads.
struct Counted {
    Counted() { ++constructed; }
    static inline std::atomic<int> constructed{0};
};

TEST_F(ToolsTest, SingletonIsCreatedOnceAcrossThreads) {
    // An instance left from earlier use would keep the constructor from running and the count at
    // zero.
    Singleton<Counted>::Reset();
    Counted::constructed = 0;
    std::vector<std::thread> threads;
    // The list has its full size before the threads start and each writes only its own slot, so
    // the writes need no lock. They are read after the joins.
    std::vector<Counted*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[size_t(i)] = &Singleton<Counted>::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counted::constructed, 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
    Singleton<Counted>::SetInstance(std::make_unique<Counted>());
    EXPECT_NE(&Singleton<Counted>::Instance(), seen[0]);
    Singleton<Counted>::Reset();
}

}  // namespace
