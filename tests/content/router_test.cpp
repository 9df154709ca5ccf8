/*
 * Drives the router scene, LoadResourceScene, from a parameter string to the scene it opens or
 * back to Home. Each test puts files and JSON replies on a local folder server, opens the router
 * with open(), and runs frames until the expected scene is on top. It then checks the parameters
 * handed on, the stored files, the toasts shown and how often each address was requested. Much of
 * the state belongs to the process, such as the scene manager, the host, the mini-game index and
 * the lesson records, so the fixture sets it up and the destructor takes back what refers to the
 * fixture. Home is opened first, as the place the router returns to.
 */
#include "bridge/api/api_client_sender.h"
#include "bridge/api/api_request.h"
#include "bridge/register_types.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/lessons/zip_manager.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "content/records/stave_practice_data.h"
#include "content/register_types.h"
#include "content/router/file_checks.h"
#include "content/router/load_resource_scene.h"
#include "core/lua/panel_manager.h"
#include "core/register_types.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "folder_server.h"
#include "platform/base/log.h"
#include "platform/data/digest.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/register_types.h"
#include "platform/render/graphic.h"
#include "platform/script/type.h"
#include "standins/host/standin_host.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

/// The targets the router may open in these tests; any other name is a screen this build lacks.
const char* const kTargets[] = {"Home",
                                "ZEZErizuz",
                                "ORGMobileTunerScene",
                                "GameScene",
                                "StavePractice",
                                "HomeWorkScene",
                                "QuestionBankScene",
                                "LittleGameScene",
                                "MovePicturePlayGameScene"};

