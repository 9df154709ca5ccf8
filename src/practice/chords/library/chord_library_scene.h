// The chord library: the child picks a root, a quality and alterations, and every fingering the solver finds for
// that chord is listed by difficulty, familiar shapes first; or, in reverse lookup, taps notes on a fretboard chart
// and picks one of the chords they form. Choosing a fingering poses the 3D hand, lights a connected smart ukulele and
// sounds the chord.
#pragma once

#include "notation/chords/chord_records.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/landscape_turn.h"
#include "practice/chords/library/chord_library_rules.h"

#include <array>
#include <map>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class Toggle;
class UIWarpContent;
class ChordNodeItem;
class DrawGuitarPlate;
class ChordLibraryHandCtr;

class ChordLibraryScene final : public Behaviour {
public:
    static constexpr const char* kScene = "ChordLibraryScene";
    static constexpr const char* kTemplate = "practice/chords/chord_library_scene.lua";
    static void describe(Type<ChordLibraryScene>& type);

    enum class ChordLibraryType { None = 0, ChordLibrary = 1, ChordEgging = 2, Virtualfingerboard = 3 };
    static inline ChordLibraryType currentType = ChordLibraryType::ChordLibrary;
    static inline ChordLibraryType openType = ChordLibraryType::None;
    /// For the opener (the home screen, the menu scripts): the mode to open in.
    static void SetOpenType(int type) { openType = static_cast<ChordLibraryType>(type); }
    /// The library on screen, or null.
    static ChordLibraryScene* current();

    void ChangeChordLibraryType();
    void ClearGuitarLine();
    void OnBackClick();
    /// Fills the visible diagrams again (their add buttons follow the fingerboard entrance).
    void refreshResults();

    // Template parts.
    Ref<UIWarpContent> uiWrapContent, chordEggingWrap;
    Ref<Node> scrollContent1, scrollContent2, scrollContent3, checkLoginMask, loginPanelParent, difficultyLine,
        inversionLine, leftPanel, show3DToggleObj, chordeggingPanel, chordPanelTrans;
    Ref<Text> chordNameText, changeEggingBtnText;
    std::vector<Ref<Node>> difficultyBtnObjArr, inversionBtnObjArr;
    Ref<DrawGuitarPlate> drawTool;
    Ref<ChordLibraryHandCtr> chordLibraryHandCtr;

    const std::vector<ChordNodeInfor>& listed() const { return chordsData; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void initLeftScrollView();
    void onBaseRuleClick(Node& button);
    void onRuleClick(Node& button);
    void onRuleParamsClick(Toggle& toggle);
    void reCheckRuleParams();
    void turnButtonOn(int degree, bool on);
    void OnRuleChanged();
    void runSolver();
    void InitDiffBtnArrIgnoreTrans();
    void InitDiffBtnArr(bool withCounts);
    /// The inversion tabs: with names, one tab each ("/" before all but the first) and the first chosen; without,
    /// none.
    void InitInverBtnArr(const std::vector<std::string>& names = {});
    /// The chosen class's fingerings of the chosen inversion, in the classifier's order.
    void showChordsNew();
    void SelectText(std::vector<Ref<Node>>& labels, int index, const Ref<Node>& line);
    void SortAndTop();
    void showChords(const std::vector<chordlibrary::Fingering>& list);
    void onInitializeItem(Node& view, int position);
    void onChordTap(ChordNodeItem& item, const ChordNodeInfor& record, int position);
    void chooseItem(ChordNodeItem* item, int position);
    void OnGuitarClickCall(std::vector<int> fretArr, glm::vec2 point);
    void onEggingInitializeItem(Node& view, int index);
    void onEggingNameTap(Node& view, int index);
    void Init();
    void SetChordItemSize();
    void lightFingering(const ChordNodeInfor& record);
    void colorLabel(Node* button, bool chosen);
    Toggle* alteration(const std::string& name) const;

    std::vector<std::string> baseNameArr;
    int selectedChordBaseIndex = -1, selectedChordRuleIndex = -1;
    Ref<Node> lastBaseButton, lastRuleButton;
    std::map<int, int> paramsDict{{5, 0}, {9, 0}, {11, 0}, {13, 0}};
    bool isAddOn = false;
    LandscapeTurn landscape;
    int chordBase = 0;
    std::vector<int> ruleArr;
    int sLen = 6;
    std::vector<std::vector<int>> chordArrArr, fingerArrArr;
    std::array<std::vector<std::vector<int>>, 4> classIndexArr;
    std::array<std::vector<int>, 4> classLenArr;
    int diffIndex = -1, transIndex = -1, currentDiffChordNum = 0;
    std::vector<ChordNodeInfor> chordsData;
    Ref<ChordNodeItem> curSelectedItem;
    int curSelectedItemIndex = -1;
    std::vector<std::string> searchNameArr;
    std::vector<std::vector<int>> searchArrArr;
    std::vector<int> searchRootArr;
    int currentXChordEggingIndex = -1;
    Ref<Node> currentChordEggingObj;
};

} // namespace pellomar
