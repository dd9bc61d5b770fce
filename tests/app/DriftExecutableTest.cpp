// The drift executable started as a process, the way a player or CI starts it: a headless run
// boots the game on the packaged data and settings, logs the loading chain, opens the main page,
// logs in to the embedded server, saves at quit and exits 0; bad command lines stop it early; a
// broken required table stops it within a few frames, saying why, with exit code 3.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/CameraPicture.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TableEdit.h"

namespace {

struct ProcessRun {
    int exitCode = -1;
    std::string out;
};

// Runs the executable with `args` (no shell metacharacters in them) and collects its standard
// output and error.
ProcessRun RunDrift(const std::string& args) {
    ProcessRun r;
    const std::string command = std::string("'") + DRIFT_EXE + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using testdata::ReadFile;

class DriftExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drift-exe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
};

TEST_F(DriftExecutableTest, HeadlessRunLogsTheLoadingChainTheMainPageAndTheLogin) {
    unsetenv("DRIFT_SETTINGS");  // the packaged settings: embedded servers
    // The preloads' own pauses (0.01 s per table, 0.1 s per sound, effect and road texture) add
    // up to about 6.3 s of game time before the main page shows.
    const ProcessRun r = RunDrift("--headless --seconds 8 --data-dir " + m_dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;

    const char* inOrder[] = {"m_MaxCount=88",    "加载数据表。。。", "加载声音。。。",       "加载特效。。。",
                             "加载路贴图。。。", "加载完毕。。。",   "Show page, UIGameMain"};
    const auto lines = Lines(r.out);
    auto from = lines.begin();
    for (const char* want : inOrder) {
        from = std::find_if(from, lines.end(),
                            [&](const std::string& l) { return l.find(want) != std::string::npos; });
        ASSERT_NE(from, lines.end()) << "missing or out of order: " << want << "\n" << r.out;
    }
    EXPECT_NE(r.out.find("加载场景完毕。。。"), std::string::npos);
    EXPECT_NE(r.out.find("OnHttpLoginBack:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("OnHttpLoginFail"), std::string::npos);

    // The player's id (its only credential) is kept in the data folder and never logged.
    const std::string id = ReadFile(m_dir / "device_id");
    const std::string bare = id.substr(0, id.find('\n'));
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(r.out.find(bare), std::string::npos);

    // The same lines go to the log file of the data folder, and the quit saved the game.
    const std::string logFile = ReadFile(m_dir / "drift.log");
    EXPECT_NE(logFile.find("Show page, UIGameMain"), std::string::npos);
    EXPECT_NE(logFile.find("OnHttpLoginBack:"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "PlayerData.data"));
}

TEST_F(DriftExecutableTest, BadCommandLinesAreRefusedBeforeTheRunStarts) {
    const std::filesystem::path script = m_dir / "bad.txt";
    std::ofstream(script) << "0.5 tap 10 20\nnot a line\n";
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--seconds abc", "--seconds takes a number"},
        {"--bogus", "unknown option --bogus"},
        {"--screenshot x.png", "go together"},
        {"--headless --input " + script.string(), "bad.txt:2: "},
    };
    for (const Case& c : cases) {
        const ProcessRun r = RunDrift(c.args + " --data-dir " + m_dir.string());
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_FALSE(std::filesystem::exists(m_dir / "PlayerData.data")) << c.args;
    }
}

// A tester's "clear all data" in a debug run: the run ends by itself with exit code 0 once the
// embedded server has answered, the save of the first run is kept beside the fresh one, and the
// next run's player gets a new id from the server.
TEST_F(DriftExecutableTest, ClearAllDataInADebugRunEndsItWithTheOldSaveKeptAside) {
    unsetenv("DRIFT_SETTINGS");
    const std::string data = " --data-dir " + m_dir.string();
    const auto playerId = [&] {
        const std::string text = ReadFile(m_dir / "PlayerData.data");
        const std::size_t at = text.find("\"sPlayerID\"");
        return at == std::string::npos ? std::string() : text.substr(at, text.find(',', at) - at);
    };
    ProcessRun r = RunDrift("--headless --seconds 10" + data);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string firstId = playerId();
    ASSERT_NE(firstId.find("\"sPlayerID\":\""), std::string::npos) << firstId;
    ASSERT_EQ(firstId.find("---"), std::string::npos) << "the first run did not log in: " << firstId;

    const std::filesystem::path script = m_dir / "clear.txt";
    std::ofstream(script) << "0 wait \"*/UIDebug/btnSpeed (1)\" 30\n"
                             "0.5 tap */UIDebug/btnSpeed (1)\n"
                             "1.0 tap */UIDebugContent/Content (1)/btns/clearBtn\n"
                             "1.5 tap */UIDebugContent/Content (1)/CleanDataTips/CleanDataTips/yesBtn\n";
    // The taps come while the game still loads (the debug button is there from the start), before
    // the game scene that saves at quit runs: the reset saves the fresh state itself. Without
    // --seconds the run would last as long as the script's wait could: it ends earlier, by
    // itself, after the server's answer.
    r = RunDrift("--headless --set startup.isDebug=true --input " + script.string() + data);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("clear all data: the game server answered"), std::string::npos) << r.out;
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir))
        if (e.path().filename().string().rfind("PlayerData.data.cleared-", 0) == 0) {
            ++kept;
            EXPECT_NE(ReadFile(e.path()).find(firstId), std::string::npos);
        }
    EXPECT_EQ(kept, 1);
    EXPECT_NE(playerId().find("---"), std::string::npos) << "the save on quit is not the fresh state";

