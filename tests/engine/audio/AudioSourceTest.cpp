/*
 * Checks how an audio source starts, ends and stops its clip, and what the silent mixer writes
 * down about it. The fixture puts two sounds in a memory store, so no sound files are read, and
 * each test drives time itself through Runtime::Step. Whether a source still plays is therefore a
 * matter of clip length, pitch and the summed steps. The mixer tests at the end need no runtime
 * and call the mixer directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "tests/common/WavBytes.h"

using namespace eng;

namespace {

using testdata::SilentWav;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is swapped for the whole process, so TearDown has to put the file store back.
        // The cache is cleared after the swap, or a clip loaded earlier under the same path could
        // be served instead of these bytes.
        auto& store = Resources::UseMemoryStore();
        store.Put("Sound/click.wav", SilentWav(0.5f));
        store.Put("Sound/broken.wav", "not a wav");
        Resources::ClearCache();
        auto* go = GameObject::Create("speaker");
        src = go->AddComponent<AudioSource>();
    }
    void TearDown() override { Resources::UseFileStore(Resources::DefaultAssetRoot()); }
    Runtime rt;
    // Not owned: the component belongs to the "speaker" object.
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, IsPlayingEndsAtClipLengthOnTheRealClock) {
    ASSERT_TRUE(src->SetClip("Sound/click"));
    EXPECT_FALSE(src->IsPlaying());
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    rt.SetTimeScale(0.0f);  // sound follows real time, not the game's scaled clock
    // Four steps make 0.4 s, still inside the 0.5 s clip; the fifth below reaches its end.
    for (int i = 0; i < 4; ++i) rt.Step(0.1f);
    EXPECT_TRUE(src->IsPlaying());
    rt.Step(0.1f);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceTest, LoopPitchStopAndReplay) {
    auto mixer = std::make_shared<SilentMixer>();
    rt.Module<AudioSystem>().SetMixer(mixer);
    ASSERT_TRUE(src->SetClip("Sound/click"));
    src->SetLoop(true);
    src->Play();
    // 2 s is four times the clip's length, so only the loop flag can keep it playing.
    for (int i = 0; i < 20; ++i) rt.Step(0.1f);
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(mixer->StopCount(), 1);

    src->SetLoop(false);
    src->SetPitch(2.0f);  // plays twice as fast: 0.25 s
    src->Play();
    // 0.2 s is short of the 0.25 s end, and the next step passes it at 0.3 s.
    rt.Step(0.2f);
    EXPECT_TRUE(src->IsPlaying());
    rt.Step(0.1f);
    EXPECT_FALSE(src->IsPlaying());
    src->Play();  // replays from the start
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_EQ(mixer->PlayCount(), 3);
}

TEST_F(AudioSourceTest, MissingOrBrokenClipsDoNotPlay) {
    EXPECT_FALSE(src->SetClip("Sound/none"));
    EXPECT_FALSE(src->SetClip("Sound/broken"));
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceTest, TemplateFieldsAndDisableStops) {
    // The type name in the template must be registered before BuildTree can turn it into a
    // component.
    RegisterAudioComponents();
    Json tree = {{"name", "sfx"},
                 {"components",
                  {{{"type", "AudioSource"}, {"clip", "Sound/click"}, {"loop", true}, {"volume", 0.5}}}}};
    auto detached = BuildTree(tree);
    ASSERT_TRUE(detached);
    GameObject* go = GameObject::Attach(std::move(detached), nullptr);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ClipPath(), "Sound/click");
    ASSERT_TRUE(s->Clip());
    EXPECT_FLOAT_EQ(s->Clip()->length, 0.5f);
    EXPECT_TRUE(s->Loop());
    EXPECT_FLOAT_EQ(s->Volume(), 0.5f);
    s->Play();
    // Deactivating the object ends even a looping clip, with no call to Stop.
    go->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST(SilentMixerTest, RecordsEveryPlayInOrderWithItsStop) {
    SilentMixer mixer;
    const int a = mixer.PlayClip("/pkg/Sound/BuyCar.wav", false, 1.0f, 1.0f);
    const int b = mixer.PlayClip("/pkg/Sound/Car01.wav", true, 0.5f, 1.5f);
    mixer.PlayClip("/pkg/Sound/BuyCar.wav", false, 1.0f, 1.0f);
    mixer.Stop(b);
    mixer.Stop(0);  // no channel: not a stop
    mixer.SetVolume(a, 0.25f);
    ASSERT_EQ(mixer.Record().size(), 3u);
    EXPECT_EQ(mixer.PlayedNames(), (std::vector<std::string>{"BuyCar", "Car01", "BuyCar"}));
    const auto& engine = mixer.Record()[1];
    EXPECT_EQ(engine.file, "/pkg/Sound/Car01.wav");
    EXPECT_TRUE(engine.loop);
    EXPECT_FLOAT_EQ(engine.pitch, 1.5f);
    EXPECT_TRUE(engine.stopped);
    EXPECT_FALSE(mixer.Record()[0].stopped);
    EXPECT_FLOAT_EQ(mixer.Record()[0].volume, 0.25f);
    EXPECT_EQ(mixer.StopCount(), 1);
    mixer.ClearRecord();
    EXPECT_TRUE(mixer.Record().empty());
    EXPECT_GT(mixer.PlayClip("/pkg/Sound/Merge.wav", false, 1, 1), b);  // ids go on
}

// A long headless run keeps the last plays only: past the limit the oldest half goes, the newest
// stays last and the ids go on; names are the stems of the files.
TEST(SilentMixerTest, KeepsTheLastPlaysOnlyAndNamesThemByTheirStems) {
    SilentMixer mixer;
    int last = 0;
    // One play more than the limit: the full record loses its older half, then takes the new
    // entry, which leaves half the limit plus one. The last index equals the limit, which is even,
    // so the last play is "Sound/Drift" and the one before it is the .wav path.
    for (std::size_t i = 0; i <= SilentMixer::kRecordLimit; ++i)
        last = mixer.PlayClip(i % 2 ? "/pkg/Sound/a.b.wav" : "Sound/Drift", false, 1, 1);
    ASSERT_EQ(mixer.Record().size(), SilentMixer::kRecordLimit / 2 + 1);
    EXPECT_EQ(mixer.Record().back().channel, last);
    EXPECT_EQ(mixer.Record().back().name, "Drift");
    // Only the last extension is cut: "a.b.wav" gives "a.b".
    EXPECT_EQ(mixer.Record()[mixer.Record().size() - 2].name, "a.b");
    EXPECT_EQ(mixer.Record()[mixer.Record().size() - 2].file, "/pkg/Sound/a.b.wav");
    // The play count is not cut along with the record.
    EXPECT_EQ(mixer.PlayCount(), int(SilentMixer::kRecordLimit) + 1);
}

}  // namespace
