/*
 * Traces demo values through the shared varint writer and reader and keeps the log text within its
 * limit, with plain functions that hold no state between calls.
 */
#include "devscenes/utility/utility_rules.h"

#include "utils/records/binary_io.h"
#include "utils/text/utf.h"

namespace pellomar::devscenes {

namespace {
constexpr std::size_t kVarintBuffer = 5;

} // namespace

int varintLength(int32_t value) {
    // Read as unsigned, a negative value is a large one: -1 becomes 0xFFFFFFFF and takes five
    // bytes.
    const auto v = static_cast<uint32_t>(value);
    if (v < (1u << 7)) return 1;
    if (v < (1u << 14)) return 2;
    if (v < (1u << 21)) return 3;
    if (v < (1u << 28)) return 4;
    return 5;
}

VarintTrip varintTrip(int32_t value) {
    VarintTrip trip;
    trip.length = varintLength(value);
    trip.bytes = VarintUtil::WriteRawVarint32(value, trip.length);
    std::vector<uint8_t> received(kVarintBuffer, 0);
    for (std::size_t i = 0; i < trip.bytes.size() && i < kVarintBuffer; ++i) {
        received[i] = trip.bytes[i];
        if (VarintUtil::IsVarintEnd(trip.bytes[i])) break;
    }
    trip.readBack = VarintUtil::GetVarintValue(received);
    return trip;
}

void collectLogText(std::string& logs, std::string_view message, std::size_t limit) {
    logs.append(message);
    logs += '\n';
    // The limit counts UTF-16 units, not bytes: 你 is three bytes but one unit.
    if (toUtf16(logs).size() > limit) logs.clear();
}

} // namespace pellomar::devscenes
