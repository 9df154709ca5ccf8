// The left hand on a guitar or ukulele neck, moved into the fingering of a chord. It puts the instrument model under
// the hand, finds the hand's bones and fingertip targets, keeps one `FingerKey` a finger, and animates the hand in two
// phases: first the wrist, then the fingers. It marks every pressed point on the neck and draws each pressed string
// bent through it, and can put a capo on a fret.
//
//   auto* hand = scene.getInChildren<LeftHandGestureMgr>();
//   if (!hand->SetHandPosition({{0, 0}, {1, 1}, {0, 0}, {2, 2}, {3, 3}, {-1, 0}}, 0)) hideHandView();
//
// The chord views build the grid from their chord data, first string first; the rig reads only as many rows as the
// instrument has strings.
#pragma once

#include "platform/scene/behaviour.h"
#include "practice/fingering/hand_placement.h"

#include <glm/vec3.hpp>

#include <any>
#include <array>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class PointCtr;
class GuitaBodyCtr;
class LineRenderer;
class Node;

/// A finger's bones: the tip target its chain follows and its middle joint.
struct Finger {
    Ref<Node> fingerTip;
    Ref<Node> fingerMidJoint;
};

class LeftHandGestureMgr final : public Behaviour, public HandPlacement {
public:
    static constexpr const char* kGuitarModel = "ChordFinger/Guita 1";
    static constexpr const char* kUkuleleModel = "ChordFinger/Ukulele 1";
    static constexpr const char* kCapo = "ChordFinger/capo";

    static void describe(Type<LeftHandGestureMgr>& type);

    void Init();
    void SetGuitaType(GuitaType gt);
    void HideHandOnly(bool hide);
    void StartMoveArtifice() override;
    void StartPaddleArtifice();
    Routine PizzicatoInit(int parems);
    Routine PaddleInit(int parems);
    void TestDebugLogErr(const std::string& str) override;

    /// The chord views' entry: a grid of rows {fret, finger} as a flat list (fret, finger, fret, finger ...).
    bool placeChord(const std::vector<int>& rows, int specialSituation);

    // Markers, string lines and the capo.
    Node* GetCursorIcon();
    LineRenderer* GetChordLineRender();
    void HideTheCursorIcon() override;
    void HideTheChordLine();
    void CreateChordLines(int chordNum, glm::vec3 midLinePos, int fingerNum);
    void CreateTheIcon() override;
    void ShowCapo(int capo);
    void HideCapo();

    Ref<Node> guitaPoint, guitaObj, ukuleleObj, curGuitaObj, handSkinObj;
    Ref<Node> artificeTrans, artificHandTrans;
    std::vector<Finger> fingerList;
    Ref<PointCtr> pointCtr;
    Ref<GuitaBodyCtr> guitaBodyCtr;
    Ref<Node> capoObj;

    std::string cursorIconPath = "ChordFinger/cursor";
    std::string chordLinePath = "ChordFinger/ChordLine";
    std::vector<Ref<Node>> _cursorIconCache;
    std::vector<Ref<LineRenderer>> _chordLineCache;

    // Motion.
    glm::vec3 startPos{0}, endPos{0}, currentPos{0};
    glm::quat startRot{1, 0, 0, 0}, endRot{1, 0, 0, 0}, currentRot{1, 0, 0, 0};
    float currentTime = 0, Percentage = 0;
    bool beginMoveArtifice = false, beginMoveHand = false, isPaddle = false;
    float pizzicatoWaitTime = 0.3f, pizzicatoTime = 0.6f;
    glm::vec3 pizzicatoDis{0, 0.005f, 0};
    float paddleWaitTime = 0.5f, paddleTime = 0.6f;
    int pizzicaFingerNum = 0;
    Ref<Node> currentFingerTip, currentFingerIcon;
    Ref<LineRenderer> currentFingerLine;
    /// How many grid rows a slide shifts.
    int currentChordTotalNum = 6;
    bool showErrLog = false;

protected:
    void onCreated() override;
    void onFrame() override;

    glm::vec3 gridPoint(int fret, int string) override;
    bool hasGrid() override;
    glm::vec3 midJointEuler(int finger) override;
    bool appIsGuitar() const override;
    void startPizzicato(int parems) override;
    void startPaddle(int parems) override;

private:
    void MoveArtifice(float moveTime);
    void MoveHand(float moveTime);
    Node* instrumentModel(GuitaType type);
    Node* instantiate(const std::string& asset, Node* parent);

    bool initialised_ = false;
};

/// The template file an asset name of the rig is kept in.
std::string fingeringTemplate(const std::string& asset);

} // namespace pellomar
