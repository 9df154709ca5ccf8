/*
 * Holds the rules behind the classroom test page as functions without page state: tuner tips, room
 * parameters, kalimba numbering and list layouts. They take what they need as arguments and return
 * plain values, so they can be run without a page. `dispatchTunePath` is the one that changes its
 * arguments: it wraps the tuner's function of the same name and writes the memory back for the
 * next call.
 */
#include "devscenes/classroom/testg_rules.h"

#include <algorithm>
#include <array>

namespace pellomar::devscenes {

TuneTipsState dispatchTunePath(int freOff, float& lastFreOff, TuneState& lastTs, TuneTipsState& lastTTs,
                               std::vector<std::string>* log) {
    // The tuner's tips run one above the page's: its 0 is the opening tip, which the dispatch never gives.
    const auto tunerTip = [](TuneTipsState tip) {
        // None maps to None by name, outside the shift by one. Other tips go up by one here and
        // down by one on return: page tip 0 becomes tuner tip 1 and comes back as 0.
        return tip == TuneTipsState::None ? pellomar::TuneTipsState::None
                                          : static_cast<pellomar::TuneTipsState>(static_cast<int>(tip) + 1);
    };
    TipMemory memory{lastFreOff, lastTs, tunerTip(lastTTs)};
    const pellomar::TuneTipsState tip = pellomar::dispatchTunePath(static_cast<float>(freOff), memory);
    const TuneTipsState result = tip == pellomar::TuneTipsState::None
                                     ? TuneTipsState::None
                                     : static_cast<TuneTipsState>(static_cast<int>(tip) - 1);
    // `log` may be null, and a result of None adds no line.
    if (log && result != TuneTipsState::None) {
        std::string line = "Tuner";
        for (int i = 0; i < 37; ++i) line += "—";
        log->push_back(line + tipLogName(tip));
    }
    // The memory is written back even when the result is None, so the next call compares with this
    // offset.
    lastFreOff = memory.lastFreOff;
    lastTs = memory.lastTuneState;
    lastTTs = result;
    return result;
}

bool spliceable(const std::string& typed) { return typed.find_first_of("&=") == std::string::npos; }

std::string studentRoomParams(const std::string& lesson, const std::string& uid, const std::string& channel,
                              const std::string& profileVideo) {
    // Values go in unescaped, so the caller has to run typed text through `spliceable` first. An
    // empty lesson becomes "580".
    return "redirect=VOREviruvi&mode=student" + std::string("&roomType=1") + "&roomStatus=0" +
           "&profileVideo=" + profileVideo + "&lessonId=" + (lesson.empty() ? std::string("580") : lesson) +
           "&channel=" + channel + "&uid=" + uid;
}

std::optional<std::string> previewParams(const std::string& lesson) {
    if (lesson.empty()) return std::nullopt;
    return "redirect=ZEZErizuz&mode=play&preview=1&lessonId=" + lesson;
}

std::vector<int> kalimbaNumbers(int keys) {
    std::vector<int> out;
    const int half = keys / 2;
    int first = -1;
    for (int i = 0; i < keys; ++i) {
        // Even numbers fall towards the middle, then odd numbers rise from 1: 7 keys give 6 4 2 1
        // 3 5 7, and 10 keys give 10 8 6 4 2 1 3 5 7 9. `first` remembers the key where the odd
        // side began. Zero or fewer keys give an empty list.
        const int b = (half - i) * 2;
        if (b > 0) {
            out.push_back(b);
            continue;
        }
        if (first < 0) first = i;
        out.push_back((i - first) * 2 + 1);
    }
    return out;
}

std::vector<std::string> kalimbaLabels(int keys, int interval) {
    std::vector<std::string> out;
    // Guards the division and remainder below against a zero interval.
    if (interval <= 0) return out;
    for (int v : kalimbaNumbers(keys)) {
        // A remainder of 0 stands for the top degree, so degrees run from 1 to `interval`. With an
        // interval of 7, number 10 becomes "3." and 16 becomes "2..".
        const int degree = v % interval == 0 ? interval : v % interval;
        std::string label = std::to_string(degree);
        label.append(static_cast<std::size_t>(v / interval), '.');
        out.push_back(std::move(label));
    }
    return out;
}

std::string list2String(const std::vector<int>& values) {
    std::string out = "{";
    // The comma goes before each value but the first, so an empty list gives "{}".
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "}";
}

std::string sortedText(std::vector<int> values) {
    // `values` is the function's own copy, so the caller's order is untouched.
    std::sort(values.begin(), values.end());
    std::string out;
    for (int v : values) out += " " + std::to_string(v);
    return out;
}

std::vector<int> joinedRows() {
    constexpr std::array<int, 5> offsets = {200, 2000, 20000, 200000, 2000000};
    std::vector<int> out;
    int before = 0;
    for (int k = 1; k <= 5; ++k) {
        // `before` is the running sum of earlier offsets: row 1 gives 1, 11 to 91, row 2 gives 202
        // to 292, row 3 gives 2203 to 2293. Five rows make 50 values.
        for (int j = 0; j < 10; ++j) out.push_back(j * 10 + k + before);
        before += offsets[static_cast<std::size_t>(k - 1)];
    }
    return out;
}

std::vector<int> relaidSlots(const std::vector<int>& old) {
    constexpr std::array<int, 10> from = {0, 4, 2, 5, 10, 7, 5, 8, 12, 2};
    std::vector<int> out(14, 0);
    for (std::size_t i = 0; i < from.size(); ++i) {
        const auto at = static_cast<std::size_t>(from[i]);
        // Slots 2 and 5 of `old` are used twice, and the last four places of `out` stay 0. A
        // source index past the end also gives 0, so a short list is accepted.
        out[i] = at < old.size() ? old[at] : 0;
    }
    return out;
}

} // namespace pellomar::devscenes