    r = RunDrift("--headless --seconds 10" + data);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string secondId = playerId();
    EXPECT_EQ(secondId.find("---"), std::string::npos) << secondId;
    EXPECT_NE(secondId, firstId);
}

TEST_F(DriftExecutableTest, ABrokenRequiredTableStopsTheStartUpWithItsReason) {
    unsetenv("DRIFT_SETTINGS");
    const std::filesystem::path packaged = std::filesystem::path(DRIFT_SOURCE_DIR) / "assets";
    struct Case {
        const char* table;
        bool remove;  // the file taken away, else its first car's speed made no number
        const char* reason;
    };
    const Case cases[] = {
        {"car", false, R"(table "car" row 0 column "speed": "fast" is not a float number)"},
        {"conf", true, R"(table "conf" is missing or empty (Data/conf))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const std::filesystem::path assets = m_dir / "assets";
        const std::filesystem::path data = m_dir / "data";
        std::filesystem::remove_all(assets);
        std::filesystem::remove_all(data);
        std::filesystem::copy(packaged, assets, std::filesystem::copy_options::recursive);
        const std::filesystem::path table = assets / "Data" / (std::string(c.table) + ".txt");
        if (c.remove) {
            std::filesystem::remove(table);
        } else {
            const std::string edited = testdata::WithCell(ReadFile(table), 0, "speed", "fast");
            std::ofstream(table, std::ios::trunc) << edited;
        }
        setenv("DRIFT_ASSETS", assets.c_str(), 1);
        // Far longer than the load time-out: the run must end on its own long before.
        const ProcessRun r = RunDrift("--headless --seconds 60 --data-dir " + data.string());
        unsetenv("DRIFT_ASSETS");
        EXPECT_EQ(r.exitCode, 3) << r.out;
        const std::string says =
            std::string("start-up stopped: the required table \"") + c.table + "\" did not load: " + c.reason;
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
        EXPECT_NE(ReadFile(data / "drift.log").find(says), std::string::npos);
        // It stopped within the first second of frames, not at the 30 s time-out.
        const std::size_t at = r.out.find("drift stopped after ");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) {
            EXPECT_LT(std::stoi(r.out.substr(at + 20)), 60) << r.out.substr(at);
        }
        EXPECT_EQ(r.out.find("m_CurTimeOut"), std::string::npos);
        EXPECT_EQ(r.out.find("Show page, UIGameMain"), std::string::npos);
    }
}

// The garage's car pictures are drawn from the car templates; a template changed without drawing
// them again fails here. To draw them again:
//   build/app/drift --render-car-pictures assets/UIAtlas
// and commit assets/UIAtlas/Cars and assets/UIAtlas/Shadow.
TEST_F(DriftExecutableTest, TheCommittedCarPicturesAreWhatTheCarTemplatesDrawNow) {
    namespace fs = std::filesystem;
    const ProcessRun run = RunDrift("--render-car-pictures '" + m_dir.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const fs::path committed = fs::path(DRIFT_SOURCE_DIR) / "assets/UIAtlas";
    for (const char* folder : {"Cars", "Shadow"}) {
        int drawnFiles = 0, committedFiles = 0;
        for (const auto& e : fs::directory_iterator(committed / folder))
            committedFiles += e.path().extension() == ".png";
        for (const auto& e : fs::directory_iterator(m_dir / folder)) {
            ++drawnFiles;
            eng::frontend::RgbaPicture drawn, kept;
            ASSERT_TRUE(eng::frontend::LoadPicturePng(e.path().string(), drawn));
            ASSERT_TRUE(
                eng::frontend::LoadPicturePng((committed / folder / e.path().filename()).string(), kept))
                << e.path().filename() << " is not committed";
            ASSERT_EQ(drawn.width, kept.width) << e.path().filename();
            ASSERT_EQ(drawn.height, kept.height) << e.path().filename();
            // Alike to a step of rounding in each channel (weighted by alpha, where colour shows).
            int worst = 0;
            for (size_t i = 0; i < drawn.rgba.size(); i += 4) {
                const int a = std::max(drawn.rgba[i + 3], kept.rgba[i + 3]);
                worst = std::max(worst, std::abs(int(drawn.rgba[i + 3]) - int(kept.rgba[i + 3])));
                for (size_t c = 0; c < 3; ++c)
                    worst =
                        std::max(worst, std::abs(int(drawn.rgba[i + c]) - int(kept.rgba[i + c])) * a / 255);
            }
            EXPECT_LE(worst, 2) << e.path().filename() << " differs from the committed picture";
        }
        EXPECT_EQ(drawnFiles, 40) << folder;
        EXPECT_EQ(committedFiles, drawnFiles) << folder << ": a committed picture no car draws";
    }
}

}  // namespace
