/*
 * Checks how the program starts and how it plays Lua scenarios, from parsing options and masking
 * secrets in text to whole runs through runProgram. The scenario tests swap in fake devices that
 * write down taps and notes, then step a runner by hand, one engine frame before each step. The
 * program tests let runProgram drive the frames and judge mainly by its exit status. The scenario
 * devices, the caught fault count and the working directory are shared by the whole process, so
 * tests set, clear or restore them around their own work.
 */
#include "platform/program/program.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/microphone.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/program/devices.h"
#include "platform/program/options.h"
#include "platform/program/scenario.h"
#include "platform/program/trace.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace pellomar;

namespace {

// Puts the program's name in front, as in a real argv, so parse({"--help"}) hands over a count of
// 2. The count is taken after the insertion.
ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pellomar");
    return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, ReadTheCommandLineAndNameWhatIsWrong) {
    ParsedOptions ok = parse({"--headless", "--edition", "nursery", "--seed", "7", "--open", "Game?a=1&b=2",
                              "--seconds", "3.5", "--developer"});
    // An empty exitNow means the program may go on. The check stops the test here because the
    // lines below read options that a refused command line need not have filled in.
    ASSERT_FALSE(ok.exitNow) << ok.message;
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.edition, Edition::Nursery);
    EXPECT_EQ(ok.options.seed, 7u);
    EXPECT_EQ(ok.options.open, "Game?a=1&b=2");
    EXPECT_DOUBLE_EQ(*ok.options.seconds, 3.5);
    EXPECT_TRUE(ok.options.developer);

    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    const Case bad[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--edition", "toys"}, "--edition toys: not an edition"},
        {{"--play", "/no/such/scenario.lua"}, "--play /no/such/scenario.lua: no such file"},
        {{"--mic", "/no/such.wav"}, "--mic /no/such.wav: no such file"},
        {{"--mic-font", "/no/such.sf2"}, "--mic-font /no/such.sf2: no such file"},
        {{"--seed", "many"}, "--seed"},
        {{"--device", "toaster"}, "--device toaster: not a device profile"},
        {{"--server", "file:///etc"}, "not an http:// or https:// address"},
    };
    for (auto& c : bad) {
        ParsedOptions p = parse(c.args);
        // Must stop the test when it fails: the next line dereferences exitNow, which is undefined
        // when it is empty.
        ASSERT_TRUE(p.exitNow) << c.says;
        EXPECT_EQ(*p.exitNow, 2);
        EXPECT_NE(p.message.find(c.says), std::string::npos) << p.message;
    }
    // Help also ends the program early but with status 0, so exitNow being set does not by itself
    // mean an error.
    EXPECT_EQ(*parse({"--help"}).exitNow, 0);
}

TEST(Trace, MasksSecrets) {
    EXPECT_EQ(maskSecrets(R"({"token":"abc123","name":"Lin"})"), R"({"token":"***","name":"Lin"})");
    EXPECT_EQ(maskSecrets("user=lin&password=hunter2&x=1"), "user=lin&password=***&x=1");
    // The word after the header name is masked even when no credential follows it.
    EXPECT_EQ(maskSecrets("Authorization: Bearer"), "Authorization: ***");
    EXPECT_EQ(maskSecrets("nothing to hide"), "nothing to hide");
    EXPECT_EQ(maskSecrets(R"({"telphone":"13800000001","zone":"86"})"), R"({"telphone":"***","zone":"86"})");
    EXPECT_EQ(maskSecrets("app/point?account=13800000001&app=P"), "app/point?account=***&app=P");
    // A result record carried inside another record, and in a form field.
    EXPECT_EQ(maskSecrets(R"({"raw":"{\"uid\":\"7\",\"token\":\"abc123\",\"phone\":\"13800000001\"}"})"),
              R"({"raw":"{\"uid\":\"7\",\"token\":\"***\",\"phone\":\"***\"}"})");
    // The same record percent-encoded: %22 is a quote, %3A a colon and %2C a comma. The masked
    // value has to end at its closing %22, leaving uid and the encoding around it as they were.
    EXPECT_EQ(maskSecrets("raw=%7B%22uid%22%3A%227%22%2C%22token%22%3A%22abc123%22%2C%22phone%22%3A%2213800000001%22%7D"),
              "raw=%7B%22uid%22%3A%227%22%2C%22token%22%3A%22***%22%2C%22phone%22%3A%22***%22%7D");
}