// The targets are empty scenes, so a test sees that a target opened and with which parameters, not
// what the real screen does with them.
class RouterTest : public ::testing::Test {
protected:
    RouterTest() {
        // The registry is global and a new fixture is built for each test, so the types are
        // registered on the first one alone.
        static bool registered = false;
        if (!registered) {
            platform::registerTypes(Registry::global());
            core::registerTypes(Registry::global());
            bridge::registerTypes(Registry::global());
            content::registerTypes(Registry::global());
            registered = true;
        }
        root = fs::temp_directory_path() / ("router_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "server/v9");
        saved = folders();
        // The packaged folder stays the real one, while data and cache move below the test's root.
        // What the router stores can therefore be checked and deleted.
        setFolders({saved.packaged, (root / "data").string(), (root / "cache").string()});
        HttpClient::setReachability(Reachability::ViaLocalArea);
        server = std::make_unique<testing::FolderServer>(root / "server");
        APIRequest::useServer(server->url());
        ApiSender::wired() = sendThroughApiClient;
        host = std::make_unique<standin::StandinHost>(
            standin::HostSettings{server->url(), (root / "album").string(), (root / "host").string(), "", "pellomar"});
        setHostApp(host.get());
        APIRequest::nativeHeadersDict.reset();
        ApplicationData::Instance().appType = Appersion::Organization;
        LessonUtil::clearInUse();
        // No mini-game archives here: the index is in at once.
        LittleGameAssetsTools::HandleData::resetForTests();
        // With the switches off, Init needs no address and the index counts as ready at once. This
        // has to come before a scene is opened, because the router waits for the index. Tests
        // about archives reset the index and turn the switches on themselves.
        LittleGameAssetsTools::setSwitches(false, false);
        LittleGameAssetsTools::HandleData::Init();

        content::addScenes(world.engine());
        for (const char* name : kTargets)
            world.engine().scenes().addBuilder(name, [](Scene& scene) {
                scene.addRoot("Canvas");
                return true;
            });
        // Stands in for the script function that shows a toast. The call carries a table whose
        // "data" field is the text, and the texts are kept in order so a test can look at the last
        // one.
        auto shown = scriptCallable(
            [this](std::span<const Value> args) {
                if (!args.empty() && args[0].kind() == Value::Kind::Table) toasts.push_back(args[0]["data"].asText());
                return Value();
            },
            "ShowToast");
        auto quiet = scriptCallable([](std::span<const Value>) { return Value(); }, "Quiet");
        // The callable holds a pointer to this fixture, so the destructor has to replace the table
        // before the fixture is gone.
        PanelManager::Instance().Init(
            Value(ValueEntries{{"ShowToast", Value(shown)}, {"HideToast", Value(quiet)}, {"ShowPanel", Value(quiet)}}));
        ZqSceneManager::Instance()->Init();
        // Setting the variable ROUTER_ECHO to any value, even an empty one, prints the log while
        // the tests run.
        setLogEcho(getenv("ROUTER_ECHO") != nullptr);
        ZqSceneManager::Instance()->Open("Home", "");
        // Waits for Home to be on top, since the scene only opens while frames run. wentBack()
        // relies on Home lying below the router.
        until([&] { return top() == "Home"; });
    }
    // Cuts off new requests and takes away the script functions before the HTTP client, host and
    // server go. The folders are put back last, just before the files are deleted.
    ~RouterTest() override {
        ApiSender::wired() = nullptr;
        PanelManager::Instance().Init(Value(ValueEntries{}));
        HttpClient::shutdownGlobal();
        setHostApp(nullptr);
        host.reset();
        server.reset();
        setFolders(saved);
        fs::remove_all(root);
    }

    /// A file the server hands out, under its path.
    void serve(const std::string& path, const std::string& body) {
        // Replaces a file that is already there, so a test can change the server's answer between
        // two openings.
        fs::create_directories((root / "server" / path).parent_path());
        ASSERT_TRUE(writeFileAtomic((root / "server" / path).string(), body));
    }
    // The path is written without a leading slash, unlike the paths given to hits().
    std::string url(const std::string& path) const { return server->url() + path; }

    // The parameters form one string of key=value pairs joined by "&", and "redirect" names the
    // scene to open once loading is done.
    void open(const std::string& params) { ZqSceneManager::Instance()->Open("LoadResourceScene", params); }
    // Gives an empty string while there is no current scene, so waiting loops can compare it at
    // any time.
    std::string top() const {
        Scene* s = ZqSceneManager::Instance()->GetCurrentScene();
        return s ? s->name() : "";
    }
    /// Runs frames until the condition holds; false after a few seconds of wall time.
    bool until(const std::function<bool()>& condition, double seconds = 8) { return world.until(condition, seconds); }
    bool opened(const std::string& target) {
        return until([&] { return top() == target; });
    }
    /// The router went back to where it was opened from.
    bool wentBack() {
        return until([&] { return top() == "Home"; });
    }
    std::string param(const std::string& key) { return ZqSceneManager::GetParams(key, "<none>"); }
    std::string lessonFile(const std::string& lesson, const std::string& name) {
        return (root / "data/lessons" / lesson / name).string();
    }
    // Works on a copy of the server's counters. A path that was not requested since the last reset
    // counts as 0.
    int hits(const std::string& path) {
        auto h = server->hits();
        return h.count(path) ? h[path] : 0;
    }

    testing::TestWorld world;
    fs::path root;
    Folders saved;
    std::unique_ptr<testing::FolderServer> server;
    std::unique_ptr<standin::StandinHost> host;
    std::vector<std::string> toasts;
};

// Each case leaves out something its route needs: the redirect itself, a scene that exists, a
// known mode, the score behind the music address, or the data for the given index. The toast must
// name that reason and the router must then return to Home.
TEST_F(RouterTest, EveryWayOutWithoutATargetSaysWhyAndGoesBack) {
    struct Case {
        const char* params;
        const char* toast;
    };
    const Case cases[] = {
        {"lessonId=5", "缺少url参数！"},
        {"redirect=NoSuchScene", LoadResourceScene::kNotReady},
        {"redirect=ZEZErizuz&lessonId=5&mode=other", "缺少参数!"},
        {"redirect=MovePicturePlayGameScene&musicUrl=x", "曲谱连接有误 "},
        {"redirect=LittleGameScene&jsonData={}&materialIndex=2", "ERROR：数据异常！"},
    };
    for (const Case& c : cases) {
        toasts.clear();
        open(c.params);
        // Home is still on top right after open(), so wentBack() alone would succeed before the
        // router had even appeared.
        ASSERT_TRUE(opened("LoadResourceScene")) << c.params;
        EXPECT_TRUE(wentBack()) << c.params;
        ASSERT_FALSE(toasts.empty()) << c.params;
        EXPECT_EQ(toasts.back(), c.toast) << c.params;
    }
    // Without question ids the question bank goes back on the first frame, without a word.
    toasts.clear();
    open("redirect=QuestionBankScene");
    EXPECT_TRUE(wentBack());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(RouterTest, ATargetThatNeedsNothingOpensAtOnceWithEveryParameter) {
    open("redirect=ORGMobileTunerScene&tuner=7");
    ASSERT_TRUE(opened("ORGMobileTunerScene"));
    EXPECT_EQ(param("redirect"), "ORGMobileTunerScene");
    EXPECT_EQ(param("tuner"), "7");
    // The tuner needs no files, so the router must pass through without asking the server for
    // anything.
    EXPECT_TRUE(server->hits().empty());
    // Leaving the target leaves the router too.
    ZqSceneManager::Instance()->BackScene();
    EXPECT_TRUE(wentBack());
}

// Takes the readiness away that the constructor had set up, and then shows that the router holds
// still for 30 frames and goes on after Init, although this target uses no mini-game.
TEST_F(RouterTest, NoRouteRunsBeforeTheMiniGameIndexIsIn) {
    LittleGameAssetsTools::HandleData::resetForTests();
    open("redirect=ORGMobileTunerScene&tuner=7");
    for (int i = 0; i < 30; ++i) world.frames(1);
    EXPECT_EQ(top(), "LoadResourceScene");
    LittleGameAssetsTools::HandleData::Init();
    EXPECT_TRUE(opened("ORGMobileTunerScene"));
}

// The description names a video, two pictures and an archive. The archive covers the video and
// a.png, so one request for it and one for b.png are enough, and the zip must be unpacked before
// the router decides what is still lacking.
TEST_F(RouterTest, AZippedLessonThatLacksOneImageFetchesTheZipAndThatImage) {
    // The archive holds the video under its bare name and one of the two pictures.
    const std::string zipFolder = (root / "zipsrc").string();
    fs::create_directories(zipFolder);
    fs::create_directories(root / "server/files");
    ASSERT_TRUE(writeFileAtomic(zipFolder + "/clip", "video"));
    ASSERT_TRUE(writeFileAtomic(zipFolder + "/a.png", "picture a"));
    ASSERT_TRUE(
        ZipManager::Instance().MakeZipFile(zipFolder, (root / "server/files/lesson.zip").string(), {}, 6, "", "", ""));
    serve("files/b.png", "picture b");
    // The event data is JSON inside a JSON string, hence the escaped quotes. After parsing, the
    // inner text is what is written to main.json and handed to the target.
    const std::string reply =
        R"({"error":0,"message":"","data":{"video_url":")" + url("files/clip") +
        R"(","event_data":"{\"resources\":[]}","name":"小星星","course_id":"c1","is_use_zip":true,)"
        R"("zip_src":")" +
        url("files/lesson.zip") +
        R"(","materials":[)"
        R"({"type":"image","url":")" +
        url("files/a.png") +
        R"("},)"
        R"({"type":"image","url":")" +
        url("files/b.png") +
        R"("}],)"
        R"("course":{"id":"c1","level":"advanced"}}})";
    serve("v9/lessons/600", reply);

    open("redirect=ZEZErizuz&mode=play&lessonId=600");
    ASSERT_TRUE(opened("ZEZErizuz"));
    EXPECT_EQ(hits("/files/lesson.zip"), 1);
    EXPECT_EQ(hits("/files/b.png"), 1);
    // These two came out of the archive, so their own addresses are not used.
    EXPECT_EQ(hits("/files/a.png"), 0);
    EXPECT_EQ(hits("/files/clip"), 0);
    // The bare video name was given its ".mp4"; the archive is gone and its marker stays.
    EXPECT_EQ(readTextFile(lessonFile("600", "clip.mp4")).value_or(""), "video");
    EXPECT_EQ(readTextFile(lessonFile("600", "b.png")).value_or(""), "picture b");
    EXPECT_FALSE(fs::exists(lessonFile("600", "lesson.zip")));
    EXPECT_TRUE(fs::exists(lessonFile("600", "lesson.zip.dat")));
    EXPECT_EQ(readTextFile(lessonFile("600", "main.json")).value_or(""), R"({"resources":[]})");
    EXPECT_EQ(param("mainVideoPath"), lessonFile("600", "clip.mp4"));
    EXPECT_EQ(param("event_data"), R"({"resources":[]})");
    EXPECT_EQ(param("lessonId"), "600");
    EXPECT_EQ(LessonData::Instance().lessonName, "小星星");
    EXPECT_EQ(LessonData::Instance().courseData.level, CourseLevel::advanced);

    // A second opening finds everything stored: nothing but the description is asked for.
    ZqSceneManager::Instance()->BackScene();
    ASSERT_TRUE(wentBack());
    // Clears the counters so that the second opening can be compared as a whole. The marker file
    // and the unpacked files are what spares it the downloads.
    server->reset();
    open("redirect=ZEZErizuz&mode=play&lessonId=600");
    ASSERT_TRUE(opened("ZEZErizuz"));
    EXPECT_EQ(server->hits(), (std::map<std::string, int>{{"/v9/lessons/600", 1}}));
}

