/*
 * Gives SoundMgr hand-made clips and a root object, then checks which audio source each Play and
 * Stop picks. Effects use a pool of ten sources that grows when all are busy, and Play takes the
 * first idle one, so source indexes in the tests follow the order of the calls. The preload tests
 * instead fill the sound table and let the routine fetch the clips itself.
 */
#include <memory>
#include <string>

#include "FoundationFixture.h"
#include "engine/log/Log.h"

namespace {

std::shared_ptr<const eng::AudioClip> Clip(const std::string& path, float length) {
    auto c = std::make_shared<eng::AudioClip>();
    c->path = path;
    c->length = length;
    c->frequency = 22050;
    c->channels = 1;
    return c;
}

// A PCM WAV of `seconds` of silence, 8 kHz mono 8-bit.
std::string Wav(float seconds) {
    // One byte per sample in one channel, so n is both the sample count and the data size: 0.5 s
    // gives 4000, and the RIFF size field becomes 4036.
    const uint32_t rate = 8000, n = uint32_t(seconds * rate);
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string b = "RIFF" + u32(36 + n) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
                    u32(rate) + u16(1) + u16(8) + "data" + u32(n);
    // Unsigned 8-bit samples rest at the middle value 0x80; zeros would be the lowest level, not
    // silence.
    return b + std::string(n, char(0x80));
}

class SoundMgrTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        root = eng::GameObject::Create("GameInit");
        SoundMgr::Instance().Init(root);
        SoundMgr::SetClip(SoundType::Merge, Clip("Sound/Merge", 2.0f));
        SoundMgr::SetClip(SoundType::BuyCar, Clip("Sound/BuyCar", 2.0f));
        // Play obeys the sound setting in the player data, so each test gets new data and a
        // switched-off setting does not carry over.
        PlayerDataHolder::Refresh(std::make_shared<PlayerData>());
    }
    int Playing() const {
        int n = 0;
        for (int i = 0; i < SoundMgr::Instance().SourceCount(); ++i)
            n += SoundMgr::Instance().SourceAt(i)->IsPlaying();
        return n;
    }
    eng::GameObject* root = nullptr;
};

TEST_F(SoundMgrTest, InitBuildsTheMusicSourceAndTenEffectSources) {
    SoundMgr& s = SoundMgr::Instance();
    ASSERT_NE(root->Find("BGMusic"), nullptr);
    ASSERT_NE(root->Find("SoundMusic"), nullptr);
    EXPECT_TRUE(s.BGMusic()->Loop());
    EXPECT_EQ(s.SourceCount(), 10);
    EXPECT_EQ(int(root->Find("SoundMusic")->GetComponents<eng::AudioSource>().size()), 10);
}

TEST_F(SoundMgrTest, AllSourcesBusyAddsOneThatStays) {
    SoundMgr& s = SoundMgr::Instance();
    // The first ten calls fill the sources from Init; the eleventh finds none idle and adds one.
    for (int i = 0; i < 11; ++i) s.Play(SoundType::Merge);
    EXPECT_EQ(s.SourceCount(), 11);
    EXPECT_EQ(Playing(), 11);
    EXPECT_EQ(s.LastSource(), s.SourceAt(10));
    Run(12);  // 3 s: all done
    EXPECT_EQ(Playing(), 0);
    s.Play(SoundType::Merge);
    EXPECT_EQ(s.SourceCount(), 11);
    EXPECT_EQ(s.LastSource(), s.SourceAt(0));  // the first idle source again
}

TEST_F(SoundMgrTest, StopEndsOnlyTheFirstPlayingSourceOfThatClip) {
    SoundMgr& s = SoundMgr::Instance();
    s.Play(SoundType::BuyCar);
    s.Play(SoundType::Merge);
    s.Play(SoundType::Merge, true, 1.5f);
    EXPECT_FLOAT_EQ(s.SourceAt(2)->Pitch(), 1.5f);
    EXPECT_TRUE(s.SourceAt(2)->Loop());
    // Sources 1 and 2 both play Merge. Only the lower index stops; the looping one goes on.
    s.Stop(SoundType::Merge);
    EXPECT_TRUE(s.SourceAt(0)->IsPlaying());
    EXPECT_FALSE(s.SourceAt(1)->IsPlaying());
    EXPECT_TRUE(s.SourceAt(2)->IsPlaying());
}

TEST_F(SoundMgrTest, SoundSettingOffGatesPlayButLeavesPlayingSounds) {
    SoundMgr& s = SoundMgr::Instance();
    s.Play(SoundType::Merge, true);
    PlayerDataHolder::Get().SetPlaySound(false);
    s.Play(SoundType::BuyCar);
    s.Play(SoundType::BuyCar, true);
    // What still plays is the looping Merge started before the setting was turned off; neither
    // BuyCar call, looping or not, got a source.
    EXPECT_EQ(Playing(), 1);
    EXPECT_TRUE(s.SourceAt(0)->IsPlaying());
    s.Play(SoundType::Victory01);  // no clip either way
    PlayerDataHolder::Get().SetPlaySound(true);
    s.Play(SoundType::Victory01);
    EXPECT_EQ(Playing(), 1);
}

TEST_F(SoundMgrTest, PreloadReadsTheSoundRowsInOrderAndKeepsMissingClipsAsMissing) {
    store->Put("Sound/Merge.wav", Wav(0.5f));
    TableReader::LoadFromText("Type\tName\tDebug\n6\tMerge\tm\n8\tclick\tmissing\n", "sound");
    SoundMgr::ResetForTests();
    eng::LogCapture log;
    int reports = 0;
    // TimerMgr serves only as a component that can run the routine.
    root->AddComponent<TimerMgr>()->StartRoutine(SoundMgr::PreloadSounds([&reports] { ++reports; }));
    Run(4, 0.1f);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(log.Count("声音不存在:click"), 1u);
    EXPECT_EQ(log.Count("声音不存在:Merge"), 0u);
    ASSERT_NE(SoundMgr::ClipOf(SoundType::Merge), nullptr);
    // SetUp gave Merge a clip of 2 s, so a length of 0.5 s shows that this one was read from the
    // stored WAV.
    EXPECT_NEAR(SoundMgr::ClipOf(SoundType::Merge)->length, 0.5f, 1e-3);
    EXPECT_EQ(SoundMgr::ClipOf(SoundType::umenucl01), nullptr);
}

TEST_F(SoundMgrTest, AnEmptySoundTableEndsThePreloadWithoutAReport) {
    // Only the header line, so the routine has no row to go through and must end by itself.
    TableReader::LoadFromText("Type\tName\tDebug\n", "sound");
    int reports = 0;
    root->AddComponent<TimerMgr>()->StartRoutine(SoundMgr::PreloadSounds([&reports] { ++reports; }));
    Run(4, 0.1f);
    EXPECT_EQ(reports, 0);
}

}  // namespace
