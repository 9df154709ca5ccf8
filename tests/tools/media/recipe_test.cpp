/*
 * Checks how media recipes are read and how the build turns them into sounds, videos, pictures and
 * archives. The parser tests work on strings alone. The build tests write recipe files into an
 * input folder, call buildAll and compare its report with the files in the output folder. They
 * call it again over the same folders, because what counts as up to date depends on what earlier
 * calls left there. The last tests split the work into parts and into stages, which must run in
 * order because videos take in sounds and archives take in videos.
 */
#include "media/recipe.h"

#include "platform/archive/zip.h"
#include "platform/audio/audio_decode.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace pellomar::media {
namespace {

namespace fs = std::filesystem;

// The kind follows from the key that names the content, such as notes, say or video. A recipe with
// only tempo has no kind and is refused. Comments and blank lines are skipped, and spaces around
// key and value are dropped.
TEST(Recipes, ReadKeysAndKinds) {
    std::string error;
    auto r = parseRecipe("# a comment\nnotes: C4/4 D4/4\n tempo : 90 \n\n", &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->kind, RecipeKind::Notes);
    EXPECT_EQ(r->value("tempo"), "90");
    EXPECT_EQ(r->value("instrument", "0"), "0");
    EXPECT_EQ(parseRecipe("say: 你好", &error)->kind, RecipeKind::Speech);
    EXPECT_EQ(parseRecipe("video: 640x360 2\ntext: Hi", &error)->kind, RecipeKind::Video);
    EXPECT_FALSE(parseRecipe("tempo: 90", &error));
    EXPECT_FALSE(parseRecipe("notes C4", &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}

// Keys are MIDI numbers, with C4 as 60, and lengths are counted in quarters as 4 divided by the
// number after the slash: /8 gives 0.5. A dot adds half, so /2. gives 2 + 1 = 3. A rest has no
// keys, a chord has one length for all its keys, and a note without a length is a quarter.
TEST(Recipes, NotesByNameLengthAndChord) {
    std::string error;
    auto notes = parseNotes("C4/4 C#4/8 Bb3/2. r/4 [C4 E4 G4]/1 A4", &error);
    ASSERT_TRUE(notes) << error;
    ASSERT_EQ(notes->size(), 6u);
    EXPECT_EQ((*notes)[0].keys, std::vector<int>{60});
    EXPECT_EQ((*notes)[1].keys, std::vector<int>{61});
    EXPECT_DOUBLE_EQ((*notes)[1].quarters, 0.5);
    EXPECT_EQ((*notes)[2].keys, std::vector<int>{58});
    EXPECT_DOUBLE_EQ((*notes)[2].quarters, 3);
    EXPECT_TRUE((*notes)[3].keys.empty());
    EXPECT_EQ((*notes)[4].keys, (std::vector<int>{60, 64, 67}));
    EXPECT_DOUBLE_EQ((*notes)[4].quarters, 4);
    EXPECT_DOUBLE_EQ((*notes)[5].quarters, 1);
    // In turn: an unknown note name, no octave, a length of zero, a chord left open, text after
    // the length, and no notes at all.
    for (const char* bad : {"H4/4", "C/4", "C4/0", "[C4 E4/4", "C4/3x", ""})
        EXPECT_FALSE(parseNotes(bad, &error)) << bad;
}

class Build : public ::testing::Test {
protected:
    // The process number in the name keeps parallel runs apart. The output folder is not created,
    // so the build must do that itself.
    void SetUp() override {
        root = fs::temp_directory_path() / ("pellomar-recipes-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "in/sounds");
        settings.recipes = (root / "in").string();
        settings.outputs = (root / "out").string();
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream closes when the statement ends, so the text is on disk before the next build
    // reads it. The folder must exist already, as a failed open is not reported here.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / "in" / rel) << text; }
    std::unique_ptr<AudioClip> decode(const std::string& rel) {
        std::ifstream in(root / "out" / rel, std::ios::binary);
        std::vector<char> c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return decodeAudio(rel, std::as_bytes(std::span(c)));
    }
    fs::path root;
    BuildSettings settings;
};

// A recipe file is named after its output with .recipe added. The unreadable one must not stop the
// others, hence four built and one failure in the same report.
TEST_F(Build, MakesEachKindOnceAndAgainWhenItsRecipeChanges) {
    write("sounds/la.wav.recipe", "tone: 440 1\n");
    write("sounds/tune.mp3.recipe", "notes: C5/8 E5/8 G5/4\ntempo: 120\n");
    write("sounds/hello.ogg.recipe", "say: ni hao\nvoice: en\n");
    write("intro.mp4.recipe", "video: 320x240 1.5\ntext: Hi!\naudio: sounds/la.wav\n");
    write("sounds/broken.mp3.recipe", "notes: X9/4\n");

    BuildReport first = buildAll(settings);
    EXPECT_EQ(first.built, 4);
    ASSERT_EQ(first.failures.size(), 1u);
    EXPECT_NE(first.failures[0].find("broken"), std::string::npos);

    auto la = decode("sounds/la.wav");
    ASSERT_TRUE(la);
    EXPECT_NEAR(la->length(), 1.0f, 0.01f);
    auto tune = decode("sounds/tune.mp3");
    ASSERT_TRUE(tune);
    EXPECT_NEAR(tune->length(), 0.25f + 0.25f + 0.5f + 0.6f, 0.1f)
        << "two eighths and a quarter at 120, and the ring-out";
    auto hello = decode("sounds/hello.ogg");
    ASSERT_TRUE(hello);
    EXPECT_GT(hello->length(), 0.3f);
    EXPECT_GT(fs::file_size(root / "out/intro.mp4"), 1000u);

    BuildReport second = buildAll(settings);
    EXPECT_EQ(second.built, 0);
    // The broken recipe counts neither as built nor as up to date, so the four here are the good
    // ones.
    EXPECT_EQ(second.upToDate, 4);

    write("sounds/la.wav.recipe", "tone: 880 0.5\n");
    BuildReport third = buildAll(settings);
    EXPECT_EQ(third.built, 2) << "the tone, and the video that takes it in";
    EXPECT_NEAR(decode("sounds/la.wav")->length(), 0.5f, 0.01f);

    fs::remove(root / "out/sounds/tune.mp3");
    // No other recipe uses this sound, so making it again leads to no further work.
    EXPECT_EQ(buildAll(settings).built, 1) << "a missing output is made again";
}

// The audio line must name a file among the outputs. A path that leads out of them and a sound
// that no recipe makes both fail, and no video is left behind.
TEST_F(Build, AVideoOnlyTakesSoundFromTheOutputs) {
    write("bad.mp4.recipe", "video: 320x240 1\naudio: ../../etc/passwd\n");
    write("none.mp4.recipe", "video: 320x240 1\naudio: sounds/absent.wav\n");
    BuildReport r = buildAll(settings);
    EXPECT_EQ(r.built, 0);
    EXPECT_EQ(r.failures.size(), 2u);
    EXPECT_FALSE(fs::exists(root / "out/bad.mp4"));
}

// The archive takes tone.wav from the outputs and words.srt from the input folder, where it was
// written by hand. Two are built, the tone and the archive, because a file without a recipe is not
// counted.
TEST_F(Build, AZipPacksMadeAndWrittenFilesAndIsMadeAgainWhenOneChanges) {
    fs::create_directories(root / "in/lesson");
    write("lesson/tone.wav.recipe", "tone: 440 0.2\n");
    write("lesson/words.srt", "1\n00:00:00,000 --> 00:00:01,000\nhi\n");
    write("lesson/lesson.zip.recipe", "zip: tone.wav words.srt\n");
    write("lesson/bad.zip.recipe", "zip: ../tone.wav\n");
    BuildReport first = buildAll(settings);
    EXPECT_EQ(first.built, 2);
    ASSERT_EQ(first.failures.size(), 1u) << "entries are plain names";
    auto zip = ZipReader::openFile((root / "out/lesson/lesson.zip").string());
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->find("tone.wav"));
    EXPECT_TRUE(zip->find("words.srt"));
    EXPECT_EQ(zip->entries().size(), 2u);
    EXPECT_EQ(buildAll(settings).built, 0);
    // Only the subtitle text changes, so the tone stays up to date and the archive alone is made
    // again.
    write("lesson/words.srt", "1\n00:00:00,000 --> 00:00:01,000\nhello\n");
    EXPECT_EQ(buildAll(settings).built, 1) << "a changed file in it makes the archive again";
}

// The scale multiplies the size given in the drawing: 40 by 20 at scale 2 becomes 80 by 40 pixels.
TEST_F(Build, APictureIsTheDrawingAsAPngAndIsMadeAgainWhenTheDrawingChanges) {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                               R"(<rect width="40" height="20" fill="#FF0000"/></svg>)";
    write("drum.svg", square);
    write("drum.png.recipe", "picture: drum.svg\nscale: 2\n");
    write("big.png.recipe", "picture: drum.svg\nscale: 90\n");
    write("none.png.recipe", "picture: missing.svg\n");
    BuildReport first = buildAll(settings);
    EXPECT_EQ(first.built, 1);
    EXPECT_EQ(first.failures.size(), 2u) << "a scale out of range and a missing drawing fail";
    auto png = Texture::load((root / "out/drum.png").string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 80);
    EXPECT_EQ(png->height(), 40);
    EXPECT_EQ(buildAll(settings).built, 0);
    // The added line end changes the file but not what it shows. The build goes by the file and
    // does not compare the finished pictures.
    write("drum.svg", square + "\n");
    EXPECT_EQ(buildAll(settings).built, 1) << "a changed drawing makes the picture again";
}

// The result holds one part number per recipe, in the order of the recipes. The fourth recipe is
// as long as the longest one but has no scene to draw, so it is dealt last.
TEST(Recipes, PartsShareTheLongestVideosOutFirst) {
    std::string error;
    auto recipe = [&](const char* text) { return *parseRecipe(text, &error); };
    const std::vector<Recipe> recipes = {
        recipe("video: 960x540 10\nscene: a.scene.lua\n"), recipe("video: 960x540 60\nscene: b.scene.lua\n"),
        recipe("video: 960x540 50\nscene: c.scene.lua\n"), recipe("video: 320x240 60\ntext: Hi\n"),
        recipe("video: 960x540 40\nscene: d.scene.lua\n")};
    // 60 and 50 seconds of drawing go to the two parts, 40 joins the lighter, then 10 and the plain video the other.
    EXPECT_EQ(dealParts(recipes, 2), (std::vector<int>{0, 0, 1, 0, 1}));
    EXPECT_EQ(dealParts(recipes, 1), (std::vector<int>(5, 0)));
    // With a part for each recipe the numbers show the order of dealing: 60 seconds goes to part
    // 0, then 50, 40 and 10, and the plain video to part 4.
    EXPECT_EQ(dealParts(recipes, 9), (std::vector<int>{3, 0, 1, 4, 2})) << "more parts than recipes leaves some empty";
}

TEST_F(Build, EachRecipeIsMadeByOnePartOfItsStage) {
    for (int i = 0; i < 5; ++i) write("sounds/t" + std::to_string(i) + ".wav.recipe", "tone: 440 0.1\n");
    write("intro.mp4.recipe", "video: 320x240 0.5\ntext: Hi!\naudio: sounds/t0.wav\n");
    write("all.zip.recipe", "zip: intro.mp4\n");
    write("broken.mp3.recipe", "tempo: 90\n");
    int built = 0, failures = 0;
    // The stage must be the outer loop: all parts of the sounds have to finish before the video
    // that uses t0.wav, and the video before the archive that packs it.
    for (RecipeStage stage : {RecipeStage::Sounds, RecipeStage::Videos, RecipeStage::Archives})
        for (int part = 0; part < 3; ++part) {
            settings.stage = stage;
            settings.part = part;
            settings.parts = 3;
            BuildReport r = buildAll(settings);
            built += r.built;
            failures += static_cast<int>(r.failures.size());
            // Five tones over three parts make 2, 2 and 1. The unreadable recipe takes no place in
            // this count.
            if (stage == RecipeStage::Sounds) EXPECT_EQ(r.built, part < 2 ? 2 : 1) << "part " << part;
        }
    // Five sounds, one video and one archive. Over the nine calls each was made exactly once.
    EXPECT_EQ(built, 7);
    EXPECT_EQ(failures, 1) << "a recipe that cannot be read is told of once";
    EXPECT_TRUE(fs::exists(root / "out/intro.mp4"));
    EXPECT_TRUE(ZipReader::openFile((root / "out/all.zip").string()));
    // Goes back to a run without stage or parts, which must accept the files that the separate
    // calls made.
    settings.stage.reset();
    settings.parts = 1;
    settings.part = 0;
    BuildReport again = buildAll(settings);
    EXPECT_EQ(again.built, 0) << "what the parts made is up to date for the whole";
    EXPECT_EQ(again.upToDate, 7);
}

} // namespace
} // namespace pellomar::media
