// The list of figures (benchmarks/figures.txt) and how each is read from the JSON that the benchmark programs wrote.
//
// Each line of the list is "issue | figure | value | target | unit"; '#' starts a comment. A value names a program
// (the part of its name after "bench_"), a benchmark and a field: "scene BM_FrameOverTenThousandNodes cpu_time". The
// field is a counter, or cpu_time / real_time, given in the line's unit. A '*' in the benchmark's name takes the worst
// of all that match. Two such references joined by " / " or " - " give their ratio or difference. The target is a
// comparison ("< 0.3", ">= 98", "== 0"), or "-" for a figure that is only reported. A comparison after the word
// "reported" ("reported <= 150") is shown beside the figure but not held: its miss does not fail the run. Such a line
// must carry a note of what holds the figure back, a comment on the line or on the lines just above it; the table
// prints the note of every such target missed, so no miss passes unexplained.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::figures {

struct Target {
    std::string op; // "<", "<=", ">", ">=", "==", or empty for a figure that is only reported
    double value = 0;
    bool held = true; // false: "reported <= 150", shown beside the figure, its miss fails nothing
    bool met(double v) const;
    bool higherIsBetter() const { return op == ">" || op == ">="; }
};

struct Figure {
    int line = 0; // in the list
    std::string issue, text, value, unit;
    Target target;
    /// The line's comment and the comment lines just above it.
    std::string note;
};

/// Every benchmark entry of every program that ran: results[program] is the list of its entries.
using Results = std::map<std::string, std::vector<nlohmann::json>>;

struct Reading {
    std::optional<double> value;
    /// The references that read nothing although their program ran: a name that matches none of its benchmarks, or
    /// a field that none of the matching ones reports. Such a line can never be measured as it stands.
    std::vector<std::string> unread;
};

/// The list's figures, or nothing (with the fault on stderr) if a line is malformed.
std::optional<std::vector<Figure>> parseList(std::istream& in, const std::string& name);
std::optional<std::vector<Figure>> readList(const std::filesystem::path& path);

/// The output of every program in the folder (bench_NAME.json gives program NAME).
Results readResults(const std::filesystem::path& dir);

Reading evaluate(const Results& results, const Figure& figure);

enum class Verdict { NotMeasured, Reported, Met, Missed, MissedReported };
/// What the table says of a figure read so: a held target missed is the only verdict that fails a run.
Verdict judge(const Figure& figure, const Reading& reading);

} // namespace pellomar::figures
