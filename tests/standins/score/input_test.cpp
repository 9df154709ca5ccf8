/*
 * Feeds sound, broken and extreme scores to the reader and checks what is read, what is held to a
 * range and what is refused. Some tests go through the C interface, where qvtRender_new gives a
 * handle, a parse must succeed before a render can, and the caller frees results and renderer
 * separately. The others call readMusicXml or readMusicXmlFile, whose ReadResult carries either a
 * score or an error text. tuneToMusicXml turns a short tune notation into the XML most tests start
 * from.
 */
#include "musicxml_reader.h"
#include "score_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <string>

namespace pellomar::score::testing {
namespace {

using namespace QVTParse_Internal;

// Passes no config, so the defaults apply and repeats are played out. A temporary string will do
// as text, since it lives until the call returns.
QvtInfor* parseText(void* renderer, const std::string& text) {
    return qvtRender_parseStr(renderer, text.c_str(), nullptr);
}

TEST(ScoreInput, BadInputGivesNoResult) {
    void* renderer = nullptr;
    qvtRender_new(&renderer);
    const std::string cases[] = {
        "",
        "not xml at all",
        "<score-partwise><part-list/></score-partwise>",
        "<score-timewise/>",
        "<score-partwise><part id='P1'><measure><attributes><divisions>0</divisions></attributes></measure></part>"
        "</score-partwise>",
        "<score-partwise><part id='P1'><measure><note><pitch><step>C</step>",
    };
    // One renderer goes through all the cases, so a failed parse must leave the handle fit for the
    // next call.
    for (const std::string& c : cases) {
        EXPECT_EQ(parseText(renderer, c), nullptr) << c;
        RenderInfor info{};
        // Asks for one track, index 0. The result must be null because the failed parse left no
        // score behind.
        int32_t zero = 0, count = 1;
        EXPECT_EQ(qvtRender_render(renderer, &info, nullptr, &zero, &count, nullptr, nullptr, nullptr, nullptr),
                  nullptr)
            << "nothing to render after a failed parse";
    }
    qvtRender_free(renderer);
}

TEST(ScoreInput, EndlessRepeatIsRefused) {
    void* renderer = nullptr;
    qvtRender_new(&renderer);
    std::string xml = tuneToMusicXml("|: C4/1 :|999999 |");
    EXPECT_EQ(parseText(renderer, xml), nullptr);
    // The 1 keeps the measures as written, so the repeat counts as one measure; played out, the
    // same tune would need 999999 passes.
    QvtConfig asWritten{0, 1, 0, 0, 0};
    QvtInfor* info = qvtRender_parseStr(renderer, xml.c_str(), &asWritten);
    ASSERT_NE(info, nullptr) << "the same score as written is fine";
    EXPECT_EQ(info->measureRenderLength, 1);
    qvtInfor_free(info);
    qvtRender_free(renderer);
}

TEST(ScoreInput, UnknownNotationIsPassedOver) {
    std::string xml = tuneToMusicXml("| C4/4 D4/4 E4/2 |");
    auto at = xml.find("<note>");
    // Inserted in front of the first note, inside the measure: one element that MusicXML defines
    // and one that it does not. Neither may stop the parse.
    xml.insert(at, "<figured-bass><figure><figure-number>6</figure-number></figure></figured-bass><foo bar='1'/>");
    void* renderer = nullptr;
    qvtRender_new(&renderer);
    QvtInfor* info = parseText(renderer, xml);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->trackNum, 1);
    qvtInfor_free(info);
    qvtRender_free(renderer);
}

TEST(ScoreInput, HandlesAreChecked) {
    // Its address stands for a pointer that qvtRender_new never handed out. The calls have to find
    // that out without reading through it, as there is just an int behind it.
    int dummy = 0;
    EXPECT_EQ(qvtRender_parseStr(nullptr, "<x/>", nullptr), nullptr);
    EXPECT_EQ(qvtRender_parseStr(&dummy, "<x/>", nullptr), nullptr);
    RenderInfor info{};
    EXPECT_EQ(qvtRender_render(&dummy, &info, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    qvtRender_free(&dummy); // refused, not followed
    // An int on the stack passed off as a result: releasing it as heap memory would corrupt the
    // process.
    qvtInfor_free(reinterpret_cast<QvtInfor*>(&dummy));
    // With nowhere to store the handle, creation reports -1.
    EXPECT_EQ(qvtRender_new(nullptr), -1);
}

TEST(ScoreInput, TrackOutsideTheScoreIsRefused) {
    void* renderer = nullptr;
    qvtRender_new(&renderer);
    QvtInfor* parsed = parseText(renderer, tuneToMusicXml("| C4/1 |"));
    ASSERT_NE(parsed, nullptr);
    RenderInfor info{};
    // The tune has a single part, so index 3 names no track. The parse is asserted first, so that
    // the null below cannot come from a missing score.
    int32_t tracks[] = {3}, count = 1;
    EXPECT_EQ(qvtRender_render(renderer, &info, nullptr, tracks, &count, nullptr, nullptr, nullptr, nullptr), nullptr);
    qvtInfor_free(parsed);
    qvtRender_free(renderer);
}

TEST(ScoreInput, ResultsOutliveTheirRenderer) {
    // Allocated with new so that the test decides when the destructor runs, after the renderer is
    // already gone.
    Rendered* r = new Rendered("| C4/1 |");
    MusicScoreRender* score = r->score;
    qvtRender_free(r->renderer);
    // Cleared so that the fixture's destructor is not left holding a handle that has been freed.
    r->renderer = nullptr;
    // Reads through the result after the renderer is freed, so the tree must not lean on the
    // renderer's memory; 60 is C4.
    EXPECT_EQ(score->trackRenderArr[0].beatRenderArr[0].pitchArr[0], 60);
    delete r; // frees the result; ASan would report a leak or a double free
}

} // namespace
} // namespace pellomar::score::testing

namespace pellomar::score::testing {
namespace {

TEST(ScoreInput, LimitsRefuseHugeScoresWithAReason) {
    std::string tune = "|";
    // Thirty measures of four notes make 120 notes, above the limits of 10 measures and 50 notes
    // used below.
    for (int i = 0; i < 30; ++i) tune += " C4/4 D4/4 E4/4 F4/4 |";
    std::string xml = tuneToMusicXml(tune);
    // A case tightens one limit and leaves the others roomy, so the reason can name just that one.
    // The first sets the size limit a single byte below the input's length.
    struct Case {
        ReadLimits limits;
        const char* reason;
    } cases[] = {
        {{xml.size() - 1, 20000, 1000000, 64, 8}, "input too large"},
        {{32u << 20, 10, 1000000, 64, 8}, "too many measures"},
        {{32u << 20, 20000, 50, 64, 8}, "too many notes"},
    };
    for (const Case& c : cases) {
        ReadResult r = readMusicXml(xml, c.limits);
        EXPECT_FALSE(r.score);
        EXPECT_EQ(r.error, c.reason);
    }
    // The same text reads under the default limits, so the refusals above come from the limits and
    // not from the score.
    EXPECT_TRUE(readMusicXml(xml).score);
}

TEST(ScoreInput, LengthsThatAreNoNumberOrNegativeAreRefusedNamingTheirElement) {
    // The last measure holds the element under test after a quarter note, in 4 divisions a quarter.
    auto score = [](const std::string& element) {
        return "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure>"
               "<attributes><divisions>4</divisions></attributes>"
               "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration></note>" +
               element + "</measure></part></score-partwise>";
    };
    // Two kinds of bad length are told apart: a negative or non-numeric one refuses the whole
    // score, while one that is merely too long is shortened. The extremes matter for the
    // arithmetic: the lowest 64-bit value has no positive counterpart, nan fails every ordered
    // comparison and so can slip past a range check, and 1e300 does not fit an integer.
    struct Case {
        const char* element;
        const char* error; // empty: read
    } cases[] = {
        {"<backup><duration>-9223372036854775808</duration></backup>", "bad duration in <backup>: -9223372036854775808"},
        {"<forward><duration>nan</duration></forward>", "bad duration in <forward>: nan"},
        {"<note><rest/><duration>-4</duration></note>", "bad duration in <note>: -4"},
        {"<note><rest/><duration>four</duration></note>", "bad duration in <note>: four"},
        {"<backup><duration>4</duration></backup>", ""},
        {"<forward><duration>1024</duration></forward>", ""}, // 64 whole notes, the longest there is
        {"<forward/>", ""},
        // Longer than the measure so far, or than any measure: held to the measure's start or to 64 whole notes.
        {"<backup><duration>16</duration></backup>", ""},
        {"<backup><duration>9223372036854775807</duration></backup>", ""},
        {"<forward><duration>1e300</duration></forward>", ""},
        {"<note><rest/><duration>9223372036854775807</duration></note>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const ReadResult r = readMusicXml(score(c.element));
        // An empty error text starts with its terminator, so the right side is true for the cases
        // that should be read.
        EXPECT_EQ(static_cast<bool>(r.score), *c.error == 0);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(ScoreInput, ABackupPastTheMeasuresStartGoesBackToItsStart) {
    // A quarter of voice 1, then a backup far past the measure's start, and a half in voice 2.
    const std::string xml =
        "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure>"
        "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice></note>"
        "<backup><duration>9223372036854775807</duration></backup>"
        "<note><pitch><step>E</step><octave>3</octave></pitch><duration>8</duration><voice>2</voice></note>"
        "</measure></part></score-partwise>";
    const ReadResult r = readMusicXml(xml);
    ASSERT_TRUE(r.score) << r.error;
    const Measure& m = r.score->parts.at(0).measures.at(0);
    ASSERT_EQ(m.notes.size(), 2u);
    // The first note moves the position from 0 to a quarter. The backup is far longer than that
    // and stops at 0, so the second voice begins with the measure and not at a negative time.
    EXPECT_EQ(m.notes[1].start, 0);
    EXPECT_EQ(m.notes[1].voice, 2);
}

TEST(ScoreInput, AStringTunedPastEveryInstrumentIsHeldToTheNoteRange) {
    // Returns a copy of the strings' pitches, which outlives the local result, or an empty list if
    // the score was refused, so that a refusal shows up as a failed comparison.
    auto tuned = [](const std::string& octave, const std::string& alter) {
        const ReadResult r = readMusicXml(
            "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure><attributes>"
            "<staff-details><staff-lines>1</staff-lines><staff-tuning line='1'><tuning-step>E</tuning-step>"
            "<tuning-alter>" + alter + "</tuning-alter><tuning-octave>" + octave + "</tuning-octave></staff-tuning>"
            "</staff-details></attributes>"
            "<note><pitch><step>E</step><octave>2</octave></pitch><duration>1</duration></note>"
            "</measure></part></score-partwise>");
        return r.score ? r.score->parts.at(0).tunings.at(0).tuning : std::vector<int>{};
    };
    // E has step value 4, so octave 2 gives 12 * (2 + 1) + 4 = 40. The lowest octave ends at -1,
    // giving 4, and the highest result is 127. An alter counts for at most 12 semitones either
    // way: 40 + 12 = 52, and 124 - 12 = 112 for octave 9. Multiplying the raw octave by 12 would
    // overflow an int.
    EXPECT_EQ(tuned("2", "0"), std::vector<int>{40});
    EXPECT_EQ(tuned("2147483647", "0"), std::vector<int>{127});
    EXPECT_EQ(tuned("-2147483648", "0"), std::vector<int>{4});
    EXPECT_EQ(tuned("2", "2147483647"), std::vector<int>{52});
    EXPECT_EQ(tuned("9", "-2147483648"), std::vector<int>{112});
}

TEST(ScoreInput, ATempoMarkNoPlayerCouldKeepIsPassedOver) {
    // Collects the tempo values of the first measure; other kinds of direction are left out.
    auto tempos = [](const std::string& perMinute) {
        const ReadResult r = readMusicXml(
            "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure>"
            "<direction><direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>" +
            perMinute +
            "</per-minute></metronome></direction-type></direction>"
            "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration></note>"
            "</measure></part></score-partwise>");
        std::vector<float> out;
        if (r.score)
            for (const auto& d : r.score->parts.at(0).measures.at(0).directions)
                if (d.kind == DirectionKind::Tempo) out.push_back(d.value);
        return out;
    };
    EXPECT_EQ(tempos("96"), std::vector<float>{96});
    // Unlike a string's pitch, a tempo out of range is dropped and not moved to the nearest limit,
    // so no mark remains.
    EXPECT_TRUE(tempos("1e30").empty());
    EXPECT_TRUE(tempos("3").empty());
}

TEST(ScoreInput, CompressedScoresRead) {
    std::string xml = tuneToMusicXml("| C4/4 E4/4 G4/2 |");
    // A gzip stream of the document, made with zlib's own writer.
    std::string path = ::testing::TempDir() + "score.qvt.gz";
    std::string command = "gzip -c > " + path;
    // gzip takes the XML from the pipe and the shell sends its output to the path.
    FILE* pipe = popen(command.c_str(), "w");
    ASSERT_NE(pipe, nullptr);
    std::fwrite(xml.data(), 1, xml.size(), pipe);
    // Waits for gzip to exit, so the file is complete before it is read; a status other than 0
    // means that it was not written properly.
    ASSERT_EQ(pclose(pipe), 0);
    ReadResult gz = readMusicXmlFile(path);
    ASSERT_TRUE(gz.score) << gz.error;
    EXPECT_EQ(gz.score->parts[0].measures[0].notes.size(), 3u);
    // Just the first bytes of a gzip stream, with no content after them. It also shows that text
    // passed in memory goes through the same check for compression.
    std::string truncated = "\x1f\x8b\x08";
    EXPECT_FALSE(readMusicXml(truncated).score);
}

} // namespace
} // namespace pellomar::score::testing

namespace pellomar::score::testing {
namespace {

TEST(ScoreInput, ArchivesReadTheScoreTheirContainerNames) {
    std::string xml = tuneToMusicXml("| G4/2 B4/2 |");
    // The score lies in a folder under a name that only this entry gives, so the reader has to
    // follow full-path to find it.
    std::string container = "<?xml version='1.0'?><container><rootfiles><rootfile full-path='music/song.xml'/>"
                            "</rootfiles></container>";
    std::string path = ::testing::TempDir() + "song.mxl";
    std::remove(path.c_str());
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    auto add = [&](const char* name, const std::string& data) {
        // The final 0 leaves the buffer with the caller. libzip reads it when the archive is
        // closed, so container and xml must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(archive, data.data(), data.size(), 0);
        // A failed assertion leaves this lambda but not the test around it.
        ASSERT_GE(zip_file_add(archive, name, src, ZIP_FL_OVERWRITE), 0);
    };
    add("META-INF/container.xml", container);
    add("music/song.xml", xml);
    // The archive is written to disk here, so the read has to come after it.
    ASSERT_EQ(zip_close(archive), 0);
    ReadResult r = readMusicXmlFile(path);
    ASSERT_TRUE(r.score) << r.error;
    EXPECT_EQ(r.score->parts[0].measures[0].notes.front().pitch, 67);
}

} // namespace
} // namespace pellomar::score::testing
