// Prints every figure of the list beside its target, from the JSON that each benchmark program wrote.
//
//   figure_table [--markdown] LIST JSON_DIR
//
// Each line of LIST is "issue | figure | value | target | unit"; '#' starts a comment. A value names a program (the
// part of its name after "bench_"), a benchmark and a field: "scene BM_FrameOverTenThousandNodes cpu_time". The field
// is a counter, or cpu_time / real_time, given in the line's unit. A '*' in the benchmark's name takes the worst of
// all that match. Two such references joined by " / " or " - " give their ratio or difference. The target is a
// comparison ("< 0.3", ">= 98", "== 0"), or "-" for a figure that is only reported.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The carriage return is stripped only at the end, so that the last field of a line with Windows
// line endings compares equal to its plain text.
std::string trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Each part is trimmed, so columns may be padded freely. An empty field in the middle still counts
// as a part: "a||c|d|e" gives five.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, by)) parts.push_back(trim(part));
    return parts;
}

bool globMatch(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '*') return globMatch(pattern + 1, text) || (*text != '\0' && globMatch(pattern, text + 1));
    return *pattern == *text && globMatch(pattern + 1, text + 1);
}

// Used on both sides of a conversion, so a value moves from one unit to another through seconds.
// The 0 for an unknown unit is a marker that reference tests before it divides.
double secondsPer(const std::string& unit) {
    if (unit == "ns") return 1e-9;
    if (unit == "us" || unit == "µs") return 1e-6;
    if (unit == "ms") return 1e-3;
    if (unit == "s") return 1;
    return 0;
}

struct Target {
    std::string op; // "<", "<=", ">", ">=", "==", or empty for a figure that is only reported
    double value = 0;
    bool met(double v) const {
        if (op == "<") return v < value;
        if (op == "<=") return v <= value;
        if (op == ">") return v > value;
        if (op == ">=") return v >= value;
        // What remains here is "==". Computed values seldom hit a number exactly, so a gap below
        // 1e-9 counts as equal.
        return std::fabs(v - value) < 1e-9;
    }
    // False for "==" and for an empty op too, so those figures take the largest matching value as
    // the worst.
    bool higherIsBetter() const { return op == ">" || op == ">="; }
};

// The member order is relied on by the brace initialiser in readList.
struct Figure {
    std::string issue, text, value, unit;
    Target target;
};

// Every benchmark entry of every program: programs[program] is the list of its entries.
using Results = std::map<std::string, std::vector<json>>;

Results readResults(const std::filesystem::path& dir) {
    Results results;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns exceptions off: broken JSON gives a discarded value, which the
        // next test catches before the document is used.
        json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("benchmarks")) {
            std::fprintf(stderr, "figure_table: %s is not benchmark output\n", entry.path().c_str());
            continue;
        }
        std::string program = entry.path().stem().string();
        // bench_scene.json has the stem bench_scene and becomes "scene"; 6 is the length of the
        // prefix. A file without the prefix keeps its whole stem.
        if (program.rfind("bench_", 0) == 0) program = program.substr(6);
        // The key appears with the first entry, so a program whose benchmark array is empty looks
        // the same to reference as one that did not run.
        for (const auto& b : doc["benchmarks"]) results[program].push_back(b);
    }
    return results;
}

// One reference "program benchmark field", the worst of the matching entries; nothing if none matched or an entry
// reported an error.
std::optional<double> reference(const Results& results, const std::string& text, const std::string& unit,
                                bool higherIsBetter) {
    std::istringstream in(text);
    std::string program, name, field;
    if (!(in >> program >> name >> field)) return std::nullopt;
    const auto found = results.find(program);
    if (found == results.end()) return std::nullopt;
    std::optional<double> worst;
    for (const auto& b : found->second) {
        if (!globMatch(name.c_str(), b.value("name", "").c_str())) continue;
        // One failed entry voids the whole reference, because the worst of the remaining entries
        // could look better than the full set would.
        if (b.value("error_occurred", false)) return std::nullopt;
        // Matching entries that lack the field, or hold something other than a number in it, do
        // not count towards the worst.
        if (!b.contains(field) || !b[field].is_number()) continue;
        double v = b[field].get<double>();
        if (field == "bytes_per_second" && unit == "MB/s") v /= 1e6;
        if (field == "cpu_time" || field == "real_time") {
            // An entry without a time_unit is taken as nanoseconds. For example, 3 ms wanted in us
            // is 3 * 1e-3 / 1e-6 = 3000.
            const double from = secondsPer(b.value("time_unit", "ns")), to = secondsPer(unit);
            if (from > 0 && to > 0) v = v * from / to;
        }
        if (!worst || (higherIsBetter ? v < *worst : v > *worst)) worst = v;
    }
    return worst;
}

// Tries the value as a ratio, then as a difference, then as a single reference. The result is
// empty as soon as any part of it cannot be read.
std::optional<double> evaluate(const Results& results, const Figure& f) {
    for (const char* op : {" / ", " - "}) {
        const auto at = f.value.find(op);
        if (at == std::string::npos) continue;
        const auto a = reference(results, f.value.substr(0, at), f.unit, f.target.higherIsBetter());
        // Searches for the worst in the other direction, because a larger second operand lowers a
        // ratio of positive values and a difference. With a ">=" target, 10 and 12 minus 3 and 5
        // gives 10 - 5 = 5. The offset 3 is the length of the operator with its spaces.
        const auto b = reference(results, f.value.substr(at + 3), f.unit, !f.target.higherIsBetter());
        if (!a || !b) return std::nullopt;
        if (op[1] == '-') return *a - *b;
        if (*b == 0) return std::nullopt;
        return *a / *b;
    }
    return reference(results, f.value, f.unit, f.target.higherIsBetter());
}

