/*
 * Covers the developer commands in two stages: parsing a line into a kind and a level flag, then
 * applying it to the logger's global filter and switch.
 */
#include "devscenes/tools/developer_debug.h"
#include "platform/base/log.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

TEST(DeveloperDebug, CommandsAreReadLowerCasedAndSplitAtEqualsAndBlanks) {
    using Kind = DeveloperCommand::Kind;
    // Runs of blanks and equals signs count as one separator, and words after the value are
    // ignored. Only the value 1 asks for all levels, so "yes" is still a debug command but with
    // the flag off. "debug" without a value is unknown.
    const std::vector<std::tuple<std::string, Kind, bool>> cases = {
        {"DEBUG=1", Kind::Debug, true},   {"debug 1", Kind::Debug, true},  {"debug=1", Kind::Debug, true},
        {"debug 1 x", Kind::Debug, true}, {"  debug == 1", Kind::Debug, true}, {"debug=0", Kind::Debug, false},
        {"debug=yes", Kind::Debug, false}, {"test02=x", Kind::Test02, false}, {"debug", Kind::Unknown, false},
        {"", Kind::Unknown, false},       {"other=1", Kind::Unknown, false},
    };
    for (const auto& [cmd, kind, all] : cases) {
        const DeveloperCommand got = parseDeveloperCommand(cmd);
        EXPECT_EQ(got.kind, kind) << cmd;
        EXPECT_EQ(got.allLevels, all) << cmd;
    }
}

TEST(DeveloperDebug, DebugSwitchesTheLoggersFilterAndAnUnknownCommandChangesNothing) {
    EXPECT_TRUE(DeveloperDebug::SetCmd("debug=0"));
    EXPECT_EQ(logFilter(), LogLevel::Error);
    EXPECT_FALSE(DeveloperDebug::SetCmd("debug"));
    EXPECT_EQ(logFilter(), LogLevel::Error);
    // Logging is switched off first, so the check below proves that the command turns it on again.
    setLogEnabled(false);
    EXPECT_TRUE(DeveloperDebug::SetCmd("DEBUG 1"));
    EXPECT_TRUE(logEnabled());
    EXPECT_EQ(logFilter(), LogLevel::Info);
    EXPECT_TRUE(DeveloperDebug::SetCmd("test02=x"));
    EXPECT_FALSE(DeveloperDebug::SetCmd(""));
}

} // namespace