// The server answers, but with an error code. Its message has to reach the toast, and no lesson
// may be taken over from such a reply.
TEST_F(RouterTest, AFailedLessonReplyShowsItsStatusAndGoesBack) {
    serve("v9/lessons/7", R"({"error":3,"message":"gone"})");
    open("redirect=ZEZErizuz&mode=play&lessonId=7");
    ASSERT_TRUE(opened("LoadResourceScene"));
    EXPECT_TRUE(wentBack());
    ASSERT_FALSE(toasts.empty()) << "the server's words outlast the page";
    EXPECT_NE(toasts.back().find("gone"), std::string::npos) << toasts.back();
    EXPECT_EQ(LessonData::Instance().lessonId, "");
}

// Three replies without a usable record: a page that is not JSON, a null data field, and a
// combination whose knowledge set is empty. Each must end at Home and not in a target that opens
// without content.
TEST_F(RouterTest, ACombinedLessonWhoseRecordIsNoneGoesBackInsteadOfOpening) {
    // The folder server answers any query of the route with the same file.
    for (const char* reply : {"<html><body>502 Bad Gateway</body></html>", R"({"error":0,"data":null})",
                              R"({"error":0,"data":{"is_combination":true,"knowledge_set":{}}})"}) {
        serve("v9/lessons/lesson_info", reply);
        open("redirect=ZEZErizuz&mode=play&combine=1&lessonId=c1&courseId=k");
        ASSERT_TRUE(opened("LoadResourceScene")) << reply;
        EXPECT_TRUE(wentBack()) << reply;
    }
}

