// The fingering test page: typed fret and finger numbers for each of the six strings pose the 3D left hand on its
// neck. A row whose text is not a number stops at that field and keeps what it held before, so a fault shows as the
// last good pose.
#pragma once

#include "platform/scene/behaviour.h"

#include <array>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class InputField;
class MyInputField;
class LeftHandGestureMgr;
class WorldView;

/// Row = string index 0 to 5; column 0 = fret + 1 (0: not pressed), column 1 = finger (0: none).
using HandGrid = std::array<std::array<int, 2>, 6>;

/// One input row as typed: its string and its two texts.
struct TypedHandRow {
    int xianNum = 0;
    std::string fret;
    std::string finger;
};
/// Reads the rows into the grid in order: a text that is not a whole number, or a string outside 0 to 5, ends that
/// row; what it wrote before stays, the rest keeps its value.
void readHandRows(const std::vector<TypedHandRow>& rows, HandGrid& grid);

class InputFieldCtr : public Behaviour {
public:
    static void describe(Type<InputFieldCtr>& type);

    HandGrid inputFields{};
    std::vector<Ref<MyInputField>> inputFC;
    Ref<LeftHandGestureMgr> leftHandMgr;
    /// The number passed with the pose as its special situation.
    Ref<InputField> ipf;
    /// Where the hand's picture shows.
    Ref<WorldView> handView;

    void TextButton();
    void backScene();

protected:
    void onFirstFrame() override;
};

} // namespace pellomar
