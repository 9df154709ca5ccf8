// Prints every figure of the list beside its target, from the JSON that each benchmark program wrote, then the lines
// that read nothing of a program that ran (figure_list.h says how a line is read). It ends with status 1 when a target
// that the list holds was missed.
//
//   figure_table [--markdown] LIST JSON_DIR
#include "figure_list.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace pellomar::figures;

std::string number(double v) {
    const double a = std::fabs(v);
    if (a < 1e-9) return "0"; // rounding noise of a difference or a ratio
    if (a >= 100) return fmt::format("{:.0f}", v);
    if (a >= 10) return fmt::format("{:.1f}", v);
    if (a >= 1) return fmt::format("{:.2f}", v);
    return fmt::format("{:.3g}", v);
}

struct Row {
    std::string issue, figure, measured, target, result;
};

void printMarkdown(const std::vector<Row>& rows) {
    std::printf("| Issue | Figure | Measured | Target | Result |\n|---|---|---|---|---|\n");
    for (const auto& r : rows)
        std::printf("| %s | %s | %s | %s | %s |\n", r.issue.c_str(), r.figure.c_str(), r.measured.c_str(),
                    r.target.c_str(), r.result.c_str());
}

void printColumns(const std::vector<Row>& rows) {
    // Column widths in characters, not bytes: figures may hold "µ" and other non-ASCII text.
    auto width = [](const std::string& s) {
        std::size_t n = 0;
        // A UTF-8 character has exactly one byte that is not of the form 10xxxxxx, so counting
        // those bytes counts characters.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    // The starting widths are the lengths of the headings in head and must change with them.
    std::size_t w[5] = {5, 6, 8, 6, 6};
    for (const auto& r : rows) {
        const std::string* cells[5] = {&r.issue, &r.figure, &r.measured, &r.target, &r.result};
        for (int i = 0; i < 5; ++i) w[i] = std::max(w[i], width(*cells[i]));
    }
    // Captures w by reference and must run after the loop above: a cell wider than its column
    // would make the unsigned subtraction wrap.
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

} // namespace

// Ends with 2 for wrong arguments or an unusable list, 1 for a missed held target, and 0
// otherwise, which includes runs where figures were not measured.
int main(int argc, char** argv) {
    bool markdown = false;
    std::vector<std::string> args;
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

    std::vector<Row> rows;
    std::vector<std::string> unread, heldMisses, explainedMisses;
    int met = 0, missed = 0, absent = 0, unreadLines = 0;
    for (const auto& f : *figures) {
        const auto reading = evaluate(results, f);
        // Counts lines, not reasons: a ratio whose two references both read nothing adds one here
        // and two entries to unread.
        unreadLines += !reading.unread.empty();
        for (const auto& why : reading.unread) unread.push_back(fmt::format("{}:{}: {}", args[0], f.line, why));
        const std::string unit = f.unit == "-" ? "" : " " + f.unit;
        // The target cell repeats the word "reported" for a target that is not held, so the table
        // itself shows which misses cannot fail the run. The result stays empty until the switch
        // fills it.
        Row row{f.issue,
                f.text,
                reading.value ? number(*reading.value) + unit : "-",
                f.target.op.empty()
                    ? "-"
                    : (f.target.held ? "" : "reported ") + f.target.op + " " + number(f.target.value) + unit,
                {}};
        // Every Verdict has its own case and there is no default, so a new enumerator needs a case
        // here or its row would have an empty result.
        switch (judge(f, reading)) {
        case Verdict::NotMeasured:
            // Tells a line that its program's output cannot satisfy from one that merely has no
            // value, for instance because the program did not run. Both count as not measured.
            row.result = reading.unread.empty() ? "not measured" : "READS NOTHING";
            ++absent;
            break;
        case Verdict::Reported: row.result = "reported"; break;
        case Verdict::Met:
            row.result = "met";
            ++met;
            break;
        case Verdict::MissedReported:
            row.result = "missed, reported";
            // Goes into the same count as held misses; only the separate list keeps it from
            // affecting the exit status. parseList has made sure that the note printed here is not
            // empty.
            ++missed;
            explainedMisses.push_back(fmt::format("{}:{}: {} ({}, target {}): {}", args[0], f.line, f.text,
                                                  row.measured, row.target, f.note));
            break;
        case Verdict::Missed:
            row.result = "MISSED";
            ++missed;
            // This list, not the missed counter, decides the exit status below.
            heldMisses.push_back(
                fmt::format("{}:{}: {} ({}, target {})", args[0], f.line, f.text, row.measured, row.target));
            break;
        }
        rows.push_back(row);
    }

    if (markdown) printMarkdown(rows);
    else printColumns(rows);
    // The counts can fall short of the total, since figures with no target are counted only in
    // rows.size().
    std::printf("\n%d met, %d missed, %d not measured, %zu in all\n", met, missed, absent, rows.size());
    // Lines that read nothing are listed but leave the exit status alone.
    if (!unread.empty()) {
        std::printf("\n%d %s nothing of a program that ran (mend the line or the benchmark):\n", unreadLines,
                    unreadLines == 1 ? "line reads" : "lines read");
        for (const auto& line : unread) std::printf("  %s\n", line.c_str());
    }
    if (!explainedMisses.empty()) {
        std::printf("\n%zu %s only reported, and what holds %s:\n", explainedMisses.size(),
                    explainedMisses.size() == 1 ? "target missed" : "targets missed",
                    explainedMisses.size() == 1 ? "it" : "them");
        for (const auto& line : explainedMisses) std::printf("  %s\n", line.c_str());
    }
    // A target the list holds and the run missed fails the run; a line marked "reported" only shows its target.
    if (!heldMisses.empty()) {
        // Printed after the other lists, so the reason for a failing status is the last thing in
        // the output.
        std::printf("\n%zu held %s missed:\n", heldMisses.size(), heldMisses.size() == 1 ? "target" : "targets");
        for (const auto& line : heldMisses) std::printf("  %s\n", line.c_str());
        return 1;
    }
    return 0;
}
