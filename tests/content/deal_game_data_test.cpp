#include "content/lessons/deal_game_data.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar {
namespace {

bool lists(const NeedDownloadData& files, const std::string& url) {
    return std::find(files._downloadUrlArr.begin(), files._downloadUrlArr.end(), url) != files._downloadUrlArr.end();
}

TEST(DealGameData, TheLiteracyQuizzesFetchTheirOptionsSoundsWithTheirPictures) {
    const JsonNode group = JsonNode::parse(R"({"game_data":[{"material_data":[{"groupArr":[
        {"bg":"http://x/bg.png","contentAudio":"http://x/ask.mp3",
         "option1":{"img":"http://x/a.png","audio":"http://x/a.mp3"},"option2":{"img":"http://x/b.png","audio":""}}]}]}]})");
    for (int type : {25, 26}) {
        const NeedDownloadData files = DealGameData::Instance().SetDataForGame(group, "7", type, false, false);
        for (const char* url : {"http://x/bg.png", "http://x/ask.mp3", "http://x/a.png", "http://x/b.png", "http://x/a.mp3"})
            EXPECT_TRUE(lists(files, url)) << type << " " << url;
        EXPECT_EQ(files._downloadUrlArr.size(), 5u) << type << ": an option without a sound adds nothing";
    }
}

} // namespace
} // namespace pellomar
