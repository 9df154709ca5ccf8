/*
 * Follows a take on its way out of the app: the progress text, a single upload through
 * VideoPublisher, a batch through UploadVideoManager, the share link and the label of the submit
 * button. The upload tests sign in first and send files to the sample server. Results come through
 * handlers bound to a Trackable owner, on later frames, so a test runs until() before it reads
 * what the handler stored.
 */
#include "bridge/share/share_works_to_wechat.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/take_share.h"
#include "recording/capture/upload_video_manager.h"
#include "recording/capture/video_publisher.h"
#include "recording_fixture.h"
#include "standins/server/routes.h"

namespace pellomar::testing {
namespace {

using PublishTest = RecordingTest;

TEST(TakeShareText, UploadProgressReadsAsAWholePercent) {
    float fraction = -1;
    EXPECT_EQ(uploadProgressText("0.456", &fraction), "正在合成...46%");
    // The text is rounded, 45.6 to 46, while the optional second argument receives the fraction
    // unrounded.
    EXPECT_FLOAT_EQ(fraction, 0.456f);
    EXPECT_EQ(uploadProgressText("1"), "正在合成...100%");
    EXPECT_EQ(uploadProgressText("0"), "正在合成...0%");
    // Text that is not a number gives an empty string, which keeps it apart from a real "0".
    EXPECT_EQ(uploadProgressText("half"), "");
    EXPECT_EQ(uploadProgressText(""), "");
}

TEST_F(PublishTest, OneUploadAtATimeEachWithItsIntentAndNoTokenInTheLog) {
    // Created before the sign-in, so that it hears the whole exchange.
    LogRecorder log;
    signIn();
    VideoPublisher publisher;
    std::vector<std::pair<bool, VideoPublisher::Intent>> done;
    UploadTokenReply got;
    Trackable owner;
    auto record = bind(&owner, [&](bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply) {
        done.emplace_back(ok, intent);
        // Copied out, because the reply is needed after the handler has returned.
        got = reply;
    });
    const std::string take = file("take.mp4", "moov pictures");
    ASSERT_TRUE(publisher.upload({take}, VideoPublisher::Intent::Submit, record));
    EXPECT_FALSE(publisher.upload({take}, VideoPublisher::Intent::Share, record)) << "a second tap waits";
    ASSERT_TRUE(until([&] { return !done.empty(); }));
    // The refused Share call must not reach the handler either: there is one answer, and it
    // carries the intent of the upload that ran.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].first);
    EXPECT_EQ(done[0].second, VideoPublisher::Intent::Submit);
    EXPECT_TRUE(got.key.ends_with(".mp4"));
    // The key is also the path below the server's storage folder, so reading that file back shows
    // that the bytes arrived unchanged.
    std::ifstream stored(root / "data/storage" / got.key);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), "moov pictures");
    EXPECT_FALSE(log.contains(got.token)) << "the token reply is not logged";
}

TEST_F(PublishTest, AFailedUploadSaysSoAndKeepsItsIntent) {
    signIn();
    // The fault strikes once, which lets the second upload of this test through.
    server->injectFault("/storage/upload", server::FaultKind::Fail, 1);
    VideoPublisher publisher;
    std::vector<std::pair<bool, VideoPublisher::Intent>> done;
    Trackable owner;
    auto record = bind(&owner, [&](bool ok, VideoPublisher::Intent intent, const UploadTokenReply&) {
        done.emplace_back(ok, intent);
    });
    const std::string take = file("take.mp4");
    ASSERT_TRUE(publisher.upload({take}, VideoPublisher::Intent::Share, record));
    ASSERT_TRUE(until([&] { return done.size() == 1; }));
    EXPECT_FALSE(done[0].first);
    // A failure has to free the publisher, or the retry below would be refused as a second upload.
    EXPECT_FALSE(publisher.busy());
    ASSERT_TRUE(publisher.upload({take}, VideoPublisher::Intent::Submit, record));
    ASSERT_TRUE(until([&] { return done.size() == 2; }));
    EXPECT_TRUE(done[1].first);
    EXPECT_EQ(done[1].second, VideoPublisher::Intent::Submit);
    // A file that does not exist is refused at once through the return value.
    EXPECT_FALSE(publisher.upload({(root / "work/none.mp4").string()}, VideoPublisher::Intent::Share, record));
}

TEST_F(PublishTest, TokenRepliesAreReadFieldByField) {
    struct Case {
        bool success;
        std::string text;
        std::string key;
    } cases[] = {
        {true, R"({"error":0,"data":{"key":"k.mp4","token":"t","share_url":"u","title":"T"}})", "k.mp4"},
        {true, R"({"error":3,"data":{"key":"k.mp4"}})", ""},
        {false, R"({"error":0,"data":{"key":"k.mp4"}})", ""},
        {true, "not json", ""},
        {true, R"({"error":0,"data":{"key":"../escape.mp4","token":"t"}})", ""},
    };
    // An empty key marks a reply that cannot be used. A failed request, an error other than 0,
    // text that is not JSON and a key that climbs out of its folder all end there.
    for (const Case& c : cases) EXPECT_EQ(parseUploadTokenReply(c.success, c.text).key, c.key) << c.text;
    const UploadTokenReply r = parseUploadTokenReply(true, cases[0].text);
    EXPECT_EQ(r.token, "t");
    EXPECT_EQ(r.shareUrl, "u");
    EXPECT_EQ(r.title, "T");
    // The host answers with a flag or with the path of the saved file; "0" and an empty answer
    // mean not saved.
    EXPECT_TRUE(albumSaved("1"));
    EXPECT_TRUE(albumSaved("/album/1.mp4"));
    EXPECT_FALSE(albumSaved("0"));
    EXPECT_FALSE(albumSaved(""));
}

