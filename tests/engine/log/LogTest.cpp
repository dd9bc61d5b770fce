// Tests of the engine log, the levelled logger switch, stack traces, file and console output
// and the capture sink, and how bytes from outside are shown in a line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "tests/common/SourceTree.h"

namespace {

// The log is set through static calls, so its switches outlive a test. Putting them back here
// keeps each test independent of the one before.
class LogTest : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT, so a test that stops halfway does not leave
    // the console silenced or a log file open for the next one.
    void TearDown() override {
        eng::Log::SetLeveledEnabled(false);
        eng::Log::SetStackTraces(false);
        eng::Log::SetConsole(true);
        eng::Log::SetLogFile("");
    }
};

using testdata::ReadFile;

std::filesystem::path TempPath(const std::string& name) {
    // The process id keeps test runs that go on at the same time from sharing a file.
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

TEST_F(LogTest, EngineLogIsAlwaysOnAndLevelledLoggerFollowsItsSwitch) {
    eng::LogCapture cap;
    using Fn = void (*)(std::string_view);
    // A table of function pointers lets the same four calls run once with the switch off and once
    // with it on.
    const std::vector<std::pair<Fn, std::string>> levelled = {{eng::Log::LDebug, "d-line"},
                                                              {eng::Log::LInfo, "i-line"},
                                                              {eng::Log::LWarn, "w-line"},
                                                              {eng::Log::LError, "e-line"}};

    ASSERT_FALSE(eng::Log::LeveledEnabled());
    for (auto& [fn, text] : levelled) fn(text);
    eng::Log::Info("engine info");
    eng::Log::Warn("engine warn");
    eng::Log::Error("engine error");
    eng::Log::Engine(eng::LogLevel::Debug, "engine debug");
    // Comparing the whole list shows three things at once: the levelled calls made first left
    // nothing, the order is kept, and a capture sees the bare text without a level prefix.
    EXPECT_EQ(cap.Lines(),
              (std::vector<std::string>{"engine info", "engine warn", "engine error", "engine debug"}));

    // Without this the second comparison would still hold the four engine lines.
    cap.Clear();
    eng::Log::SetLeveledEnabled(true);
    for (auto& [fn, text] : levelled) fn(text);
    EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"d-line", "i-line", "w-line", "e-line"}));

    eng::Log::SetLeveledEnabled(false);
    eng::Log::LError("hidden again");
    EXPECT_FALSE(cap.Contains("hidden again"));
}

TEST_F(LogTest, CaptureCountsAndClearsAndSeveralCapturesSeeEveryLine) {
    eng::LogCapture outer;
    eng::Log::Info("alpha 1");
    {
        // The inner capture starts after "alpha 1", so it counts one "alpha" where the outer one
        // counts two. It ends with the block.
        eng::LogCapture inner;
        eng::Log::Info("alpha 2");
        eng::Log::Warn("beta");
        EXPECT_EQ(inner.Count("alpha"), 1u);
        EXPECT_TRUE(inner.Contains("beta"));
    }
    // Logged once the inner capture is gone, so this also checks that its end leaves the log and
    // the outer capture working.
    eng::Log::Info("after inner");
    EXPECT_EQ(outer.Count("alpha"), 2u);
    EXPECT_EQ(outer.Count("nothing like this"), 0u);
    // The four are "alpha 1", "alpha 2", "beta" and "after inner".
    EXPECT_EQ(outer.Lines().size(), 4u);
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
    eng::Log::Info("fresh");
    EXPECT_EQ(outer.Lines(), std::vector<std::string>{"fresh"});
}