// The second of three pictures is not on the server. The downloads run in list order and stop at
// the first failure, so one.png is requested and three.png is not, and the failed file leaves
// neither its name nor a temporary one behind.
TEST_F(RouterTest, A404ToastsAndGoesBackWithoutFetchingTheRest) {
    serve("files/one.png", "1");
    serve("files/three.png", "3");
    const std::string game = R"({"data":{"materials":[{"type":"image","url":")" + url("files/one.png") +
                             R"("},{"type":"image","url":")" + url("files/two.png") + R"("},{"type":"image","url":")" +
                             url("files/three.png") + R"("}]}})";
    open("redirect=HomeWorkScene&lessonId=h1&materialIndex=1&jsonData=" + game);
    ASSERT_TRUE(opened("LoadResourceScene"));
    EXPECT_TRUE(wentBack());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "文件下载失败：404");
    EXPECT_EQ(hits("/files/three.png"), 0);
    EXPECT_FALSE(fs::exists(lessonFile("h1", "two.png")));
    EXPECT_FALSE(fs::exists(lessonFile("h1", "two.png.tmp")));
}

TEST_F(RouterTest, HomeworkOfSeveralMaterialsQueuesThemAllAndHandsOverTheFirstGame) {
    // Each file's content is its own name, which keeps the three apart.
    for (const char* f : {"m0.png", "m1.png", "m2.png"}) serve(std::string("files/") + f, f);
    std::string list = R"({"materials":[)";
    // Builds three materials whose game groups are {"n":0}, {"n":1} and {"n":2}, with a comma in
    // front of all but the first. The number shows which game the router hands over as GameData.
    for (int i = 0; i < 3; ++i)
        list += std::string(i ? "," : "") + R"({"type":"image","url":")" + url("files/m" + std::to_string(i) + ".png") +
                R"(","game_group":{"n":)" + std::to_string(i) + "}}";
    list += "]}";
    open("redirect=HomeWorkScene&lessonId=h2&allCount=3&gameType=7&jsonData=" + list);
    ASSERT_TRUE(opened("HomeWorkScene"));
    for (const char* f : {"m0.png", "m1.png", "m2.png"}) EXPECT_TRUE(fs::exists(lessonFile("h2", f))) << f;
    EXPECT_EQ(param("GameData"), R"({"n":0})");

    // A count far past the list opens the homework as promptly, with what the list holds.
    ZqSceneManager::Instance()->BackScene();
    ASSERT_TRUE(wentBack());
    // The count comes from outside and must be limited by the list's three entries. opened() gives
    // up after 8 seconds, so work that grew with two thousand million would fail here.
    open("redirect=HomeWorkScene&lessonId=h2&allCount=2000000000&gameType=7&jsonData=" + list);
    ASSERT_TRUE(opened("HomeWorkScene"));
    EXPECT_EQ(param("GameData"), R"({"n":0})");
}