TEST_F(PublishTest, ABatchCountsUpAndStopsAtTheFirstFailure) {
    signIn();
    auto& manager = UploadVideoManager::Get();
    std::vector<std::string> counters;
    std::vector<bool> ends;
    Trackable owner;
    // The index counts from 0, hence the + 1. Progress may be reported many times for one video,
    // so a counter equal to the last one is skipped and the list shows the order of the videos.
    manager.OnProgressAct = bind(&owner, [&](int index, int count, float) {
        const std::string c = std::to_string(index + 1) + "/" + std::to_string(count);
        if (counters.empty() || counters.back() != c) counters.push_back(c);
    });
    std::vector<VideoInfo> list(3);
    for (int i = 0; i < 3; ++i) {
        list[i] = makeVideoInfo(i, "take" + std::to_string(i), file("v" + std::to_string(i) + ".mp4"));
        list[i].paramsDict = {{"material_id", std::to_string(40 + i)}, {"video_type", "105"}};
    }
    manager.UpLoadVideoToWX(list, 0, bind(&owner, [&](bool ok) { ends.push_back(ok); }));
    ASSERT_TRUE(until([&] { return !ends.empty(); }));
    // Some more frames, in which a second end report would show itself.
    frames(3);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(counters, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    EXPECT_EQ(server->hits("/v1/product/create"), 3);

    auto& second = UploadVideoManager::Get();
    // The middle video now points at a missing file, so the batch has one video before the failure
    // and one after it.
    list[1].path = (root / "work/gone.mp4").string();
    ends.clear();
    // This overload takes the list as JSON text, so the paths must survive the conversion.
    second.UpLoadVideoToWX(videoInfoListToJson(list), bind(&owner, [&](bool ok) { ends.push_back(ok); }));
    ASSERT_TRUE(until([&] { return !ends.empty(); }));
    frames(3);
    EXPECT_EQ(ends, std::vector<bool>{false});
    // The server's hits add up over the whole test: 3 from the first batch and 1 from the first
    // video of this one.
    EXPECT_EQ(server->hits("/v1/product/create"), 4) << "the third video is not tried after the second failed";
    EXPECT_EQ(uploadingText(0.456f), "正在合成...46%");
}

TEST(ShareLinks, TheServerBaseAPageTheEscapedWorkItsQueryAndRoute) {
    // The base address is shared by the whole process, so it is kept here and put back at the end.
    const std::string base = ShareWorksToWeChat::sharePageBaseUrl;
    ShareWorksToWeChat::sharePageBaseUrl = "https://share.example/";
    // The address of the work is escaped as a whole. Left as it is, its own ?a=b would mix with
    // the query of the page. The route follows the query, behind the #.
    EXPECT_EQ(shareLink("https://cdn.example/w 1.mp4?a=b", {{"uid", "7"}}, "piano_qmvt_share"),
              "https://share.example/zqh5/normal.html?url=https%3A%2F%2Fcdn.example%2Fw%201.mp4%3Fa%3Db&uid=7"
              "#/piano_qmvt_share");
    // Names are escaped byte by byte as UTF-8, and the & in a song name becomes %26, or "b" would
    // turn into a parameter of its own. Parameters keep the order given, and the last argument
    // picks another page.
    EXPECT_EQ(shareLink("u", {{"userName", "小明"}, {"songName", "a&b"}}, "stageShare", kPerformancePage),
              "https://share.example/ac/normal.html?url=u&userName=%E5%B0%8F%E6%98%8E&songName=a%26b#/stageShare");
    ShareWorksToWeChat::sharePageBaseUrl = base;
}

TEST(PreviewLabels, TheSubmitButtonTakesOneOfThreeLabels) {
    PlayPreviewVideoInfo info;
    EXPECT_EQ(submitLabelFor(true, info), SubmitLabel::Submit);
    info.isShowContinueBtn = true;
    EXPECT_EQ(submitLabelFor(true, info), SubmitLabel::Continue);
    info.isShowCompleteBtn = true;
    // isShowContinueBtn is still set here, so both flags compete.
    EXPECT_EQ(submitLabelFor(true, info), SubmitLabel::Complete) << "complete wins over continue";
    // Back to no flags: with a file this gives Submit, without one Complete.
    info = {};
    EXPECT_EQ(submitLabelFor(false, info), SubmitLabel::Complete) << "no file: only finishing is offered";
    EXPECT_STREQ(submitLabelText(SubmitLabel::Continue), "继续");
}

} // namespace
} // namespace pellomar::testing
