/*
 * Checks how a scene's pieces move, light up and speak over time, then runs whole builds that end
 * in a video. The motion, lyric and cue cases are plain calculations on values set in the test.
 * The video case writes a scene and recipes to a temporary folder, builds them and samples single
 * pixels of the result through ffmpeg, so it needs that program on the shell's path. Its steps
 * lean on each other: a later build is judged by what the earlier one left on disk.
 */
#include "media/recipe.h"
#include "media/scene_parts.h"
#include "media/scene_video.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pellomar_dirs.h"

namespace pellomar::media {
namespace {

namespace fs = std::filesystem;

TEST(SceneMotion, PopsInMovesAlongItsKeysAndLeaves) {
    SceneMotion m;
    m.from = 1;
    m.to = 5;
    m.pop = 0.5f;
    // Flat triples of time, x and y: at (0, 0) when the time is 2 and at (100, 50) when it is 4.
    // Outside those times the nearest key's place holds.
    m.keys = {2, 0, 0, 4, 100, 50};
    m.hop = 20;
    m.facesWay = true;
    struct Case {
        double t;
        float scale, x, y;
        bool mirrored;
    };
    // At 1.5 the half-second pop that began at 1 is over, so the scale is 1. Time 3 is midway
    // between the keys, so x is 50 and y is 25 plus the full hop of 20. Leaving starts at 5 and
    // also takes half a second: 5.25 gives half size and 6 gives none.
    for (const Case& c : {Case{0.5, 0, 0, 0, false}, Case{1.5, 1, 0, 0, false}, Case{3, 1, 50, 25 + 20, false},
                          Case{4.5, 1, 100, 50, false}, Case{5.25, 0.5f, 100, 50, false}, Case{6, 0, 100, 50, false}}) {
        auto pose = m.poseAt(c.t);
        EXPECT_NEAR(pose.scale, c.scale, 1e-3) << c.t;
        EXPECT_NEAR(pose.offset.x, c.x, 1e-3) << c.t;
        EXPECT_NEAR(pose.offset.y, c.y, 1e-3) << "halfway between keys it is at the top of its hop, at " << c.t;
        EXPECT_EQ(pose.mirrored, c.mirrored) << c.t;
    }
    // Time 3 lies past the last key, where nothing moves any more, so the direction has to come
    // from the last stretch walked.
    m.keys = {0, 100, 0, 2, -100, 0};
    EXPECT_TRUE(m.poseAt(1).mirrored) << "a walker going left faces left";
    EXPECT_TRUE(m.poseAt(3).mirrored) << "and keeps facing where it went";
}

TEST(SceneMotion, BeatsRepeatEachPeriod) {
    SceneMotion m;
    m.bob = 10;
    m.pulse = 0.2f;
    m.sway = 8;
    m.period = 2;
    // With a period of 2, time 0.5 is a quarter beat, where sway and pulse peak at 8 degrees and 1
    // + 0.2, while the bob peaks at half a beat.
    auto still = m.poseAt(0), half = m.poseAt(1), quarter = m.poseAt(0.5);
    EXPECT_NEAR(still.offset.y, 0, 1e-4);
    EXPECT_NEAR(half.offset.y, 10, 1e-4) << "a bob is highest half a period in";
    EXPECT_NEAR(quarter.scale, 1.2f, 1e-4);
    EXPECT_NEAR(quarter.degrees, 8, 1e-4);
    EXPECT_NEAR(m.poseAt(2.5).scale, quarter.scale, 1e-4);
}

TEST(SceneMotion, BeatsOnlyInTheirSpansAndStartThereAtRest) {
    SceneMotion m;
    m.sway = 10;
    m.bob = 6;
    m.period = 1;
    // Flat pairs of start and end: the beats run from 2 to 4 and from 6 to 7.
    m.moves = {2, 4, 6, 7};
    struct Case {
        double t;
        float degrees, bob;
    };
    // At 1.25 and 5.25 a running sway would be at its full 10, so the zeros show that nothing
    // beats outside the spans. At 6.1 the beat is still fading in at half strength: 0.5 * 10 * sin
    // 36° for the sway and 0.5 * 3 * (1 - cos 36°) for the bob.
    for (const Case& c : {Case{1.25, 0, 0}, Case{2, 0, 0}, Case{2.25, 10, 3}, Case{2.5, 0, 6}, Case{3.25, 10, 3},
                          Case{4.5, 0, 0}, Case{5.25, 0, 0}, Case{6.1, 0.5f * 10 * 0.5878f, 0.5f * 3 * 0.19098f}}) {
        auto pose = m.poseAt(c.t);
        EXPECT_NEAR(pose.degrees, c.degrees, 1e-3) << c.t;
        EXPECT_NEAR(pose.offset.y, c.bob, 1e-3) << c.t;
    }
    // Without the fade the sway here would be about 3.09 degrees, over the bound of about 2.5.
    EXPECT_LT(std::abs(m.poseAt(3.95).degrees), 10 * 0.25f + 1e-3) << "it dies away at the end of its span";
}

TEST(SceneLyric, LightsTheWordBeingSung) {
    SceneLyric lyric;
    lyric.times = {1, 1.5, 2, 3};
    // The answer is the last word whose start is not after the time, so a start counts as reached
    // at its exact second; -1 means none has begun, and the last word stays lit.
    for (auto [t, word] : {std::pair{0.0, -1}, {1.0, 0}, {1.7, 1}, {2.9, 2}, {3.0, 3}, {60.0, 3}})
        EXPECT_EQ(lyric.wordAt(t), word) << t;
}

TEST(VoiceCues, SecondsAndFilesBySemicolons) {
    std::vector<VoiceCue> cues;
    std::string error;
    ASSERT_TRUE(parseVoiceCues("0.5 a/hi.mp3; 30 a/quiz.mp3;", cues, &error)) << error;
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_DOUBLE_EQ(cues[1].at, 30);
    EXPECT_EQ(cues[1].file, "a/quiz.mp3");
    // In turn: no time, no file, and a time before the start.
    for (const char* bad : {"a/hi.mp3", "2", "-1 a.mp3"}) {
        cues.clear();
        EXPECT_FALSE(parseVoiceCues(bad, cues, &error)) << bad;
    }
}

/// The colour of a pixel of a video's frame at a time, as FFmpeg decodes it.
std::array<int, 3> pixelAt(const fs::path& video, double seconds, int x, int y) {
    const fs::path png = video.string() + ".frame.ppm";
    const std::string command = "ffmpeg -loglevel error -y -ss " + std::to_string(seconds) + " -i '" + video.string() +
                                "' -frames:v 1 -vf 'crop=1:1:" + std::to_string(x) + ":" + std::to_string(y) + ",format=rgb24" +
                                "' -f image2 -c:v ppm '" + png.string() + "'";
    // No colour has negative parts, so a failed run cannot pass for a black pixel.
    if (std::system(command.c_str()) != 0) return {-1, -1, -1};
    std::ifstream in(png, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    // One whitespace byte ends the header of a binary PPM. Skipping more could swallow a colour
    // byte that happens to equal a space or newline.
    in.get();
    unsigned char rgb[3] = {};
    in.read(reinterpret_cast<char*>(rgb), 3);
    return {rgb[0], rgb[1], rgb[2]};
}

TEST(DrawnVideo, DrawsItsSceneWithTheKitAndIsMadeAgainOnlyWhenTheSceneChanges) {
    const fs::path root = fs::temp_directory_path() / ("pellomar-scenes-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "in/lesson");
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(root / "in" / rel) << text; };
    // A coral box that pops in after half a second and fills the left half of the screen.
    auto scene = [](const char* colour) {
        return std::string("return canvas \"S\" {\n  kit.backdrop \"meadow\" { anchor = \"stretch\" },\n"
                           "  box \"half\" { x = -333, size = { 667, 750 }, color = \"") +
               colour + "\", script \"Motion\" { from = 0.5, pop = 0.01 } },\n}\n";
    };
    write("lesson/scene.lua", scene("#FF0000"));
    write("lesson/hi.wav.recipe", "tone: 440 0.3\n");
    write("lesson/main.mp4.recipe",
          "video: 160x90 1\nfps: 8\nscene: scene.lua\nvoices: 0.2 lesson/hi.wav\n");
    write("lesson/outside.mp4.recipe", "video: 160x90 1\nscene: ../scene.lua\n");
    BuildSettings settings;
    settings.recipes = (root / "in").string();
    settings.outputs = (root / "out").string();
    settings.assets = std::string(PELLOMAR_SOURCE_DIR) + "/assets";

    BuildReport first = buildAll(settings);
    // The two are the sound and main.mp4; outside.mp4 is the one failure, as its scene lies in the
    // parent folder.
    EXPECT_EQ(first.built, 2);
    ASSERT_EQ(first.failures.size(), 1u) << "a scene is a file beside its recipe";
    const fs::path video = root / "out/lesson/main.mp4";
    // Column 40 of 160 is in the box's half and column 120 is not. The box appears from 0.5, so
    // time 0 shows the backdrop and 0.8 the full box.
    auto before = pixelAt(video, 0, 40, 45), after = pixelAt(video, 0.8, 40, 45), right = pixelAt(video, 0.8, 120, 20);
    EXPECT_GT(before[1], 150) << "the meadow shows before the box pops in";
    EXPECT_GT(after[0], 200);
    EXPECT_LT(after[1], 60);
    EXPECT_GT(right[2], 150) << "the kit's sky on the right half";

    EXPECT_EQ(buildAll(settings).built, 0);
    write("lesson/scene.lua", scene("#0000FF"));
    EXPECT_EQ(buildAll(settings).built, 1) << "a changed scene makes its video again";
    auto blue = pixelAt(video, 0.8, 40, 45);
    EXPECT_GT(blue[2], 200) << blue[0] << " " << blue[1] << " " << blue[2];
    fs::remove_all(root);
}

} // namespace
} // namespace pellomar::media