// The score reply leads to two files: the score goes to data/qvt and the audio to data/audio, each
// under the last part of its address. The practice records then point to the local copies and not
// to the server.
TEST_F(RouterTest, AScoreIsFetchedThroughATemporaryNameAndFillsThePracticeRecords) {
    serve("files/song.qvt", "<score-partwise/>");
    serve("files/song.mp3", "full");
    serve("v9/score/42", R"({"errcode":0,"data":{"score":{"qvtsrc":")" + url("files/song.qvt") +
                             R"(","original_url":")" + url("files/song.mp3") +
                             R"(","name":"两只老虎","diff":1,"thumb":"t.png","song":{"tempo":96,"beats":32}}}})");
    open("redirect=GameScene&scoreId=42");
    ASSERT_TRUE(opened("GameScene"));
    // A reference to the shared record, so after the second opening it shows what that opening
    // stored.
    const auto& stave = StavePracticeData::Instance();
    EXPECT_EQ(stave.qvt_url, (root / "data/qvt/song.qvt").string());
    EXPECT_EQ(readTextFile(stave.qvt_url).value_or(""), "<score-partwise/>");
    EXPECT_EQ(stave.mp3_url1, (root / "data/audio/song.mp3").string());
    // The reply has one audio address, so the second slot must be empty and not hold something
    // from an earlier score.
    EXPECT_EQ(stave.mp3_url2, "");
    EXPECT_EQ(stave.scoreName, "两只老虎");
    EXPECT_EQ(PlayData::Instance().type, 2);
    EXPECT_EQ(PlayData::Instance().tempo, 96);

    // A transfer cut off half-way leaves only a temporary file, which is not taken for the score next time.
    ZqSceneManager::Instance()->BackScene();
    ASSERT_TRUE(wentBack());
    fs::remove(stave.qvt_url);
    // Imitates the transfer that broke off: the final name is missing and half a score lies under
    // the temporary one. The single request below proves that the half was not used, and the
    // content that it was replaced.
    ASSERT_TRUE(writeFileAtomic(stave.qvt_url + ".tmp", "<score-pa"));
    server->reset();
    open("redirect=GameScene&scoreId=42");
    ASSERT_TRUE(opened("GameScene"));
    EXPECT_EQ(hits("/files/song.qvt"), 1);
    EXPECT_EQ(readTextFile(stave.qvt_url).value_or(""), "<score-partwise/>");
}

