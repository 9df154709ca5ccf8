// A touchable fretboard chart: strings run down from a nut at the top, frets across. A tap on a fret marks it (one
// mark a string; the marks must span fewer than `fretSpan` frets), a tap above the nut opens or mutes the string, and
// after every tap the owner hears the fret array, lowest string first, as the chord search wants it.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "platform/input/event_system.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;

/// The marks of a plate as plain data, so that its rules run without a scene. Strings count from 1 at the left.
struct PlateMarks {
    int stringNum = 6, fretSpan = 5;
    std::map<int, int> stringPoint; // string -> fret (0 open); no entry: muted
    int minfret = -1, maxfret = -1;

    void reset();
    /// Applies a tap on string s at fret f (0: above the nut).
    void Calculate(int s, int f);
    bool CheckLegitimacy(int s, int f);
    /// One fret per string, -1 muted.
    std::vector<int> fretArr() const;
};

/// The string and fret a tap at a local point hits (origin top left, y down negative); string 0 hits none.
glm::ivec2 plateHit(glm::vec2 local, float leftDis, float topDis, float stringDis, float fretDis, int stringNum,
                    int totalFrets);

class DrawGuitarPlate final : public Behaviour, public PointerClickHandler {
public:
    static void describe(Type<DrawGuitarPlate>& type);
    using OnClickCall = Callback<void(std::vector<int> fretArr, glm::vec2 point)>;

    float TOP_DIS = 20, LEFT_DIS = 20, BOTTOM_DIS = 20, RIGHT_DIS = 20, FRET_DIS = 30;
    int total_fret_num = 18;
    int direction = 0;
    float lineWidth = 1, flagPointWidth = 30, pointWidth = 50;
    int stringNum = 4;
    float textSize = 20;
    int fretSpan = 5;
    Ref<Text> flagText;
    Color lineColor{0, 0, 0, 1}, flagPointColor{0, 0, 0, 1}, pointColor{0, 0, 0, 1}, textColor{0, 0, 0, 1};
    bool autoInit = true;
    OnClickCall onClickCall;

    void Init();
    void ResetChordInfor();
    void DrawPoint();
    void tapAt(glm::vec2 local);
    void onPointerClick(PointerEvent& e) override;

    const PlateMarks& marks() const { return plate; }
    const std::vector<int>& lastFretArr() const { return fretArr; }

protected:
    void onCreated() override;

private:
    Node& layer(const char* name);
    Node& line(Node& parent, glm::vec2 a, glm::vec2 b, float width, Color color);
    void CreateText(glm::vec2 position, const std::string& text, std::vector<Ref<Text>>& into);
    void setStringLabel(int s, const char* label);

    PlateMarks plate;
    float stringDis = 0;
    std::vector<Ref<Text>> stringTextArr, fretTextArr;
    std::vector<int> fretArr;
    Ref<Node> fingerPoints;
    bool laidOut = false;
};

} // namespace pellomar