// Keeps about three significant digits by choosing the decimals from the magnitude: 123.4 gives
// "123", 12.34 gives "12.3", 1.234 gives "1.23" and 0.01234 gives "0.0123". The absolute value
// picks the range, so negative differences are treated alike.
std::string number(double v) {
    const double a = std::fabs(v);
    if (a < 1e-9) return "0"; // rounding noise of a difference or a ratio
    if (a >= 100) return fmt::format("{:.0f}", v);
    if (a >= 10) return fmt::format("{:.1f}", v);
    if (a >= 1) return fmt::format("{:.2f}", v);
    return fmt::format("{:.3g}", v);
}

std::optional<std::vector<Figure>> readList(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<Figure> figures;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Without a '#', find returns npos and substr keeps the whole line. Everything from the
        // first '#' is dropped, so no field can contain that character.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto parts = split(line, '|');
        // A single bad line discards the whole list, so main never prints a table with figures
        // silently left out.
        if (parts.size() != 5) {
            std::fprintf(stderr, "figure_table: %s:%d: needs five fields\n", path.c_str(), lineNo);
            return std::nullopt;
        }
        Figure f{parts[0], parts[1], parts[2], parts[4], {}};
        if (parts[3] != "-") {
            std::istringstream t(parts[3]);
            // Extraction splits at white space, so "< 0.3" gives an operator and a number, while
            // "<0.3" lands wholly in op and the read of the number fails.
            if (!(t >> f.target.op >> f.target.value) ||
                (f.target.op != "<" && f.target.op != "<=" && f.target.op != ">" && f.target.op != ">=" &&
                 f.target.op != "==")) {
                std::fprintf(stderr, "figure_table: %s:%d: the target '%s' is no comparison\n", path.c_str(), lineNo,
                             parts[3].c_str());
                return std::nullopt;
            }
        }
        figures.push_back(f);
    }
    return figures;
}

} // namespace

// Status 2 means wrong arguments or a list that gave no figures. Once the table is printed the
// status is 0, and misses show only in the table and the count line.
int main(int argc, char** argv) {
    bool markdown = false;
    std::vector<std::string> args;
    // The switch may stand anywhere among the arguments; whatever else is given counts as one of
    // the two paths.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--markdown") markdown = true;
        else args.emplace_back(argv[i]);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: figure_table [--markdown] LIST JSON_DIR\n");
        return 2;
    }
    const auto figures = readList(args[0]);
    if (!figures) return 2;
    const Results results = readResults(args[1]);

    struct Row {
        std::string issue, figure, measured, target, result;
    };
    std::vector<Row> rows;
    int met = 0, missed = 0, absent = 0;
    for (const auto& f : *figures) {
        const auto v = evaluate(results, f);
        const std::string unit = f.unit == "-" ? "" : " " + f.unit;
        Row row{f.issue,
                f.text,
                v ? number(*v) + unit : "-",
                f.target.op.empty() ? "-" : f.target.op + " " + number(f.target.value) + unit,
                {}};
        // The value is tested first because the later branches dereference it. The verdict uses
        // the unrounded number, so 100.4 against "< 100" is a miss although both print as 100.
        if (!v) {
            row.result = "not measured";
            ++absent;
        } else if (f.target.op.empty()) {
            row.result = "reported";
        } else if (f.target.met(*v)) {
            row.result = "met";
            ++met;
        } else {
            row.result = "MISSED";
            ++missed;
        }
        rows.push_back(row);
    }

    if (markdown) {
        std::printf("| Issue | Figure | Measured | Target | Result |\n|---|---|---|---|---|\n");
        for (const auto& r : rows)
            std::printf("| %s | %s | %s | %s | %s |\n", r.issue.c_str(), r.figure.c_str(), r.measured.c_str(),
                        r.target.c_str(), r.result.c_str());
    } else {
        // Column widths in characters, not bytes: figures may hold "µ" and other non-ASCII text.
        auto width = [](const std::string& s) {
            std::size_t n = 0;
            // Counts the bytes that are not UTF-8 continuation bytes, which have the form
            // 10xxxxxx: "µs" is three bytes but two characters.
            for (unsigned char c : s) n += (c & 0xC0) != 0x80;
            return n;
        };
        // Starts from the lengths of the headings, "Issue" to "Result", so a column is never
        // narrower than its title. Change these together with head below.
        std::size_t w[5] = {5, 6, 8, 6, 6};
        for (const auto& r : rows) {
            const std::string* cells[5] = {&r.issue, &r.figure, &r.measured, &r.target, &r.result};
            for (int i = 0; i < 5; ++i) w[i] = std::max(w[i], width(*cells[i]));
        }
        // Pads by hand because printf field widths count bytes. The subtraction is unsigned and
        // relies on w already covering every cell that is printed.
        auto print = [&](const std::string* cells[5]) {
            for (int i = 0; i < 5; ++i)
                std::printf("%s%s%s", cells[i]->c_str(), std::string(w[i] - width(*cells[i]), ' ').c_str(),
                            i < 4 ? "  " : "\n");
        };
        const std::string head[5] = {"Issue", "Figure", "Measured", "Target", "Result"};
        const std::string* headCells[5] = {&head[0], &head[1], &head[2], &head[3], &head[4]};
        std::printf("\n");
        print(headCells);
        for (const auto& r : rows) {
            const std::string* cells[5] = {&r.issue, &r.figure, &r.measured, &r.target, &r.result};
            print(cells);
        }
    }
    // Figures that are only reported are in none of the three counters, so these may add up to
    // less than the total.
    std::printf("\n%d met, %d missed, %d not measured, %zu in all\n", met, missed, absent, rows.size());
    return 0;
}