// Goes through three states of one score: the server sends bytes that are no score, the server
// sends a good one, and a bad file already lies in the store. The check runs on a fresh download
// before it gets its final name, and on a stored file before it is used.
TEST_F(RouterTest, AScoreThatCannotBeReadIsNeverKeptAndIsFetchedAgain) {
    // The score engine's check, as the app adds it: here, a score is what starts as one.
    addReadableCheck(
        ".qvt", [](const std::string& path) { return readTextFile(path).value_or("").starts_with("<score-partwise"); });
    serve("files/song.mp3", "full");
    serve("v9/score/42", R"({"errcode":0,"data":{"score":{"qvtsrc":")" + url("files/song.qvt") +
                             R"(","original_url":")" + url("files/song.mp3") +
                             R"(","name":"两只老虎","diff":1,"thumb":"t.png","song":{"tempo":96,"beats":32}}}})");
    const std::string stored = (root / "data/qvt/song.qvt").string();
    static constexpr char kRandom[] = "\x8f\x02PK\xff random bytes \x00\x13";
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    // The one subtracted is the terminator that the compiler adds to the literal.
    serve("files/song.qvt", std::string(kRandom, sizeof kRandom - 1));
    open("redirect=GameScene&scoreId=42");
    ASSERT_TRUE(opened("LoadResourceScene"));
    EXPECT_TRUE(wentBack());
    ASSERT_FALSE(toasts.empty());
    EXPECT_NE(toasts.back().find("文件不完整或已损坏"), std::string::npos) << toasts.back();
    EXPECT_FALSE(fs::exists(stored)) << "an unreadable score never takes its name";

    // The server behaves again: the next start fetches it.
    serve("files/song.qvt", "<score-partwise/>");
    server->reset();
    open("redirect=GameScene&scoreId=42");
    ASSERT_TRUE(opened("GameScene"));
    EXPECT_EQ(hits("/files/song.qvt"), 1);
    EXPECT_EQ(readTextFile(stored).value_or(""), "<score-partwise/>");

    // A score kept before it could be checked, and unreadable, is fetched again rather than served.
    ZqSceneManager::Instance()->BackScene();
    ASSERT_TRUE(wentBack());
    ASSERT_TRUE(writeFileAtomic(stored, "garbage"));
    // The audio file is still stored and good, and the counter starts at zero, so the one hit
    // below belongs to the unreadable score.
    server->reset();
    open("redirect=GameScene&scoreId=42");
    ASSERT_TRUE(opened("GameScene"));
    EXPECT_EQ(hits("/files/song.qvt"), 1);
    EXPECT_EQ(readTextFile(stored).value_or(""), "<score-partwise/>");
    // The check is kept per file ending for the whole process, so it is replaced with an empty one
    // for the tests that follow.
    addReadableCheck(".qvt", {});
}

