/*
 * Keeps the board in two arrays that mirror each other: pillarOf_[p] == t exactly when pieceOn_[t]
 * == p. Each change writes both sides before it returns, and place and sendHome check their
 * indexes first, so a bad index leaves both arrays as they were.
 */
#include "game_kit/drag/pillar_board.h"

#include <algorithm>

namespace pellomar {

void PillarBoard::reset(int pieces, int pillars) {
    pillarOf_.assign(std::max(pieces, 0), kHome);
    pieceOn_.assign(std::max(pillars, 0), -1);
}

std::vector<PillarBoard::Move> PillarBoard::clear() {
    std::vector<Move> moves;
    for (int p = 0; p < pieceCount(); ++p)
        if (pillarOf_[p] != kHome) moves.push_back({p, kHome});
    std::fill(pillarOf_.begin(), pillarOf_.end(), kHome);
    std::fill(pieceOn_.begin(), pieceOn_.end(), -1);
    return moves;
}

int PillarBoard::pillarOf(int index) const { return piece(index) ? pillarOf_[index] : kHome; }

int PillarBoard::pieceOn(int index) const { return pillar(index) ? pieceOn_[index] : -1; }

bool PillarBoard::allPlaced() const {
    // none_of is true for an empty range, so the test for pieces has to stand beside it.
    return !pillarOf_.empty() && std::none_of(pillarOf_.begin(), pillarOf_.end(), [](int t) { return t == kHome; });
}

std::vector<PillarBoard::Move> PillarBoard::place(int p, int target) {
    if (!piece(p) || !pillar(target)) return {};
    const int from = pillarOf_[p];
    if (from == target) return {{p, target}};
    std::vector<Move> moves;
    // With piece 0 on pillar 2 and piece 1 on pillar 5, place(0, 5) sends piece 1 to pillar 2,
    // then puts piece 0 on pillar 5, and answers {1, 2}, {0, 5}.
    const int other = pieceOn_[target];
    if (other >= 0) {
        // The occupant takes the newcomer's old place: its pillar, or home.
        pillarOf_[other] = from;
        if (from != kHome) pieceOn_[from] = other;
        moves.push_back({other, from});
    } else if (from != kHome) {
        pieceOn_[from] = -1;
    }
    pillarOf_[p] = target;
    pieceOn_[target] = p;
    moves.push_back({p, target});
    return moves;
}

std::vector<PillarBoard::Move> PillarBoard::sendHome(int p) {
    if (!piece(p)) return {};
    if (pillarOf_[p] != kHome) pieceOn_[pillarOf_[p]] = -1;
    pillarOf_[p] = kHome;
    return {{p, kHome}};
}

} // namespace pellomar