TEST_F(LogTest, StackTracesOnlyOnLevelledErrorLinesWhileSwitchedOn) {
    eng::LogCapture cap;
    // LError writes nothing while the levelled logger is off, so without this there would be no
    // line to carry a trace.
    eng::Log::SetLeveledEnabled(true);
    eng::Log::LError("no trace yet");
    eng::Log::SetStackTraces(true);
    eng::Log::LError("with trace");
    eng::Log::LWarn("warn without trace");
    eng::Log::Error("engine error without trace");

    auto lines = cap.Lines();
    // A trace is part of its message's entry, so four calls still give four lines. This has to be
    // an ASSERT because the indexing below relies on it.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "no trace yet");
    // Searching backwards from position 0 tests for a prefix. The frames after it differ from
    // build to build, so they are not compared.
    EXPECT_EQ(lines[1].rfind("with trace\n    at ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "warn without trace");
    EXPECT_EQ(lines[3], "engine error without trace");
}

TEST_F(LogTest, FileGetsPlainLevelledLinesUntilClosed) {
    auto path = TempPath("drift-log-test.log");
    std::filesystem::remove(path);
    ASSERT_TRUE(eng::Log::SetLogFile(path.string()));
    eng::Log::Info("to the file");
    eng::Log::Warn("careful");
    eng::Log::Error("broken");
    // Closing before the read means the comparison does not depend on output still held in a
    // buffer.
    ASSERT_TRUE(eng::Log::SetLogFile(""));
    eng::Log::Info("not in the file");
    EXPECT_EQ(ReadFile(path), "[info] to the file\n[warning] careful\n[error] broken\n");

    // Reopening starts a fresh file.
    ASSERT_TRUE(eng::Log::SetLogFile(path.string()));
    eng::Log::Info("second run");
    ASSERT_TRUE(eng::Log::SetLogFile(""));
    EXPECT_EQ(ReadFile(path), "[info] second run\n");
    std::filesystem::remove(path);
}

TEST_F(LogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    eng::LogCapture cap;
    // Nothing can be created under /proc, so the open fails whatever rights the test runs with.
    EXPECT_FALSE(eng::Log::SetLogFile("/proc/definitely/not/here.log"));
    EXPECT_TRUE(cap.Contains("cannot open log file /proc/definitely/not/here.log"));
    eng::Log::Info("still logging");
    EXPECT_TRUE(cap.Contains("still logging"));
}

TEST_F(LogTest, ConsoleShowsLevelPrefixAndCanBeSilenced) {
    eng::LogCapture cap;
    // Standard output is redirected from here until GetCapturedStdout, so the expected text holds
    // exactly what the log printed in between.
    testing::internal::CaptureStdout();
    eng::Log::Info("shown on console");
    eng::Log::SetConsole(false);
    eng::Log::Info("silenced line");
    eng::Log::SetConsole(true);
    eng::Log::Warn("back again");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "[info] shown on console\n[warning] back again\n");
    // Switching the console off must not keep the line from captures.
    EXPECT_TRUE(cap.Contains("silenced line"));
}

TEST_F(LogTest, ConcurrentWritersLoseNoLine) {
    // Keeps 4000 lines out of the test's own output.
    eng::Log::SetConsole(false);
    eng::LogCapture cap;
    constexpr int kThreads = 8, kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop changes it while the thread is already running.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                eng::Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    // Captures come and go while the writers run.
    for (int i = 0; i < 50; ++i) {
        // Built and dropped at once, so that captures are registered and removed while other
        // threads are writing lines.
        eng::LogCapture transient;
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(cap.Count("worker "), static_cast<std::size_t>(kThreads * kLines));
    // Line numbers stop at 499, so no other line contains this text, and it is the last one that
    // worker writes.
    EXPECT_EQ(cap.Count("worker 3 line 499"), 1u);
}

TEST(LogPrintableTest, OutsideBytesAreEscapedAndCutShort) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // The NUL case passes its length of 6, since a string built from the bare literal would end at
    // the NUL. Backslashes are doubled so that a literal \x41 in the input cannot be mistaken for
    // an escaped byte.
    const std::vector<Case> cases = {
        {"plain text stays", "<html>busy</html>", "<html>busy</html>"},
        {"well-formed UTF-8 stays", "漂移 Kurvenjäger", "漂移 Kurvenjäger"},
        {"line breaks and NUL", std::string("a\r\nb\0c", 6), "a\\x0D\\x0Ab\\x00c"},
        {"escape and delete", "\x1b[31m\x7f", "\\x1B[31m\\x7F"},
        {"a backslash is doubled", "a\\x41", "a\\\\x41"},
        {"bytes that are not UTF-8", "\xff\xfe ok \x80", "\\xFF\\xFE ok \\x80"},
        {"an overlong form", "\xc0\xaf", "\\xC0\\xAF"},
        {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a sequence cut short", "ab\xe6\xbc", "ab\\xE6\\xBC"},
        {"a C1 control character", "a\xc2\x85z", "a\\xC2\\x85z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::Log::Printable(c.bytes), c.shown);
    }
    // Long texts keep their first bytes and say how long they were; a character is never split.
    const std::string big(100000, 'x');
    EXPECT_EQ(eng::Log::Printable(big),
              std::string(eng::Log::kPrintableBytes, 'x') + "... (100000 bytes in all)");
    // The text is 2 + 3 + 3 bytes. A limit of 4 falls inside the first three-byte character, so
    // the cut moves back to 2; a limit of 5 ends right after it and keeps it.
    EXPECT_EQ(eng::Log::Printable("ab漂移", 4), "ab... (8 bytes in all)");
    EXPECT_EQ(eng::Log::Printable("ab漂移", 5), "ab漂... (8 bytes in all)");
    // Binary noise comes out as printable ASCII only, and bounded.
    std::string noise;
    // 37 is odd, so the low byte runs through all 256 values before it repeats, 16 times over in
    // 4096 steps.
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 37 + 11) & 0xFF);
    const std::string shown = eng::Log::Printable(noise);
    // An escaped byte takes four characters, as in \xFF, and the 40 leaves room for the note about
    // the full length.
    EXPECT_LT(shown.size(), 4 * eng::Log::kPrintableBytes + 40);
    // Reading as unsigned char matters: with a signed char the bytes from 0x80 up would be
    // negative and miss the test below.
    for (unsigned char ch : shown) {
        if (ch >= 0x80) continue;  // well-formed UTF-8 may stay
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << int(ch);
    }
}

}  // namespace