// Calls the router's completion step by hand to test the hold on its own. With needBack set, the
// first call runs the callback and the router stays. The second call opens the target although the
// test did not clear needBack, so the hold works once.
TEST_F(RouterTest, ASignInAlertWaitsForTheLoadingAndThenLetsTheTargetOpen) {
    open("redirect=ZEZErizuz&mode=play&lessonId=9");
    ASSERT_TRUE(opened("LoadResourceScene"));
    auto* scene = ZqSceneManager::Instance()->GetCurrentScene()->findComponent<LoadResourceScene>(true);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->progressLineImage);
    // The progress bar has to start empty, and the fill amount has an effect on an image of the
    // Filled type.
    EXPECT_EQ(scene->progressLineImage->fillAmount(), 0);
    EXPECT_EQ(scene->progressLineImage->type(), ImageType::Filled);
    int alerts = 0;
    scene->needBack = true;
    scene->allResourcesCompleteCallback = [&] { ++alerts; };
    scene->AllResourcesComplete();
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(top(), "LoadResourceScene");
    scene->AllResourcesComplete();
    EXPECT_TRUE(opened("ZEZErizuz"));
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// Takes the router through the whole archive path: it asks the index what game type 4 lacks,
// downloads it, checks it against the version list, stores it with its side file, and opens the
// game.
TEST_F(RouterTest, AGamesMissingArchiveIsFetchedCheckedAndMarkedBeforeTheGameOpens) {
    using namespace LittleGameAssetsTools;
    serve("mini/ganswer_balancegame.ab", "archive bytes");
    // The text "archive bytes" is 13 bytes long, which gives the size behind the separator.
    const std::string record = md5Hex(std::string_view("archive bytes")) + "█13";
    serve("mini/ab-fileList.txt", "█4█ganswer_balancegame█assets/games/balance/\n\tbalance.lua\n");
    serve("mini/ab-md5List.xen", "█\n\t" + record + "█ganswer_balancegame.ab\n");
    for (const char* f : {"mini/ab-rely.txt", "mini/LittleGame_routingTable.txt", "mini/LittleGame_routingABRely.txt"})
        serve(f, "");
    // The fixture has already made the index ready with the switches off. The reset makes Init
    // start over, this time with the lists from the server.
    HandleData::resetForTests();
    setSwitches(true, true);
    HandleData::Init(url("mini"));
    const std::string game = R"({"data":[{"game_type":4,"game_data":[]}]})";
    open("redirect=LittleGameScene&gameType=4&materialIndex=0&jsonData=" + game);
    ASSERT_TRUE(opened("LittleGameScene"));
    const std::string stored = (root / "data/AssetBundle_LittleGames/ganswer_balancegame.ab").string();
    EXPECT_EQ(readTextFile(stored), "archive bytes");
    EXPECT_EQ(readTextFile(stored + ".txt"), record);

    // Bytes that are not what the version table says never take the archive's name.
    ZqSceneManager::Instance()->BackScene();
    ASSERT_TRUE(wentBack());
    fs::remove(stored);
    fs::remove(stored + ".txt");
    // One letter differs and the length is still 13, so the size agrees with the record and the
    // MD5 does not.
    serve("mini/ganswer_balancegame.ab", "archive bytez");
    // An archive is handed out once per frame, so a new frame has to begin before the router can
    // be given the same one again.
    world.frames(1);
    open("redirect=LittleGameScene&gameType=4&materialIndex=0&jsonData=" + game);
    // The list of toasts was not cleared, so this wait also depends on the first opening having
    // shown none.
    ASSERT_TRUE(until([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts.back(), "文件下载失败：文件不完整或已损坏");
    ASSERT_TRUE(wentBack());
    EXPECT_FALSE(fs::exists(stored));
    EXPECT_FALSE(fs::exists(stored + ".tmp"));
    // The switches are process state, so they go back to what the constructor uses.
    setSwitches(false, false);
}

// A refused update is no failure as long as an earlier whole version is stored. The test above has
// nothing stored when its download is refused, so the router goes back with a toast, whereas here
// the game opens with what it has.
TEST_F(RouterTest, AnArchiveWhoseUpdateIsRefusedStaysAndItsGameStillOpens) {
    using namespace LittleGameAssetsTools;
    // "version one", "version two" and "version 2!!" are all 11 bytes long, so the sizes agree
    // throughout and the MD5 makes the difference.
    const std::string version1 = md5Hex(std::string_view("version one")) + "█11";
    serve("mini/ganswer_balancegame.ab", "version one");
    serve("mini/ab-fileList.txt", "█4█ganswer_balancegame█assets/games/balance/\n\tbalance.lua\n");
    serve("mini/ab-md5List.xen", "█\n\t" + version1 + "█ganswer_balancegame.ab\n");
    for (const char* f : {"mini/ab-rely.txt", "mini/LittleGame_routingTable.txt", "mini/LittleGame_routingABRely.txt"})
        serve(f, "");
    HandleData::resetForTests();
    setSwitches(true, true);
    HandleData::Init(url("mini"));
    const std::string game = R"({"data":[{"game_type":4,"game_data":[]}]})";
    open("redirect=LittleGameScene&gameType=4&materialIndex=0&jsonData=" + game);
    ASSERT_TRUE(opened("LittleGameScene"));
    ZqSceneManager::Instance()->BackScene();
    ASSERT_TRUE(wentBack());

    // The index names a new version; what the server hands out is not it.
    serve("mini/ab-md5List.xen", "█\n\t" + md5Hex(std::string_view("version two")) + "█11█ganswer_balancegame.ab\n");
    serve("mini/ganswer_balancegame.ab", "version 2!!");
    // The new list is read only after a reset, as the index counts as ready from the first
    // opening.
    HandleData::resetForTests();
    HandleData::Init(url("mini"));
    world.frames(5);
    const std::string stored = (root / "data/AssetBundle_LittleGames/ganswer_balancegame.ab").string();
    EXPECT_EQ(readTextFile(stored), "version one") << "the clean-up keeps a whole earlier version";
    // The counters run on from the first opening, so the test compares with this value instead of
    // expecting 1.
    const auto before = hits("/mini/ganswer_balancegame.ab");
    open("redirect=LittleGameScene&gameType=4&materialIndex=0&jsonData=" + game);
    ASSERT_TRUE(opened("LittleGameScene"));
    EXPECT_EQ(hits("/mini/ganswer_balancegame.ab"), before + 1) << "the new version was asked for";
    EXPECT_EQ(readTextFile(stored), "version one");
    // The side file must go on describing the bytes that are really there. With the new record
    // beside the old archive, the update would look done and would not be asked for again.
    EXPECT_EQ(readTextFile(stored + ".txt"), version1);
    EXPECT_FALSE(fs::exists(stored + ".tmp"));
    setSwitches(false, false);
}

} // namespace
} // namespace pellomar
