// The table of how runs end (tests/scenarios/steps/endings.lua), which every game's won and lost scenarios are held
// to, keeps up with the build: each game type has its row, with a won ending and a lost one, or the reason its rules
// leave no way to lose.
#include "app/wiring/app_start.h"
#include "game_kit/base/game_catalogue.h"
#include "platform/script/type.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

struct Row {
    bool won = false;
    bool lost = false;
    bool neverLost = false;
};

/// The rows of the table by type: a row starts at a line "  [N] = {" and runs to the next; its endings are the
/// fields at its own depth.
std::map<int, Row> readRows(const std::string& text) {
    std::map<int, Row> rows;
    const std::regex start(R"(^  \[(\d+)\] = \{)");
    const std::regex won(R"(^\s{11}won = )"), lost(R"(^\s{11}lost = )"), never(R"(^\s{11}neverLost = )");
    std::istringstream lines(text);
    Row* row = nullptr;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, start)) {
            row = &rows[std::stoi(m[1])];
            continue;
        }
        if (line.rfind("}", 0) == 0) row = nullptr;
        if (!row) continue;
        row->won = row->won || std::regex_search(line, won);
        row->lost = row->lost || std::regex_search(line, lost);
        row->neverLost = row->neverLost || std::regex_search(line, never);
    }
    return rows;
}

TEST(EveryGame, HasItsEndingsInTheTable) {
    std::ifstream file(PELLOMAR_SOURCE_DIR "/tests/scenarios/steps/endings.lua");
    ASSERT_TRUE(file) << "the table of endings";
    std::stringstream text;
    text << file.rdbuf();
    const std::map<int, Row> rows = readRows(text.str());
    ASSERT_GT(rows.size(), 50u) << "the table was read";
    // The game families add their types as the app registers its script types, as it does at start.
    if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
    const auto types = GameCatalogue::gameTypes();
    ASSERT_FALSE(types.empty());
    for (int type : types) {
        SCOPED_TRACE("type " + std::to_string(type));
        const auto row = rows.find(type);
        ASSERT_NE(row, rows.end()) << "a row for every game type of the build";
        EXPECT_TRUE(row->second.won) << "a won ending";
        EXPECT_NE(row->second.lost, row->second.neverLost) << "a lost ending, or why a run cannot be lost (not both)";
    }
}

TEST(EveryGame, TheTableReaderTellsEndingsApart) {
    const auto rows = readRows("endings.rows = {\n"
                               "  [1] = { name = \"a\",\n"
                               "           won = { posted = false },\n"
                               "           lost = { posted = false },\n"
                               "  },\n"
                               "  [2] = { name = \"b\",\n"
                               "           won = { posted = false,\n"
                               "                  card = { won = true, lost = 1 } },\n"
                               "           neverLost = \"why\",\n"
                               "  },\n"
                               "}\n"
                               "local lost = 3\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows.at(1).won && rows.at(1).lost && !rows.at(1).neverLost);
    EXPECT_TRUE(rows.at(2).won && !rows.at(2).lost && rows.at(2).neverLost) << "a field inside a card is no ending";
}

} // namespace
} // namespace pellomar
