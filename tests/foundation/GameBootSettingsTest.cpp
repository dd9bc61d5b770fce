/*
 * Writes small settings files to a scratch folder and runs LoadSettings on them together with
 * override strings of the form section.key=value. One test reads the merged JSON back; the other
 * expects a false return and a telling error text for each bad file or malformed override.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/GameBoot.h"
#include "tests/common/TestOutput.h"

namespace {

std::string WriteTemp(const std::string& name, const std::string& text) {
    auto p = TestOutputDir("boot_settings") / name;
    // The stream is a temporary, so it is flushed and closed when this statement ends, before a
    // caller opens the path.
    std::ofstream(p) << text;
    return p.string();
}

TEST(GameBootSettingsTest, OverridesAreTypedAndCreateSections) {
    std::string file =
        WriteTemp("drift-settings", R"({"startup": {"isDebug": false}, "server": {"mode": "embedded"}})");
    nlohmann::json s;
    std::string error;
    ASSERT_TRUE(LoadSettings(
        file,
        {"startup.isDebug=true", "server.mode=remote", "server.configServerPort=4000", "extra.name=a=b"}, s,
        error))
        << error;
    EXPECT_EQ(s["startup"]["isDebug"], true);
    EXPECT_EQ(s["server"]["mode"], "remote");  // not JSON: kept as text
    EXPECT_EQ(s["server"]["configServerPort"], 4000);
    // The first '=' ends the key, so the second stays in the value. The file has no section
    // "extra"; the override creates it.
    EXPECT_EQ(s["extra"]["name"], "a=b");
    std::filesystem::remove(file);
}

TEST(GameBootSettingsTest, BadInputIsAClearError) {
    std::string arrayFile = WriteTemp("drift-settings-array", "[1, 2]");
    std::string brokenFile = WriteTemp("drift-settings-broken", "{");
    struct Case {
        std::string file;
        std::vector<std::string> overrides;
        std::string expect;
    } cases[] = {
        {"/nonexistent/settings.json", {}, "cannot read"},
        {arrayFile, {}, "not a JSON object"},
        {brokenFile, {}, "not JSON"},
        {WriteTemp("drift-settings-ok", "{}"), {"nodot=1"}, "section.key=value"},
        {WriteTemp("drift-settings-ok2", "{}"), {".key=1"}, "section.key=value"},
    };
    for (const auto& c : cases) {
        nlohmann::json s;
        std::string error;
        EXPECT_FALSE(LoadSettings(c.file, c.overrides, s, error)) << c.file;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

}  // namespace
