/*
 * Tests how a list of benchmark figures is parsed, read and judged. A line holds an issue, a
 * title, one or two references to benchmark fields, a target and a unit; parseList turns the text
 * into Figures, evaluate looks their values up in Results, and judge weighs the reading against
 * the target. The results come from ran(), made up by hand, so no benchmark has to run.
 */
#include "figure_list.h"

#include "pellomar_dirs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pellomar::figures {
namespace {

using nlohmann::json;

// Two programs ran: one benchmark run once (Google Benchmark names it with its iterations), one with arguments, one
// that failed. The third program of the list did not run.
Results ran() {
    // The cases below lean on these numbers and units: BM_Frame is timed in us, while one figure
    // asks for it in ms.
    Results r;
    r["games"] = {
        json{{"name", "BM_Open/iterations:1"}, {"cpu_time", 12.0}, {"time_unit", "ms"}, {"first_ms", 40.0}},
        json{{"name", "BM_Frame/beats:50/iterations:1"}, {"cpu_time", 300.0}, {"time_unit", "us"}, {"drawn", 4.0}},
        json{{"name", "BM_Frame/beats:500/iterations:1"}, {"cpu_time", 900.0}, {"time_unit", "us"}, {"drawn", 6.0}},
        json{{"name", "BM_Broken"}, {"error_occurred", true}, {"error_message", "no sound font"}},
    };
    r["audio"] = {json{{"name", "Cost/iterations:1"}, {"core_%", 2.5}}};
    return r;
}

// Parses a text that must hold exactly one figure. On a refused text it records a failure and
// returns an empty Figure, so the calling test goes on to its next case.
Figure line(const std::string& text) {
    std::istringstream in(text);
    auto list = parseList(in, "list");
    EXPECT_TRUE(list && list->size() == 1) << text;
    return list && !list->empty() ? list->front() : Figure{};
}

TEST(FigureList, ReadsAFigureFromItsBenchmarkAndUnit) {
    struct Case {
        const char* line;
        double value;
    } cases[] = {
        {"1 | opens | games BM_Open* cpu_time | < 150 | ms", 12},
        {"1 | first open | games BM_Open* first_ms | < 150 | ms", 40},
        {"1 | a frame, worst | games BM_Frame/* cpu_time | < 1 | ms", 0.9},
        {"1 | growth | games BM_Frame/beats:500* drawn - games BM_Frame/beats:50* drawn | < 1 | beats", 2},
        {"1 | ratio | games BM_Frame/beats:500* cpu_time / games BM_Frame/beats:50* cpu_time | < 4 | x", 3},
        {"1 | cost | audio Cost* core_% | < 5 | %", 2.5},
    };
    for (const auto& c : cases) {
        const Reading r = evaluate(ran(), line(c.line));
        ASSERT_TRUE(r.value) << c.line;
        EXPECT_NEAR(*r.value, c.value, 1e-9) << c.line;
        EXPECT_TRUE(r.unread.empty()) << c.line;
    }
}

TEST(FigureList, NamesTheLinesThatReadNothingOfAProgramThatRan) {
    struct Case {
        const char* line;
        const char* why; // empty: not measured, but nothing wrong with the line
    } cases[] = {
        // A benchmark run a fixed number of times is named with its iterations: the bare name matches nothing.
        {"1 | opens | games BM_Open cpu_time | < 150 | ms", "BM_Open matches no benchmark of bench_games"},
        {"1 | gone | games BM_Gone* cpu_time | < 150 | ms", "BM_Gone* matches no benchmark of bench_games"},
        {"1 | a field none reports | games BM_Open* judged_ms | < 150 | ms", "BM_Open* reports no judged_ms"},
        {"1 | one side of a ratio | games BM_Open* cpu_time / games BM_Opens* cpu_time | < 2 | x",
         "BM_Opens* matches no benchmark of bench_games"},
        {"1 | half a reference | games BM_Open* | < 150 | ms", "'games BM_Open*' is not"},
        // Not run, or failed as it ran: "not measured", the line itself may be right.
        {"1 | another program | startup BM_Start cpu_time | < 150 | ms", ""},
        {"1 | a benchmark that failed | games BM_Broken cpu_time | < 150 | ms", ""},
    };
    for (const auto& c : cases) {
        const Reading r = evaluate(ran(), line(c.line));
        EXPECT_FALSE(r.value) << c.line;
        if (*c.why == '\0') {
            EXPECT_TRUE(r.unread.empty()) << c.line;
        } else {
            // A ratio with one good side still gives a single message, naming the side that found
            // nothing.
            ASSERT_EQ(r.unread.size(), 1u) << c.line;
            EXPECT_NE(r.unread[0].find(c.why), std::string::npos) << c.line << ": " << r.unread[0];
        }
    }
}

TEST(FigureList, KeepsEachFiguresLineAndRefusesAMalformedOne) {
    std::istringstream good("# a comment\n\n1 | a | games BM_Open* cpu_time | - | ms\n2 | b | audio Cost* core_% | "
                            "<= 5 | %  # why five\n");
    const auto list = parseList(good, "list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].line, 3);
    // A target of "-" parses to no comparison at all.
    EXPECT_TRUE((*list)[0].target.op.empty());
    EXPECT_EQ((*list)[1].line, 4);
    EXPECT_EQ((*list)[1].target.op, "<=");
    // The bound itself meets "<=": 5 passes and 5.01 does not.
    EXPECT_TRUE((*list)[1].target.met(5));
    EXPECT_FALSE((*list)[1].target.met(5.01));

    // Refused are a line with a field too few, a target without a comparison, and a reference
    // listed twice. The doubled one differs in its spacing, so references must be compared with
    // the spacing evened out.
    for (const char* bad : {"1 | four | fields | ms", "1 | f | games BM_Open* cpu_time | about 5 | ms",
                            // one figure with two targets, here in two issues' lines
                            "1 | a | games BM_Open* cpu_time | < 150 | ms\n2 | a again | games  BM_Open*  cpu_time | "
                            "< 250 | ms"}) {
        std::istringstream in(bad);
        EXPECT_FALSE(parseList(in, "list")) << bad;
    }
}

// BM_Open reads 12 ms, so < 150 is met and < 10 is missed. The word "reported" turns that miss
// into MissedReported, and a target that is met stays Met with or without it.
TEST(FigureList, OnlyAHeldTargetMissedFailsTheRun) {
    struct Case {
        const char* line;
        Verdict verdict;
    } cases[] = {
        {"1 | opens | games BM_Open* cpu_time | < 150 | ms", Verdict::Met},
        {"1 | opens | games BM_Open* cpu_time | < 10 | ms", Verdict::Missed},
        {"1 | opens | games BM_Open* cpu_time | reported < 10 | ms  # the disk holds it", Verdict::MissedReported},
        {"# the disk holds it\n1 | opens | games BM_Open* cpu_time | reported < 150 | ms", Verdict::Met},
        {"1 | opens | games BM_Open* cpu_time | - | ms", Verdict::Reported},
        {"1 | a benchmark that failed | games BM_Broken cpu_time | < 150 | ms", Verdict::NotMeasured},
    };
    for (const auto& c : cases) {
        const Figure f = line(c.line);
        EXPECT_EQ(judge(f, evaluate(ran(), f)), c.verdict) << c.line;
    }
    // A reported target must still have a proper comparison and a note that explains it; words
    // left over after the number are refused as well.
    for (const char* bad :
         {"1 | f | games BM_Open* cpu_time | reported | ms  # why",
          "1 | f | games BM_Open* cpu_time | reported about 5 | ms  # why",
          "1 | f | games BM_Open* cpu_time | < 5 or so | ms",
          // a miss left unexplained: no note on the line, and a blank line parts it from the one above
          "1 | f | games BM_Open* cpu_time | reported < 5 | ms",
          "# why\n\n1 | f | games BM_Open* cpu_time | reported < 5 | ms"}) {
        std::istringstream in(bad);
        EXPECT_FALSE(parseList(in, "list")) << bad;
    }
}

TEST(FigureList, ANoteIsTheLinesCommentAndTheCommentsJustAboveIt) {
    std::istringstream in("# not this one\n\n# the sound font's choir\n# wavers\n"
                          "1 | a | games BM_Open* cpu_time | reported < 5 | ms  # by 18 cents\n"
                          "1 | b | audio Cost* core_% | < 5 | %\n");
    const auto list = parseList(in, "list");
    ASSERT_TRUE(list && list->size() == 2);
    // The parts are joined by single spaces in reading order, the comments above first and the
    // line's own comment last. The blank line keeps "not this one" out.
    EXPECT_EQ((*list)[0].note, "the sound font's choir wavers by 18 cents");
    // The figure above ends the search for notes, so its comment does not pass on to this one.
    EXPECT_EQ((*list)[1].note, "");
}

TEST(FigureList, TheProjectsListReadsEachFigureOnce) {
    // Reads the list in the source tree, so a line the parser refuses shows up here without
    // running a benchmark.
    EXPECT_TRUE(readList(PELLOMAR_SOURCE_DIR "/benchmarks/figures.txt"));
}

} // namespace
} // namespace pellomar::figures
