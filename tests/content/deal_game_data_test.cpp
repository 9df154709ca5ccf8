/*
 * Checks which downloads a lesson's JSON leads to, by game type. The same data is run through
 * several types, and each result is tested for the addresses it must hold and for its length, so
 * that an extra or repeated entry fails too.
 */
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
    // Five files are expected: the background, the question sound, two pictures and one option
    // sound, as the second option's audio is empty.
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

TEST(DealGameData, TheInstrumentTrainsFetchTheirPicturesByPitch) {
    // The second pitch has an empty imgUrl but a filled instrument_url. Both fields are read, so
    // it still adds rest.png.
    const JsonNode group = JsonNode::parse(R"({"game_data":[{"bgImg":"http://x/sky.png","material_data":[{
        "qvt":"http://x/a.qvt","bgMusic":"http://x/a.mp3","pitchImgArr":[
          {"pitch":60,"imgUrl":"http://x/bell.png"},{"pitch":100,"imgUrl":"","instrument_url":"http://x/rest.png"}]}]}]})");
    const struct {
        int type;
        std::size_t files;
        // Whether bgImg is fetched depends on the type: four files without it, five with sky.png.
        bool background;
    } cases[] = {{62, 4, false}, {97, 4, false}, {64, 5, true}, {101, 5, true}};
    for (const auto& c : cases) {
        const NeedDownloadData files = DealGameData::Instance().SetDataForGame(group, "7", c.type, false, false);
        for (const char* url : {"http://x/a.qvt", "http://x/a.mp3", "http://x/bell.png", "http://x/rest.png"})
            EXPECT_TRUE(lists(files, url)) << c.type << " " << url;
        EXPECT_EQ(lists(files, "http://x/sky.png"), c.background) << c.type;
        EXPECT_EQ(files._downloadUrlArr.size(), c.files) << c.type << ": an empty picture adds nothing";
    }
}

} // namespace
} // namespace pellomar
