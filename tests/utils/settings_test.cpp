/*
 * Checks how preferences are turned into text, saved per player and read back, and how value
 * holders, the device id path and the application monitor behave. Setting a value changes memory
 * only; Save or a pause notice writes it to the player's file. S_Reset drops the memory, so the
 * next read shows what really reached the disk. The fixture gives each test its own folder for
 * this, while the plain tests at the end work on global profile or monitor state.
 */
#include "log_capture.h"
#include "support/test_world.h"
#include "utils/engine/mono_monitor.h"
#include "utils/engine/platform_util.h"
#include "utils/io/c_path.h"
#include "utils/io/player_prefs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    // The process id and test name make the folder unique, so tests run in parallel processes do
    // not delete each other's files.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pellomar-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        C_Path::setDataPath(folder.string());
        CPlayerPrefs::S_Reset();
    }
    void TearDown() override {
        CPlayerPrefs::S_Reset();
        fs::remove_all(folder);
    }
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
    // empty string, so a caller's search in it simply fails.
    std::string read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    fs::path folder;
    testing::CapturedLog log;
};

TEST_F(SettingsTest, DocumentTextFormRoundTrips) {
    C_M4Data data;
    data.longDic.set("a", 3);
    data.doubleDic.set("b", 0.5);
    data.stringDic.set("c", "hi");
    // An arrow parts key from value, ▌ closes an entry and █ opens the next section. The order is
    // fixed as long, double, string, because the text carries no type names.
    EXPECT_EQ(data.S_GetDataString(), "a➜3▌\r\n█b➜0.5▌\r\n█c➜hi▌");
    C_M4Data back;
    back.S_Read(data.S_GetDataString());
    EXPECT_EQ(*back.longDic.find("a"), 3);
    EXPECT_EQ(*back.doubleDic.find("b"), 0.5);
    EXPECT_EQ(*back.stringDic.find("c"), "hi");

    C_M4Data skipped;
    // A bad entry is dropped alone: x holds no number, yet y after it is still read. The k entry
    // has two arrows and is dropped too. Line breaks between sections are not required.
    skipped.S_Read("x➜abc▌y➜7▌█k➜v➜w▌");
    EXPECT_FALSE(skipped.longDic.contains("x"));
    EXPECT_EQ(*skipped.longDic.find("y"), 7);
    EXPECT_TRUE(skipped.doubleDic.empty());

    C_M4Data precise;
    // Exact equality needs enough digits in the text to restore the same double, while 0.5 above
    // still prints in short form.
    precise.doubleDic.set("third", 1.0 / 3);
    C_M4Data again;
    again.S_Read(precise.S_GetDataString());
    EXPECT_EQ(*again.doubleDic.find("third"), 1.0 / 3);
}

TEST_F(SettingsTest, NumbersIgnoreTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because a later setlocale call may overwrite the returned buffer.
    std::string saved = previous ? previous : "C";
    // German writes 2,5, which would expose locale-dependent formatting. Where that locale is not
    // installed, the test goes on with C numbers.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "C");
    C_M4Data data;
    data.doubleDic.set("b", 2.5);
    EXPECT_NE(data.S_GetDataString().find("b➜2.5▌"), std::string::npos);
    C_M4Data back;
    back.S_Read("█b➜2.5▌");
    EXPECT_EQ(*back.doubleDic.find("b"), 2.5);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(SettingsTest, StoreKeepsPlayersInTheirFiles) {
    EXPECT_EQ(CPlayerPrefs::GetDouble("missing", 4), 4);
    CPlayerPrefs::SetLong("only", 1);
    // Each type has its own entries, so a key stored as long gives GetDouble its fallback 9.
    // HasKey still finds the key.
    EXPECT_EQ(CPlayerPrefs::GetDouble("only", 9), 9);
    EXPECT_TRUE(CPlayerPrefs::HasKey("only"));
    EXPECT_TRUE(CPlayerPrefs::isNewDevice);
    CPlayerPrefs::SetString("name", "two\nlines");
    EXPECT_EQ(CPlayerPrefs::GetString("name"), "two\nlines");
    fs::path file = folder / "G01" / "C_PlayerPrefs" / "defData.txt";
    EXPECT_FALSE(fs::exists(file));
    CPlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1); // no leftovers

    // After the reset the values come from the file. The line break survives in memory but not in
    // the saved text, so "two\nlines" returns as "twolines".
    CPlayerPrefs::S_Reset();
    EXPECT_EQ(CPlayerPrefs::GetLong("only"), 1);
    EXPECT_EQ(CPlayerPrefs::GetString("name"), "twolines");

    EXPECT_EQ(CPlayerPrefs::S_GetDefaultPlayerId(), "0");
    CPlayerPrefs::S_SetDefaultPlayerId("42");
    EXPECT_EQ(CPlayerPrefs::S_GetDefaultPlayerId(), "42");
}

