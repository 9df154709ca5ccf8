/*
 * Turns the text list of figures into checked records, loads benchmark JSON into memory, and
 * computes and grades one number per record. readList and parseList give the figures, readResults
 * gives the entries by program, evaluate joins the two through reference, and judge turns the
 * outcome into a verdict. No state is kept between calls, so one Results can serve a whole list. A
 * malformed list line ends the parse with no figures at all, while a file that is not benchmark
 * output is reported and passed over.
 */
#include "figure_list.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pellomar::figures {

using nlohmann::json;

namespace {

std::string trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Empty fields between separators are kept, but getline gives no part after a final separator: "a
// | b | c | d |" yields four parts, which parseList rejects.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, by)) parts.push_back(trim(part));
    return parts;
}

// Lets '*' stand for nothing first, then for one more character at a time. Without a '*' the whole
// text must match, so BM_Draw does not match BM_Draw/8.
bool globMatch(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '*') return globMatch(pattern + 1, text) || (*text != '\0' && globMatch(pattern, text + 1));
    return *pattern == *text && globMatch(pattern + 1, text + 1);
}

// Zero means the text is no unit of time; reference then leaves the value unconverted.
double secondsPer(const std::string& unit) {
    if (unit == "ns") return 1e-9;
    if (unit == "us" || unit == "µs") return 1e-6;
    if (unit == "ms") return 1e-3;
    if (unit == "s") return 1;
    return 0;
}

// One reference "program benchmark field", the worst of the matching entries; nothing if none matched or an entry
// reported an error. A reference to a program that ran but that reads none of its entries goes to `unread`.
std::optional<double> reference(const Results& results, const std::string& text, const std::string& unit,
                                bool higherIsBetter, std::vector<std::string>& unread) {
    std::istringstream in(text);
    std::string program, name, field;
    if (!(in >> program >> name >> field)) {
        unread.push_back("'" + text + "' is not \"program benchmark field\"");
        return std::nullopt;
    }
    const auto found = results.find(program);
    // A program that did not run says nothing against the line, so no reason goes to unread.
    if (found == results.end()) return std::nullopt;
    std::optional<double> worst;
    bool named = false, failed = false;
    for (const auto& b : found->second) {
        if (!globMatch(name.c_str(), b.value("name", "").c_str())) continue;
        named = true;
        if (b.value("error_occurred", false)) failed = true;
        if (failed || !b.contains(field) || !b[field].is_number()) continue;
        double v = b[field].get<double>();
        if (field == "bytes_per_second" && unit == "MB/s") v /= 1e6;
        if (field == "cpu_time" || field == "real_time") {
            // 250000 ns wanted in ms is 250000 * 1e-9 / 1e-3 = 0.25.
            const double from = secondsPer(b.value("time_unit", "ns")), to = secondsPer(unit);
            if (from > 0 && to > 0) v = v * from / to;
        }
        // The target's direction decides what is worst: of 4 and 7, a "<" target gets 7 and a ">="
        // target gets 4.
        if (!worst || (higherIsBetter ? v < *worst : v > *worst)) worst = v;
    }
    // Tested before the two messages below, so an entry that reported an error is not also listed
    // as reading nothing.
    if (failed) return std::nullopt;
    if (!named) unread.push_back(name + " matches no benchmark of bench_" + program);
    else if (!worst) unread.push_back(name + " reports no " + field);
    return worst;
}

} // namespace

bool Target::met(double v) const {
    if (op == "<") return v < value;
    if (op == "<=") return v <= value;
    if (op == ">") return v > value;
    if (op == ">=") return v >= value;
    // Reached for "=="; the tolerance absorbs rounding left by a conversion, a ratio or a
    // difference.
    return std::fabs(v - value) < 1e-9;
}

Reading evaluate(const Results& results, const Figure& f) {
    Reading reading;
    // The spaces are part of the operator, so a name such as BM_Draw/64 is not cut at its slash.
    for (const char* op : {" / ", " - "}) {
        const auto at = f.value.find(op);
        if (at == std::string::npos) continue;
        const auto a = reference(results, f.value.substr(0, at), f.unit, f.target.higherIsBetter(), reading.unread);
        // The second operand takes the opposite direction, since a small divisor or subtrahend
        // makes the result larger. For a "<" target with 6 and 8 over 2 and 4, the worst ratio is
        // 8 / 2 = 4.
        const auto b = reference(results, f.value.substr(at + 3), f.unit, !f.target.higherIsBetter(), reading.unread);
        if (!a || !b) return reading;
        // A zero divisor leaves the value empty, which judge turns into NotMeasured.
        if (op[1] == '-') reading.value = *a - *b;
        else if (*b != 0) reading.value = *a / *b;
        return reading;
    }
    reading.value = reference(results, f.value, f.unit, f.target.higherIsBetter(), reading.unread);
    return reading;
}