/// A screen where every node sits at (100 * depth, 50) and nodes named "covered..." cannot be touched.
struct FakeDevices : ScenarioDevices {
    // The three lists belong to the fixture, so they must outlive this object; TearDown takes the
    // devices away while the lists still exist.
    std::vector<std::string>* taps;
    std::vector<int>* heard;
    std::vector<float>* hertz;
    FakeDevices(std::vector<std::string>* t, std::vector<int>* h, std::vector<float>* hz)
        : taps(t), heard(h), hertz(hz) {}
    std::optional<glm::vec2> locate(const Node& n, std::string& why) override {
        // The comma operator fills in the reason first and then yields nullopt as the result. The
        // reason ends up in the runner's report after "cannot touch ...:".
        if (!n.activeInHierarchy()) return why = "it is hidden", std::nullopt;
        if (n.name().starts_with("covered")) return why = "it is covered by \"curtain\"", std::nullopt;
        return glm::vec2(100, 50);
    }
    // Keeps only the whole part of x, as text, so a tap at (100, 50) is recorded as "100".
    void tap(glm::vec2 at) override { taps->push_back(std::to_string(static_cast<int>(at.x))); }
    // Adds one entry to both lists for each note, so the same index in heard and hertz speaks of
    // the same note.
    bool hear(const std::vector<HeardNote>& notes) override {
        for (auto& n : notes) {
            heard->push_back(n.midi);
            hertz->push_back(n.hz);
        }
        return true;
    }
};

// Gives each test its own engine with a small "Home" scene. A test may call play() several times;
// the engine, the scene and the recorded lists then carry over from one script to the next.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        resetCaughtFaults();
        setScenarioDevices(std::make_unique<FakeDevices>(&taps, &heard, &hertz));
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        engine->scenes().addBuilder("Home", [](Scene& s) {
            Node& canvas = s.addRoot("Canvas");
            canvas.addChild("Play");
            canvas.addChild("covered button");
            // Starts hidden so that waitUntil has something to wait for and the report has a node
            // to leave out.
            canvas.addChild("Later").setActive(false);
            return true;
        });
        engine->scenes().load("Home");
        engine->frame();
    }
    void TearDown() override {
        // Drops the fake before the lists it points to are destroyed with the fixture.
        setScenarioDevices(nullptr);
        std::remove(file.c_str());
    }

    // Writes the script to the file, then alternates one frame and one step until the runner is no
    // longer Running. If maxFrames runs out first the result is Running, which matches neither
    // Passed nor Failed, so a stuck script fails its test. The runner stays in the member
    // afterwards for its report to be read.
    ScenarioRunner::State play(const std::string& source, int maxFrames = 2000) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the runner opens it.
        std::ofstream(file) << source;
        runner = std::make_unique<ScenarioRunner>(file);
        if (!runner->start()) return ScenarioRunner::State::Failed;
        for (int i = 0; i < maxFrames; ++i) {
            engine->frame();
            if (runner->step() != ScenarioRunner::State::Running) break;
            // Comes after the step, so with 30 the script can first see the node on the step of
            // index 31.
            if (i == revealLaterAt)
                if (Node* later = engine->scenes().active()->find("Canvas/Later")) later->setActive(true);
        }
        return runner->state();
    }

    // The expected messages quote this file name with a line number, so renaming it means changing
    // them too.
    std::string file = testing::TempDir() + "scenario_test.lua";
    // The loop index in play() starts at 0, so -1 never reveals the node.
    int revealLaterAt = -1;
    std::vector<std::string> taps;
    std::vector<int> heard;
    std::vector<float> hertz;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(ScenarioTest, PlaysThroughTapsWaitsAndTheMicrophone) {
    revealLaterAt = 30;
    EXPECT_EQ(play(R"(
        tap "Canvas/Play"
        waitUntil "Canvas/Later"
        tap "Later"
        sing "C4 D#4:0.25 - Bb3"
        play "445Hz:0.5 82.5hz"
        expect(exists "Canvas/Play")
        expect(not visible "Canvas/Nowhere")
    )"),
              ScenarioRunner::State::Passed)
        << runner->report();
    EXPECT_EQ(taps, (std::vector<std::string>{"100", "100"}));
    // C4 is 60, D#4 three semitones above is 63, Bb3 two below is 58, and the rest "-" is -1. The
    // last two come from the notes given in hertz, which carry 0 here.
    EXPECT_EQ(heard, (std::vector<int>{60, 63, -1, 58, 0, 0}));
    // Named notes and the rest carry 0 hertz. 445 and 82.5 are exact as floats, so comparing with
    // equality is sound.
    EXPECT_EQ(hertz, (std::vector<float>{0, 0, 0, 0, 445, 82.5f})) << "a frequency is heard as it is given";
}