TEST_F(SettingsTest, ValuesHoldingASeparatorAreRefused) {
    CPlayerPrefs::SetString("good", "kept");
    // ▌ inside a value or an arrow inside a key would split the entry when read back. Both calls
    // return false and log, and the good entry is saved as usual.
    EXPECT_FALSE(CPlayerPrefs::SetString("bad", "a▌b"));
    EXPECT_FALSE(CPlayerPrefs::SetLong("k➜ey", 1));
    EXPECT_EQ(log.count("拒绝保存"), 2);
    CPlayerPrefs::Save();
    CPlayerPrefs::S_Reset();
    EXPECT_EQ(CPlayerPrefs::GetString("good"), "kept");
    EXPECT_FALSE(CPlayerPrefs::HasKey("bad"));
}

TEST_F(SettingsTest, APauseSavesEveryPlayer) {
    testing::TestWorld world;
    CPlayerPrefs::SetString("after", "pause");
    // No Save is called here; the pause notice alone must write the file.
    CMonoMonitor::GetInstance()->passNotice(1, true);
    EXPECT_NE(read(folder / "G01" / "C_PlayerPrefs" / "defData.txt").find("after➜pause▌"), std::string::npos);
}

TEST_F(SettingsTest, HoldersBindValuesToKeys) {
    // The first holder stores its default since the key is absent. The second finds 5 there and
    // ignores its own default 9.
    C_LongData first("score", 5);
    EXPECT_EQ(CPlayerPrefs::GetLong("score"), 5);
    C_LongData second("score", 9);
    EXPECT_EQ(second.Value(), 5);

    // A stored 2 does not read as true.
    CPlayerPrefs::SetLong("flag", 2);
    EXPECT_FALSE(C_BoolData("flag").Value());

    struct Watch : Trackable {
        std::vector<double> seen;
    } watch;
    // The last argument forbids negative values: -1 is logged and the old 1 stays. Zero is
    // accepted, and the change event fires for it alone.
    C_DoubleData positive("time", 1, false);
    positive.d_ChangleEvent.add(bind(&watch, [&watch](double v) { watch.seen.push_back(v); }));
    positive.setValue(-1);
    EXPECT_EQ(positive.Value(), 1);
    EXPECT_EQ(log.count("floatData数据存储出错____time___-1"), 1);
    positive.setValue(0);
    EXPECT_EQ(positive.Value(), 0);
    EXPECT_EQ(watch.seen, std::vector<double>{0});

    C_StringData memory("");
    memory.setValue("last");
    EXPECT_EQ(memory.Value(), "last");
}

TEST(CPlayerIdSystemTest, DeviceIdPath) {
    // The profile is global, so it is saved here and put back at the end for later tests.
    PlatformProfile saved = PlatformUtil::profile();
    PlatformProfile device = saved;
    device.deviceUniqueIdentifier = "ab-cd-ef-gh-ij";
    device.bundleIdentifier = "com.x";
    PlatformUtil::setProfile(device);
    // The dashes are removed, the first four pairs of characters become nested folders, and the
    // whole id is the last part.
    EXPECT_EQ(CPlayerIdSystem::GetDeviceIdPath(), "GameData/com.x/deviceId/ab/cd/ef/gh/abcdefghij");
    PlatformUtil::setProfile(saved);
}

TEST(MonitorTest, IntervalsNoticesAndQuit) {
    testing::TestWorld world;
    testing::CapturedLog log;
    CMonoMonitor* monitor = CMonoMonitor::GetInstance();
    struct Counts : Trackable {
        int ticks = 0;
        std::vector<bool> pauses;
        void tick() { ++ticks; }
    } counts;
    monitor->S_UpdateEventAdd(2, bind(&counts, &Counts::tick));
    // Adding the same callback at 0.1 s creates no second interval. If it ran, there would already
    // be many ticks at 1.9 s, where none are expected.
    monitor->S_UpdateEventAdd(0.1f, bind(&counts, &Counts::tick));
    EXPECT_EQ(monitor->intervalCount(), 1u);
    world.seconds(1.9f);
    EXPECT_EQ(counts.ticks, 0);
    world.seconds(0.2f);
    EXPECT_EQ(counts.ticks, 1);
    world.seconds(2.05f);
    EXPECT_EQ(counts.ticks, 2);
    monitor->S_UpdateEventRemove(bind(&counts, &Counts::tick));
    // The second removal finds nothing, which is logged and not thrown.
    monitor->S_UpdateEventRemove(bind(&counts, &Counts::tick));
    EXPECT_EQ(log.count("错误_UpdateEventRemove_不存在"), 1);

    monitor->d_OnApplicationPauseEvent.add(bind(&counts, [&counts](bool p) { counts.pauses.push_back(p); }));
    monitor->passNotice(1, true);
    world.seconds(0.5f);
    // The repeated pause half a second later is not passed on; the resume after 10 s is. The
    // listener therefore sees one true and one false.
    monitor->passNotice(1, true);
    world.seconds(10);
    monitor->passNotice(1, false);
    EXPECT_EQ(counts.pauses, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace pellomar
