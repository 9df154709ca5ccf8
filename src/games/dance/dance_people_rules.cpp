/*
 * Holds the fixed tables and sums of the dance game, free of any scene or game state. The move
 * names made here are the ones the game matches against its buttons.
 */
#include "games/dance/dance_people_rules.h"

#include "platform/data/json.h"

namespace pellomar::DancePeople {

// The dancer's frames lie in blocks of three, hence the starts 0, 3, 6 and 9. Places 1, 3 and
// negative ones fall to Stomp.
MoveLook moveOf(int positionIndex) {
    switch (positionIndex) {
    case 0: return {Move::Clap, "Clap", 0};
    case 2: return {Move::Snap, "Snap", 9};
    case 4: return {Move::ShootmLegs, "ShootmLegs", 3};
    default: return {Move::Stomp, "Stomp", 6};
    }
}

// An exact match in letter case too, so "clap" is refused. A name changed in moveOf must change
// here as well.
bool isMoveName(std::string_view name) {
    return name == "Clap" || name == "Snap" || name == "ShootmLegs" || name == "Stomp";
}

bool playPasses(int playerLevel, int scoreLevel, bool canPass, int playRound) {
    return playerLevel >= scoreLevel || playRound > 2 || canPass;
}

int missRate(const lane::LaneTally& tally) { return lane::percentOf(tally.miss, tally.notes()); }

std::string peopleResultJson(const lane::LaneTally& tally, int replayTimes) {
    const int n = tally.notes();
    // Shares are rounded one by one and need not add up to 100: three notes judged Perfect, Great
    // and Good give 33% each.
    auto share = [n](int count) { return std::to_string(lane::percentOf(count, n)) + "%"; };
    JsonNode record = JsonNode::object();
    record.set("replayTimes", JsonNode(replayTimes));
    record.set("perfectCount", JsonNode(tally.perfect));
    record.set("perfectPercentage", JsonNode(share(tally.perfect)));
    record.set("greatCount", JsonNode(tally.great));
    record.set("greatPercentage", JsonNode(share(tally.great)));
    record.set("goodCount", JsonNode(tally.good));
    record.set("goodPercentage", JsonNode(share(tally.good)));
    record.set("missCount", JsonNode(tally.miss));
    record.set("missPercentage", JsonNode(share(tally.miss)));
    record.set("comboCount", JsonNode(tally.maxCombo));
    // In single precision, as a fraction.
    const float kept = static_cast<float>(100 - missRate(tally)) / 100.0f;
    // Going through text cuts the float to six decimals before it becomes a double. One miss in
    // three gives 33, so 67 is kept and 0.67 is written, not 0.6700000166893.
    record.set("percentage", JsonNode(std::stod(std::to_string(kept))));
    return record.dump();
}

} // namespace pellomar::DancePeople