TEST_F(ScenarioTest, AFailedStepNamesItsLineAndShowsTheVisibleTree) {
    EXPECT_EQ(play("step 'open the game'\n\ntap 'Canvas/covered button'\n"), ScenarioRunner::State::Failed);
    const std::string& report = runner->report();
    EXPECT_NE(report.find("scenario_test.lua:3"), std::string::npos) << report;
    EXPECT_NE(report.find("step \"open the game\""), std::string::npos) << report;
    EXPECT_NE(report.find("cannot touch Canvas/covered button: it is covered by \"curtain\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("  Canvas\n    Play\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Later"), std::string::npos) << "hidden nodes are not in the tree\n" << report;
    EXPECT_TRUE(taps.empty());
}

TEST_F(ScenarioTest, TimeoutsExpectationsAndScriptErrorsFail) {
    struct Case {
        const char* source;
        const char* says;
    };
    const Case cases[] = {
        {"waitUntil('Canvas/Never', 2)", "scenario_test.lua:1: waited 2 s for Canvas/Never"},
        {"\nexpect(1 == 2, 'one is two')", "scenario_test.lua:2: one is two"},
        {"\n\nfail 'gave up'", "scenario_test.lua:3: gave up"},
        {"expectText('Canvas/Play', 'Go')", "Canvas/Play shows \"nil\", not \"Go\""},
        {"sing 'H9'", "\"H9\" is not a note"},
        {"tap 'Canvas/Nowhere'", "cannot touch Canvas/Nowhere: there is no such node"},
        {"local x = nil; x.y = 1", "attempt to index a nil value"},
        {"this is not lua", "scenario_test.lua:1:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play(c.source), ScenarioRunner::State::Failed) << c.source;
        EXPECT_NE(runner->report().find(c.says), std::string::npos) << c.source << "\n" << runner->report();
    }
}

TEST_F(ScenarioTest, ScenariosReachNoClassOfTheApp) {
    // Lua reads an undefined global as nil, so this holds only while neither name is registered
    // with the script.
    EXPECT_EQ(play("expect(Node == nil and Engine == nil, 'classes are out of reach')"), ScenarioRunner::State::Passed)
        << runner->report();
}

} // namespace

namespace {

// Counts its frames through a pointer it does not own. The throw comes before the count, so a
// ticker that throws needs no counter; any other must be given one before its first frame.
struct Ticker : Behaviour {
    int* frames = nullptr;
    bool throws = false;
    void onFrame() override {
        if (throws) throw ScriptError("a broken hook");
        ++*frames;
    }
};

TEST(Program, AThrowingHookLeavesTheOthersRunningAndMakesTheStatusOne) {
    setLogEcho(false);
    resetCaughtFaults();
    int frames = 0;
    ProgramHooks hooks;
    // Capturing by reference works here because runProgram returns before frames goes out of
    // scope.
    hooks.start = [&](Engine& engine, const ProgramOptions&) {
        engine.scenes().addBuilder("Home", [&](Scene& s) {
            Node& n = s.addRoot("n");
            n.add<Ticker>().throws = true;
            n.add<Ticker>().frames = &frames;
            return true;
        });
        engine.scenes().load("Home");
    };
    const std::string data = testing::TempDir() + "program-test-data";
    const char* argv[] = {"pellomar", "--headless", "--seconds", "0.5", "--data-dir", data.c_str()};
    EXPECT_EQ(runProgram(6, argv, hooks), 1);
    EXPECT_GT(frames, 20) << "the healthy hook ran on every frame";
    EXPECT_GT(caughtFaults(), 20);

    // Clears the faults of the first run, so that the run without hooks starts from none and can
    // end with status 0.
    resetCaughtFaults();
    EXPECT_EQ(runProgram(6, argv, ProgramHooks{}), 0);
}

TEST(Program, ARelativeDataFolderIsHeldAsAnAbsolutePath) {
    setLogEcho(false);
    resetCaughtFaults();
    // Pictures below the data folder are read through "file://" addresses, which a relative path would break.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back after the run, before
    // the results are compared.
    std::filesystem::current_path(testing::TempDir());
    std::string writable, cache;
    ProgramHooks hooks;
    hooks.start = [&](Engine& engine, const ProgramOptions&) {
        // The folders are copied out from inside the start hook, while the run that set them is
        // still going.
        writable = folders().writable;
        cache = folders().cache;
        engine.scenes().addBuilder("Home", [](Scene& s) {
            s.addRoot("n");
            return true;
        });
        engine.scenes().load("Home");
    };
    // The "./" and the trailing slash are there to be tidied away: under a temporary folder /tmp/
    // the result must read /tmp/relative-data/here.
    const char* argv[] = {"pellomar", "--headless", "--seconds", "0.1", "--data-dir", "relative-data/./here/"};
    EXPECT_EQ(runProgram(6, argv, hooks), 0);
    std::filesystem::current_path(before);
    const std::string expected =
        (std::filesystem::path(testing::TempDir()) / "relative-data/here").lexically_normal().generic_string();
    EXPECT_EQ(writable, expected);
    EXPECT_EQ(cache, expected + "/cache");
}

TEST(Program, AnEarlyScenarioPlaysThroughTheStartUp) {
    setLogEcho(false);
    resetCaughtFaults();
    // The words outlive the test, so what they look at is shared with them.
    auto frames = std::make_shared<int>(0);
    auto sawStartUp = std::make_shared<bool>(false);
    ProgramHooks hooks;
    hooks.start = [frames](Engine& engine, const ProgramOptions&) {
        engine.scenes().addBuilder("Home", [frames](Scene& s) {
            // The ticker gets a bare pointer; the shared_ptr copies held by the hooks and the
            // words keep the counter alive.
            s.addRoot("n").add<Ticker>().frames = frames.get();
            return true;
        });
        engine.scenes().load("Home");
    };
    hooks.homeReady = [frames] { return *frames >= 10; };
    addScenarioWord("homeUp", [frames](std::span<const Value>) { return Value(*frames >= 10); });
    addScenarioWord("framesSoFar", [frames, sawStartUp](std::span<const Value>) {
        if (*frames == 0) *sawStartUp = true;
        return Value(*frames);
    });
    const std::string file = testing::TempDir() + "early-scenario.lua";
    // The script's first line records whether it ran at frame 0, the second insists that fewer
    // than 10 frames have passed, and the third waits for the tenth, for which it allows 5
    // seconds.
    std::ofstream(file) << "framesSoFar()\nexpect(not homeUp(), 'before the home screen')\n"
                           "waitUntil(function() return homeUp() end, 5, 'the home screen')\n";
    const std::string data = testing::TempDir() + "program-test-data";
    const char* early[] = {"pellomar",   "--headless", "--play-early", "--play",
                           file.c_str(), "--data-dir", data.c_str()};
    EXPECT_EQ(runProgram(7, early, hooks), 0);
    EXPECT_TRUE(*sawStartUp) << "its first line ran before the first frame";

    *frames = 0;
    const char* late[] = {"pellomar", "--headless", "--play", file.c_str(), "--data-dir", data.c_str()};
    // By now at least 10 frames have been counted, so homeUp() is already true, the script's
    // second line fails and the status is 1. This relies on the counter having been set back to 0,
    // or the home screen would count as ready from the start.
    EXPECT_EQ(runProgram(6, late, hooks), 1) << "a plain scenario starts once the home screen is up";
}

TEST(Program, AScenarioTheAppIsClosedInTheMiddleOfDoesNotPass) {
    setLogEcho(false);
    resetCaughtFaults();
    ProgramHooks hooks;
    hooks.start = [](Engine& engine, const ProgramOptions&) {
        engine.scenes().addBuilder("Home", [](Scene& s) {
            s.addRoot("n");
            return true;
        });
        engine.scenes().load("Home");
    };
    const std::string file = testing::TempDir() + "long-scenario.lua";
    // Far longer than the 0.3 seconds the run is given, so the script is certain to be still
    // waiting when the run ends.
    std::ofstream(file) << "wait(30)\n";
    const std::string data = testing::TempDir() + "program-test-data";
    // The window closed from outside ends the run as `--seconds` does: before the scenario's last line.
    const char* argv[] = {"pellomar", "--headless", "--seconds", "0.3", "--play", file.c_str(), "--data-dir",
                          data.c_str()};
    EXPECT_EQ(runProgram(8, argv, hooks), 1);
}

} // namespace

namespace {

struct Listener : Trackable {
    std::vector<float> heard;
    // Copies the samples, since a span only views memory that belongs to the caller.
    void onFrames(std::span<const float> frames) { heard.insert(heard.end(), frames.begin(), frames.end()); }
};

TEST(ScenarioMicrophone, SungNotesReachTheMicrophoneAtTheirPitch) {
    setLogEcho(false);
    // Removes any fake devices, so that scenarioDevices() below gives the ones that feed the
    // microphone.
    setScenarioDevices(nullptr);
    Engine engine(EngineSettings{.headless = true});
    Listener listener;
    microphone().addTap(bind(&listener, &Listener::onFrames));
    // Note 69 is the A at 440 Hz, with hertz left at 0 as for named notes, and -1 is a rest.
    ASSERT_TRUE(scenarioDevices().hear({{69, 0.5f, 0.8f, 0, Timbre::Voice}, {-1, 0.25f}}));
    for (int i = 0; i < 60; ++i) engine.frame();
    // Guards the loop below, which reads the first kRate / 4 samples by index.
    ASSERT_GT(listener.heard.size(), static_cast<std::size_t>(Microphone::kRate / 4));
    int crossings = 0;
    const std::size_t n = Microphone::kRate / 4; // the first quarter second is the A
    // Adds 1 wherever two neighbouring samples differ in sign; a sample of exactly 0 counts as
    // positive.
    for (std::size_t i = 1; i < n; ++i) crossings += (listener.heard[i - 1] < 0) != (listener.heard[i] < 0);
    // A tone crosses zero twice a cycle, so 440 Hz gives about 220 crossings in a quarter second:
    // 220 / 2 / 0.25 = 440. One crossing more or less shifts the result by 2 Hz, so the tolerance
    // of 8 allows four.
    EXPECT_NEAR(crossings / 2.0 / 0.25, 440.0, 8.0);
}

} // namespace
