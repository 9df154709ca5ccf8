#include "devscenes/classroom/testg_rules.h"

#include <algorithm>
#include <array>

namespace pellomar::devscenes {

namespace {

std::string tunerLine(const std::string& message) {
    std::string line = "Tuner";
    for (int i = 0; i < 37; ++i) line += "—";
    return line + message;
}

struct Step {
    TuneTipsState tip;
    const char* message;
};

} // namespace

TuneTipsState dispatchTunePath(int freOff, float& lastFreOff, TuneState& lastTs, TuneTipsState& lastTTs,
                               std::vector<std::string>* log) {
    const auto say = [&](const char* message) {
        if (log) log->push_back(tunerLine(message));
    };
    const TuneState now = freOff > 0 ? TuneState::Highter : freOff < 0 ? TuneState::Lower : TuneState::Correct;
    TuneTipsState result = TuneTipsState::None;
    if (now == TuneState::Correct) {
        result = TuneTipsState::Correct;
        say("Correct");
    }
    const auto lastTip = [&](TuneTipsState a, TuneTipsState b) { return lastTTs == a || lastTTs == b; };
    std::optional<Step> step;
    const float off = static_cast<float>(freOff);
    if ((lastTs == TuneState::None || lastTs == TuneState::Correct) && now == TuneState::Highter)
        step = Step{TuneTipsState::Highter, "Highter"};
    else if ((lastTs == TuneState::None || lastTs == TuneState::Correct) && now == TuneState::Lower)
        step = Step{TuneTipsState::Lower, "Lower"};
    else if (lastTs == TuneState::Lower && now == TuneState::Highter)
        step = Step{TuneTipsState::LowerTooHight, "Lower To Hight"};
    else if (lastTs == TuneState::Lower && now == TuneState::Lower) {
        if (off < lastFreOff)
            step = lastTip(TuneTipsState::LowerWrongWrong, TuneTipsState::LowerWrong)
                       ? Step{TuneTipsState::LowerWrongWrong, "Lower Wrong Wrong Direction!"}
                       : Step{TuneTipsState::LowerWrong, "Lower Wrong Direction!"};
        else
            step = lastTip(TuneTipsState::LowerCarryOnAudio, TuneTipsState::LowerCarryOn)
                       ? Step{TuneTipsState::LowerCarryOnAudio, "Lower Carry on Audio"}
                       : Step{TuneTipsState::LowerCarryOn, "Lower Carry on"};
    } else if (lastTs == TuneState::Highter && now == TuneState::Lower)
        step = Step{TuneTipsState::HightTooLow, "Highter To Low"};
    else if (lastTs == TuneState::Highter && now == TuneState::Highter) {
        if (off > lastFreOff)
            step = lastTip(TuneTipsState::HightWrongWrong, TuneTipsState::HighterWrong)
                       ? Step{TuneTipsState::HightWrongWrong, "Highter Wrong Wrong Direction!"}
                       : Step{TuneTipsState::HighterWrong, "Highter Wrong Direction!"};
        else
            step = lastTip(TuneTipsState::HightCarryOnAudio, TuneTipsState::HighterCarryOn)
                       ? Step{TuneTipsState::HightCarryOnAudio, "Highter Carry on Audio"}
                       : Step{TuneTipsState::HighterCarryOn, "Highter Carry on"};
    }
    if (step) {
        result = step->tip;
        say(step->message);
    }
    lastFreOff = off;
    lastTs = now;
    lastTTs = result;
    return result;
}

bool spliceable(const std::string& typed) { return typed.find_first_of("&=") == std::string::npos; }

std::string studentRoomParams(const std::string& lesson, const std::string& uid, const std::string& channel,
                              const std::string& profileVideo) {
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
    if (interval <= 0) return out;
    for (int v : kalimbaNumbers(keys)) {
        const int degree = v % interval == 0 ? interval : v % interval;
        std::string label = std::to_string(degree);
        label.append(static_cast<std::size_t>(v / interval), '.');
        out.push_back(std::move(label));
    }
    return out;
}

std::string list2String(const std::vector<int>& values) {
    std::string out = "{";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "}";
}

std::string sortedText(std::vector<int> values) {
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
        out[i] = at < old.size() ? old[at] : 0;
    }
    return out;
}

} // namespace pellomar::devscenes
