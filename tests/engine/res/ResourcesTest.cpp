/*
 * Drives resource loading through an in-memory store: tests put files under paths with an
 * extension, ask for them without it, and check the loaded object, the lookup counts and the log.
 * Templates go further, from JSON to a tree of objects whose component references must point
 * inside that same tree. The fixture registers the test component and installs the store before a
 * test, and sets the store to null afterwards. The last two tests need no fixture; they check the
 * path rules and the PNG and WAV header readers directly.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "tests/common/WavBytes.h"

using namespace eng;

namespace {

// Refers both to an object and to a component of its own type, so a test can follow either kind of
// reference through loading and copying.
struct Pointer : Component {
    Ref<GameObject> target;
    Ref<Pointer> peer;
    int value = 0;
    // Shared by all instances and not reset by the fixture; a test that reads it sets it to 0
    // first.
    static inline int createdSeenTarget = 0;
    void OnCreated() override {
        if (target) ++createdSeenTarget;  // references are resolved before created runs
    }
    void Serialize(Archive& ar) override {
        Component::Serialize(ar);
        // The names given here are the keys that the templates below use in their JSON.
        ar("target", target)("peer", peer)("value", value);
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Add<Pointer>("Pointer");
        // A plain pointer to what UseMemoryStore returns: a test that calls it again must take the
        // new address too, as the border test does.
        store = &Resources::UseMemoryStore();
    }
    void TearDown() override { Resources::SetStore(nullptr); }
    Runtime rt;
    MemoryStore* store = nullptr;
};

TEST_F(ResourcesTest, MissingPathReturnsNothingAndCountsLookups) {
    EXPECT_EQ(Resources::LoadTemplate("UIPrefab/Nope"), nullptr);
    // The repeat matters: the count below must be 2, so a miss counts on each lookup and not just
    // the first.
    EXPECT_EQ(Resources::LoadTemplate("UIPrefab/Nope"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("UIAtlas/none"), nullptr);
    EXPECT_FALSE(Resources::LoadText("Data/none").has_value());
    EXPECT_EQ(Resources::LookupCount("UIPrefab/Nope"), 2);
    EXPECT_EQ(Resources::LookupCount("Data/none"), 1);
    EXPECT_EQ(Resources::Instantiate("UIPrefab/Nope", nullptr), nullptr);
}

TEST_F(ResourcesTest, TextAndManifestSprite) {
    store->Put("Data/t.txt", "a\tb\n1\t2\n");
    // The manifest alone is enough for a sprite: the entry's key is the sprite's path, no picture
    // is put in the store, and so `file` stays empty.
    store->Put("UIAtlas/sprites.json",
               R"({"UIAtlas/Common/money": {"w": 40, "h": 30, "color": [1, 0.8, 0], "label": "$"}})");
    EXPECT_EQ(*Resources::LoadText("Data/t"), "a\tb\n1\t2\n");
    auto s = Resources::LoadSprite("UIAtlas/Common/money");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->label, "$");
    EXPECT_TRUE(s->file.empty());
}

// A PNG header of `w` x `h` (enough for the loader, which reads only the size).
std::string PngHeader(int w, int h) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end: 8 bytes of signature, 4 of chunk length and the 4 letters IHDR make 16.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Each size takes four bytes, highest first, as PNG stores it: 60 becomes 0, 0, 0, 60.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) png += char((v >> shift) & 0xff);
    return png;
}

TEST_F(ResourcesTest, APictureTakesItsNineSliceBorderFromTheMetadataBesideIt) {
    struct Case {
        const char* meta;  // null: no metadata file
        glm::vec4 border;
        bool logged;
    };
    // Borders are held against the 60 by 40 picture made below: 30 + 30 = 60 just fits across, 31
    // + 30 = 61 does not. A refused border becomes all zero and is logged, but the sprite still
    // loads.
    const Case cases[] = {
        {nullptr, glm::vec4(0), false},
        {R"({"border": [10, 12, 14, 16]})", {10, 12, 14, 16}, false},
        {R"({"border": [30, 0, 30, 0]})", {30, 0, 30, 0}, false},  // exactly as wide as the picture
        {R"({"border": [31, 0, 30, 0]})", glm::vec4(0), true},     // wider than the picture
        {R"({"border": [1, 2, 3]})", glm::vec4(0), true},
        {R"({"border": [1, -2, 3, 4]})", glm::vec4(0), true},
        {"{broken", glm::vec4(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meta ? c.meta : "(none)");
        store = &Resources::UseMemoryStore();
        store->Put("UIAtlas/Garage/btn.png", PngHeader(60, 40));
        if (c.meta) store->Put("UIAtlas/Garage/btn.meta.json", c.meta);
        // Made inside the loop, so each case counts just the messages of its own load.
        LogCapture log;
        auto s = Resources::LoadSprite("UIAtlas/Garage/btn");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 60);
        EXPECT_EQ(s->border, c.border);
        EXPECT_EQ(s->HasBorder(), c.border != glm::vec4(0));
        EXPECT_EQ(log.Count("UIAtlas/Garage/btn") > 0, c.logged);
    }
}

TEST_F(ResourcesTest, TemplateInstantiatesWithReferencesRemappedToTheCopy) {
    // Reference paths count from the root of the template, not from the object that holds them:
    // "Panel/Button" is the button, and the empty path on the button is Page, whose Pointer
    // becomes `peer`.
    store->Put("UIPrefab/Page.json", R"({
      "name": "Page", "components": [{"type": "Pointer", "target": "Panel/Button", "value": 7}],
      "children": [{"name": "Panel", "children": [
          {"name": "Button", "tag": "GunsItem", "layer": 5, "position": [1, 2, 3],
           "components": [{"type": "Pointer", "peer": ""}]}]}]})");
    Pointer::createdSeenTarget = 0;
    GameObject* a = Resources::Instantiate("UIPrefab/Page", nullptr);
    ASSERT_NE(a, nullptr);
    // Of the two Pointers only Page's has a target, hence 1; it would be 0 if created ran before
    // the references were set.
    EXPECT_EQ(Pointer::createdSeenTarget, 1);
    auto* pa = a->GetComponent<Pointer>();
    GameObject* button = a->Find("Panel/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(pa->target.Get(), button);
    EXPECT_EQ(pa->value, 7);
    EXPECT_EQ(button->Tag(), "GunsItem");
    EXPECT_EQ(button->Layer(), 5);
    EXPECT_EQ(button->GetComponent<Pointer>()->peer.Get(), pa);

    // A deep copy points at its own parts; a reference outside the tree stays as it was.
    GameObject* outside = GameObject::Create("Outside");
    button->GetComponent<Pointer>()->target = Ref<GameObject>(outside);
    GameObject* b = Instantiate(*a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* pb = b->GetComponent<Pointer>();
    EXPECT_EQ(pb->target.Get(), b->Find("Panel/Button"));
    EXPECT_NE(pb->target.Get(), button);
    EXPECT_EQ(b->Find("Panel/Button")->GetComponent<Pointer>()->peer.Get(), pb);
    EXPECT_EQ(b->Find("Panel/Button")->GetComponent<Pointer>()->target.Get(), outside);
    EXPECT_FLOAT_EQ(b->Find("Panel/Button")->GetTransform().LocalPosition().z, 3.0f);
    // The loaded page gave 1 and the copy adds 2, one for each of its Pointers.
    EXPECT_EQ(Pointer::createdSeenTarget, 3);  // the copied button points outside
}

TEST_F(ResourcesTest, UnknownComponentTypeIsLoggedAndSkipped) {
    // An unknown type does not cost the whole object: it is still made, and the log names the
    // type.
    store->Put("UIPrefab/Odd.json", R"({"name": "Odd", "components": [{"type": "NoSuchThing"}]})");
    LogCapture cap;
    GameObject* o = Resources::Instantiate("UIPrefab/Odd", nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(cap.Contains("NoSuchThing"));
}

TEST(FileStoreTest, RefusesUnsafePaths) {
    for (const char* p : {"../etc/passwd", "/etc/passwd", "Data\\car", "Data/../../x", ""})
        EXPECT_FALSE(IsSafeResourcePath(p)) << p;
    // The length keeps the zero byte in the string: 8 characters of Data/car, the zero and the x
    // make 10.
    std::string withNul("Data/car\0x", 10);
    EXPECT_FALSE(IsSafeResourcePath(withNul));
    EXPECT_TRUE(IsSafeResourcePath("UIPrefab/btnSpeed (1)"));
    FileStore fs(std::string(DRIFT_SOURCE_DIR) + "/assets");
    EXPECT_FALSE(fs.Read("../CMakeLists", ".txt").has_value());
}

TEST(AssetFormatTest, PngAndWavHeaders) {
    // 16 bytes up to IHDR, then four each for width and height: 0, 0, 1, 0 is 256 and 0, 0, 0, 32
    // is 32.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\x20", 24);
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(png, w, h));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 32);
    const std::string wav = testdata::SilentWav(1.0f);  // 8 kHz mono 16-bit
    float len = 0;
    int freq = 0, ch = 0;
    ASSERT_TRUE(WavInfo(wav, len, freq, ch));
    EXPECT_FLOAT_EQ(len, 1.0f);
    EXPECT_EQ(freq, 8000);
}

}  // namespace
