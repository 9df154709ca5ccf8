// The chord library's companions: the 3D left hand fretting the chosen chord (above the results, over the whole
// result panel, or hidden), its camera views, the button that slides the simulated-fingerboard entrance in and out,
// and a first-use guide that goes for good after one tap.
#pragma once

#include "notation/chords/chord_records.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/hand_picture.h"

#include <functional>
#include <utility>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Dropdown;
class RawImage;
class RectTransform;

/// What the library needs of the simulated fingerboard's entrance; the fingerboard fills it in.
struct FingerboardEntrance {
    std::function<bool()> isShow;
    std::function<void()> Show, Hide;
    std::function<bool()> canAddChordInfor;
    std::function<void(bool)> setCanAddChordInfor;
    std::function<bool(const ChordNodeInfor& chord, const std::string& name)> AddChordNodeInfor;
    static FingerboardEntrance& instance();
};

class ChordLibraryHandCtr final : public Behaviour {
public:
    static void describe(Type<ChordLibraryHandCtr>& type);

    void SetFinger(const ChordNodeInfor& record);
    void HideHand(bool fromRuleClick);
    void ShowHand();
    void ShowHandFullScreen();
    void OnShowClick();
    void OnShowDrapDownValueChange(int entry);
    void SetShow3DDrawDownValue(int value);
    void OnSimulateFingerboardButtonClick(Node* object, bool animate);
    bool handShown() const;

    Ref<Node> handObj, chordScrollView, guitarLinePanelTrans, leftPanelTrans, simulateFingerboardButton,
        chordTitleTrans;
    /// The result area (name, tabs, list and hand picture), moved down as one while the entrance is open.
    Ref<Node> chordPanelTrans;
    Ref<Dropdown> show3dDrapdown, viewSetDropDown;
    Ref<RawImage> rawImage;
    float design = 0.5f;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void placePicture();
    Routine ChangeOffSetMax(RectTransform& rect, glm::vec2 target, float time);
    void slide(Node* n, glm::vec2 target, float time);
    /// Moves the library's panels down to make room for the entrance strip, or back.
    void makeRoom(bool open, bool animate);

    HandPicture picture;
    float curhight = 449.78f;
    bool isHide = true, isShow3d = true, isfullscreen = false;
    glm::vec2 listOffsetMin{0}, listOffsetMax{0};
    /// The top-right offsets of the panels that make room for the entrance, as the template lays them out.
    std::vector<std::pair<Ref<Node>, glm::vec2>> roomPanels;
};

class ChordLibraryGuide final : public Behaviour {
public:
    static void describe(Type<ChordLibraryGuide>& type);
    static constexpr const char* TipsFlag = "chord_libary_guide_0";
    void onGuideClick();
    Ref<Node> guideBtnObj;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
};

} // namespace pellomar