// The order matters: the value must exist before it is compared, and an empty op must be caught
// before met, which would otherwise compare against the default 0.
Verdict judge(const Figure& f, const Reading& r) {
    if (!r.value) return Verdict::NotMeasured;
    if (f.target.op.empty()) return Verdict::Reported;
    if (f.target.met(*r.value)) return Verdict::Met;
    return f.target.held ? Verdict::Missed : Verdict::MissedReported;
}

Results readResults(const std::filesystem::path& dir) {
    Results results;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields no entries instead of throwing, and the
    // figures then come out as not measured.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("benchmarks")) {
            std::fprintf(stderr, "figure_table: %s is not benchmark output\n", entry.path().c_str());
            continue;
        }
        std::string program = entry.path().stem().string();
        if (program.rfind("bench_", 0) == 0) program = program.substr(6);
        // Creates the key even when the benchmark array is empty, so the program counts as having
        // run and reference can say that a name matches none of its benchmarks.
        auto& entries = results[program];
        for (const auto& b : doc["benchmarks"]) entries.push_back(b);
    }
    return results;
}

// A value as written, its spaces aside: two lines that read the same value are one figure.
std::string valueKey(const std::string& value) {
    std::string key;
    for (char c : value)
        if (c != ' ' && c != '\t') key += c;
    return key;
}

std::optional<std::vector<Figure>> parseList(std::istream& in, const std::string& name) {
    std::vector<Figure> figures;
    // A figure listed twice would be met against one target and missed against the other in the same table.
    std::map<std::string, int> lineOfValue;
    std::string line;
    // The comment lines just above the line in hand, with no blank line between: part of its note.
    std::string above;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto hash = line.find('#');
        const std::string comment = hash == std::string::npos ? "" : trim(line.substr(hash + 1));
        line = trim(line.substr(0, hash));
        if (line.empty()) {
            // Only a line without '#' breaks the note; a bare '#' between comment lines keeps it
            // going.
            if (hash == std::string::npos) above.clear();
            else above += (above.empty() ? "" : " ") + comment;
            continue;
        }
        std::string note = above;
        if (!comment.empty()) note += (note.empty() ? "" : " ") + comment;
        // Cleared once taken, so that the next figure does not inherit this note.
        above.clear();
        const auto parts = split(line, '|');
        if (parts.size() != 5) {
            std::fprintf(stderr, "figure_table: %s:%d: needs five fields\n", name.c_str(), lineNo);
            return std::nullopt;
        }
        // The initialisers follow the member order of Figure, where the unit comes before the
        // target, hence parts[4] ahead of parts[3].
        Figure f{lineNo, parts[0], parts[1], parts[2], parts[4], {}, note};
        if (parts[3] != "-") {
            std::istringstream t(parts[3]);
            std::string word;
            if (parts[3].rfind("reported ", 0) == 0) {
                t >> word;
                f.target.held = false;
            }
            // The operator and number need a space between them: "<0.3" is read as one word and
            // fails. The eof test refuses anything after the number, such as "< 5 ms"; the unit
            // has its own field.
            if (!(t >> f.target.op >> f.target.value) || !(t >> std::ws).eof() ||
                (f.target.op != "<" && f.target.op != "<=" && f.target.op != ">" && f.target.op != ">=" &&
                 f.target.op != "==")) {
                std::fprintf(stderr, "figure_table: %s:%d: the target '%s' is no comparison\n", name.c_str(), lineNo,
                             parts[3].c_str());
                return std::nullopt;
            }
            if (!f.target.held && f.note.empty()) {
                std::fprintf(stderr,
                             "figure_table: %s:%d: a target only reported needs a note of what holds it (a comment on "
                             "the line or just above it)\n",
                             name.c_str(), lineNo);
                return std::nullopt;
            }
        }
        // emplace leaves an existing entry alone, so on a duplicate first->second is still the
        // line that used the value first.
        const auto [first, isNew] = lineOfValue.emplace(valueKey(f.value), lineNo);
        if (!isNew) {
            std::fprintf(stderr, "figure_table: %s:%d: reads the figure of line %d again: one figure, one line\n",
                         name.c_str(), lineNo, first->second);
            return std::nullopt;
        }
        figures.push_back(f);
    }
    return figures;
}

std::optional<std::vector<Figure>> readList(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "figure_table: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return parseList(in, path.string());
}

} // namespace pellomar::figures
