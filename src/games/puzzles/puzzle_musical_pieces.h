// The instrument handlers of the assembly game: a handler takes one instrument node of the game area, lists its
// pieces and its slots, scatters the pieces and lets the child press and drag them. A pressed piece sounds its note
// and its slot blinks; a piece let go close enough to its slot snaps in, and once every piece sits the handler
// tells its game. The guitar then shows its strings, which sound when a finger passes over them.
//
// Instrument nodes, with {0} the instrument's name: "{0}Pieces" and "{0}Operation" (pieces and slots) for the piano
// and the xylophone; "{0}Pieces/Other", "{0}Operation/Other" and "{0}Pieces/Strings" (child 0 of each string is its
// light) for the guitar. Pieces, slots and strings are named with the MIDI pitch they sound; a piece's picture is
// named for its colour, the last part of its name being six hexadecimal digits ("key_FFC845"), which the note's cell
// takes.
#pragma once

#include "game_kit/drag/drop_drag.h"
#include "games/puzzles/puzzle_musical_rules.h"
#include "platform/base/event.h"
#include "platform/base/lifetime.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Node;

class PuzzleMusicalBaseClass : public Trackable {
public:
    virtual ~PuzzleMusicalBaseClass() = default;

    /// Shows only the instrument's node of the game area and makes its handler; null when the area has no node of
    /// that name.
    std::unique_ptr<PuzzleMusicalBaseClass> GetInstance(InstrumentPresentID instrumentPresentID, Node& transGameArea);

    void InitTransMusicalOperation();
    void InitTransMusicalPieces();
    void BundleMusicalPiecesEvent();
    void UnBundleMusicalPiecesEvent();

    static std::optional<std::string> GetMusicalSymbol(InstrumentPresentID id, int pitch) {
        return assembly::GetMusicalSymbol(id, pitch);
    }
    static Color GetMusicalPitchItemColor(InstrumentPresentID id, const std::string& htmlColor) {
        return assembly::GetMusicalPitchItemColor(id, htmlColor);
    }
    /// The colour text of a picture's name: "#" and the six hexadecimal digits its name ends with.
    static std::string colourOfPicture(const std::string& spriteName);
    /// Plays a pitch on the tool box's first track, loud, for a second.
    static void playPitch(int pitch);

    InstrumentPresentID id = InstrumentPresentID::Piano_ID;
    std::string curMusicalName;
    Ref<Node> curRectTrans;
    std::vector<Ref<Node>> listTransMusicalOperation;
    std::vector<Ref<Node>> listTransMusicalPieces;
    std::vector<Ref<Node>> bufferRightKey;
    Event<Node&> onEnter, onExit, onDown, onDrag, onEndDrag;
    Event<> onPuzzleMusicalComplete;
    std::string tweenID = "WAIT_KEY_TWEEN_ID";
    Ref<Node> curKey, targetKey;

protected:
    /// The slot of a piece: the one of the same name.
    Node* slotOf(const Node& piece) const;
    void OnDown(Node& piece);
    void OnExit(Node& piece) { onExit(piece); }
    void RightKeyHandle(Node& piece);
    /// Makes a passing finger sound the node's pitch.
    void soundOnEnter(Node& node);

private:
    bool canDrag(DropDrag& piece);
    void lifted(DropDrag& piece);
    void moved(DropDrag& piece, glm::vec2, Node*);
    DropVerdict OnEndDrag(DropDrag& piece, Node* under, glm::vec2 at);
    void settled(DropDrag& piece, DropEnd end);
    void stopHint();
};

class PuzzleMusicalPiano : public PuzzleMusicalBaseClass {
public:
    explicit PuzzleMusicalPiano(Node& instrument);
};

class PuzzleMusicalXylophone : public PuzzleMusicalPiano {
public:
    using PuzzleMusicalPiano::PuzzleMusicalPiano;
};

class PuzzleMusicalGuitar : public PuzzleMusicalBaseClass {
public:
    explicit PuzzleMusicalGuitar(Node& instrument);

private:
    /// The body is built: the strings come out, and they are what sounds now.
    void bodyComplete();
    Ref<Node> strings;
};

} // namespace pellomar
