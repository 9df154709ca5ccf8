#include "bridge/ble/ble_helper.h"

#include <fmt/core.h>

#include <cmath>

namespace pellomar::ble_frames {

namespace {
constexpr std::uint8_t kStart = 0xAA;

void setPosition(Frame& frame, int position) {
    if (position < 1 || position > kPositions) return;
    const int bit = position - 1;
    frame[static_cast<std::size_t>(2 + bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
}

Frame empty() {
    Frame frame(20, 0);
    frame[0] = kStart;
    frame[1] = kSteady;
    return frame;
}

std::optional<int> decimal(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && !(i == 0 && text[i] == '-' && text.size() > 1))
            return std::nullopt;
    return std::stoi(text);
}
} // namespace

std::vector<int> chordPairs(int strings, const std::vector<std::int8_t>& frets, int capo) {
    std::vector<int> pairs;
    for (int i = 0; i < strings && i < static_cast<int>(frets.size()); ++i) {
        const int fret = frets[static_cast<std::size_t>(i)];
        if (fret > 0 || (fret == 0 && capo > 0)) {
            pairs.push_back(1 + i);
            pairs.push_back(capo + fret);
        }
    }
    return pairs;
}

std::optional<std::vector<int>> parseLightString(const std::string& text) {
    std::vector<int> pairs;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(',', start);
        const std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t dash = item.find('-');
        if (item.empty()) {
            // An empty item lights nothing but keeps its place.
            pairs.push_back(0);
            pairs.push_back(0);
            if (end == std::string::npos) break;
            start = end + 1;
            continue;
        }
        if (dash == std::string::npos) return std::nullopt;
        const std::string before = item.substr(0, dash), after = item.substr(dash + 1);
        if (before.empty()) {
            pairs.push_back(0);
            pairs.push_back(0);
        } else {
            auto s = decimal(before), f = decimal(after);
            if (!s || !f) return std::nullopt;
            pairs.push_back(*s);
            pairs.push_back(*f);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pairs;
}

std::string toText(const std::vector<std::uint8_t>& bytes) {
    std::string out = "0x";
    for (auto b : bytes) out += fmt::format("{:02X}", b);
    return out;
}

std::vector<int> loudnessPairs(float volume, const std::function<int(int, int)>& randomTo) {
    std::vector<int> pairs;
    auto add = [&](int s, int f) {
        pairs.push_back(s);
        pairs.push_back(f);
    };
    const int m = std::min(18, static_cast<int>(std::ceil(std::fabs(-40.0f - volume) / 5.0f * 18.0f)));
    for (int f = 18; f >= 19 - m; --f) add(1, f);
    if (volume >= -35) {
        const int k = static_cast<int>(std::ceil(std::fabs(-30.0f - volume) / 15.0f * 6.0f));
        auto upTo = [](int n) { return std::min(n, 4); };
        for (int s = 2; s <= upTo(k); ++s) add(s, 7);
        for (int s = 2; s <= upTo(k - 1); ++s) add(s, 6), add(s, 8);
        for (int s = 2; s <= upTo(k - 2); ++s) add(s, 5), add(s, 9);
        for (int s = 2, r = randomTo(2, 4); s <= r; ++s) add(s, 4);
        for (int s = 2, r = randomTo(2, 4); s <= r; ++s) add(s, 10);
        for (int s = 2; s <= upTo(k); ++s) add(s, 1), add(s, 3), add(s, 11), add(s, 13);
        for (int s = 2; s <= upTo(k - 1); ++s) add(s, 2), add(s, 12);
        for (int s = 2, r = randomTo(2, 4); s <= r; ++s) add(s, 18);
        for (int fret : {17, 16, 15, 14})
            for (int s = 2, r = randomTo(1, 4); s <= r; ++s) add(s, fret);
    }
    return pairs;
}

} // namespace pellomar::ble_frames

namespace pellomar {

using ble_frames::Frame;

Frame BLEHelper::calStringLedData(int stringCount, int s) {
    Frame frame = ble_frames::empty();
    if (stringCount <= 0) return frame;
    for (int f = 1; f <= 144 / stringCount; ++f) ble_frames::setPosition(frame, s + stringCount * (f - 1));
    return frame;
}

Frame BLEHelper::calLedData(int stringCount, const std::vector<int>& pairs, bool flag) {
    Frame frame = ble_frames::empty();
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const int s = pairs[i], f = pairs[i + 1];
        if (f >= 1) {
            ble_frames::setPosition(frame, s + stringCount * (f - 1));
        } else if (f == 0 && flag && s >= 1 && s <= stringCount) {
            const Frame whole = calStringLedData(stringCount, s);
            for (std::size_t b = 2; b < frame.size(); ++b) frame[b] |= whole[b];
        }
    }
    return frame;
}

} // namespace pellomar
