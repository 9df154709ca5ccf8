// Pieces that a child puts on a row of pillars (or any row of targets), one piece a pillar: the bookkeeping that
// sorting and ordering games share, apart from how they draw or drag.
//
// Every piece is either at home (its own start slot) or on exactly one pillar, and a pillar holds at most one
// piece. A piece put on a pillar that another piece holds moves that piece out of the way: back to the pillar the
// newcomer came from (a swap), or home when the newcomer came from home. Each operation answers with every piece
// that has to glide and where it now stands: the occupant it moved, if any, and last the piece it names, always (it
// was let go and settles, also back on its own pillar or at home). Indexes outside the board are ignored and move
// nothing.
#pragma once

#include <vector>

namespace pellomar {

class PillarBoard {
public:
    /// Where a piece stands: a pillar's index, or `kHome`.
    static constexpr int kHome = -1;

    /// A piece that changed place.
    struct Move {
        int piece = 0;
        int to = kHome;
        bool operator==(const Move&) const = default;
    };

    PillarBoard() = default;
    PillarBoard(int pieces, int pillars) { reset(pieces, pillars); }

    /// Every piece home, on a board of this size (negative sizes count as 0).
    void reset(int pieces, int pillars);
    /// Every piece home; answers the pieces that were on pillars.
    std::vector<Move> clear();

    int pieceCount() const { return static_cast<int>(pillarOf_.size()); }
    int pillarCount() const { return static_cast<int>(pieceOn_.size()); }

    /// The pillar the piece stands on, or `kHome` (also for a piece not on the board).
    int pillarOf(int piece) const;
    /// The piece on the pillar, or -1 (also for a pillar not on the board).
    int pieceOn(int pillar) const;
    bool onPillar(int piece) const { return pillarOf(piece) != kHome; }
    /// Every piece stands on a pillar (false for a board without pieces).
    bool allPlaced() const;
    /// The pillar of each piece, in piece order.
    const std::vector<int>& pillars() const { return pillarOf_; }

    /// Puts the piece on the pillar (the occupant, if another, goes where the piece came from); answers the piece
    /// last.
    std::vector<Move> place(int piece, int pillar);
    /// Takes the piece off its pillar, home.
    std::vector<Move> sendHome(int piece);

private:
    bool piece(int index) const { return index >= 0 && index < pieceCount(); }
    bool pillar(int index) const { return index >= 0 && index < pillarCount(); }

    std::vector<int> pillarOf_;
    std::vector<int> pieceOn_;
};

} // namespace pellomar
