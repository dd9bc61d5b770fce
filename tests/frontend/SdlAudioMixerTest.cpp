// The SDL_mixer back end with the packaged clips: on the dummy audio driver every clip of the
// "sound" table loads and plays (the engine loop looped, at another pitch too); without a usable
// audio device the mixer says so once and then plays nothing, quietly.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "frontend/SdlAudioMixer.h"

namespace eng::frontend {
namespace {

namespace fs = std::filesystem;

// The Name column of the packaged "sound" table.
std::vector<std::string> SoundNames() {
    std::ifstream in(fs::path(DRIFT_SOURCE_DIR) / "assets/Data/sound.txt");
    std::vector<std::string> names;
    std::string line;
    std::getline(in, line);  // header: Type, Name, Debug
    while (std::getline(in, line)) {
        const size_t a = line.find('\t');
        if (a == std::string::npos) continue;
        const size_t b = line.find('\t', a + 1);
        names.push_back(line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
    }
    return names;
}

class SdlAudioMixerTest : public ::testing::Test {
protected:
    void SetDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioMixerTest, EveryPackagedClipPlaysOnTheDummyDriver) {
    SetDriver("dummy");
    LogCapture log;
    SdlAudioMixer mixer;
    if (!mixer.Ok()) GTEST_SKIP() << "no dummy audio driver";
    const std::vector<std::string> names = SoundNames();
    ASSERT_EQ(names.size(), 10u);
    int last = 0;
    for (const std::string& name : names) {
        const std::string file = (fs::path(DRIFT_SOURCE_DIR) / "assets/Sound" / (name + ".wav")).string();
        const int id = mixer.PlayClip(file, name == "Car01", 1.0f, 1.0f);
        EXPECT_GT(id, last) << name;
        last = id;
    }
    // The audio thread plays in real time, so a short clip may be over already on a busy
    // machine; the looped engine sound still plays.
    EXPECT_GE(Mix_Playing(-1), 1);
    const std::string engine = (fs::path(DRIFT_SOURCE_DIR) / "assets/Sound/Car01.wav").string();
    EXPECT_GT(mixer.PlayClip(engine, true, 0.5f, 1.3f), last);  // a resampled copy
    EXPECT_EQ(log.Count("cannot"), 0u);
    Mix_HaltChannel(-1);
}

TEST_F(SdlAudioMixerTest, WithoutAnAudioDeviceItLogsOnceAndPlaysNothing) {
    SetDriver("no-such-driver");
    LogCapture log;
    SdlAudioMixer mixer;
    EXPECT_FALSE(mixer.Ok());
    const std::string click = (fs::path(DRIFT_SOURCE_DIR) / "assets/Sound/umenucl01.wav").string();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mixer.PlayClip(click, false, 1.0f, 1.0f), 0);
    mixer.Stop(1);
    mixer.SetVolume(1, 0.5f);
    EXPECT_EQ(log.Count("sound is off"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace eng::frontend
