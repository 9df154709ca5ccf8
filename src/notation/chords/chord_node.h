// One guitar or ukulele chord diagram drawn into a copy of a diagram template, with the feedback of live chord
// recognition on it: a level bar per string, a match, a wrong and a done flag and a highlight frame.
//
// The node is a plain object, not a component: it keeps references to the named children of the copy its caller made
// ("Prefabs/Chords/ChordNew" for the guitar, "Prefabs/Chords/UkuleleChordNew" for the ukulele) and makes and removes
// only the grid's dynamic children (finger dots, barres, extra fret lines, all tagged "dync"). Grid coordinates run
// from the grid's lower-left corner, y up, in the template's grid (104 units tall, its strings at least 26 apart);
// string 0 lies on the right-hand line.
//
//   auto node = std::make_unique<ChordNode>(copy, spriteSet, chord, 0, 1);
//   node->drawChordUI();
//   node->updateChordStatus(status, statusArr, freArr, expected, 0, true);
#pragma once

#include "notation/chords/chord_records.h"
#include "platform/base/lifetime.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class CCStaveSpriteSet;
class Graphic;
class Image;
class Node;
class Sprite;
class Text;

enum class ChordMode { FullDisplay = 0, NoFinger = 1, OnlyName = 2 };

class ChordNode : public Trackable {
public:
    static constexpr const char* kGuitarTemplate = "Prefabs/Chords/ChordNew";
    static constexpr const char* kUkuleleTemplate = "Prefabs/Chords/UkuleleChordNew";
    static constexpr const char* kFingerTemplate = "Prefabs/Chords/FingerPoint";
    static constexpr const char* kBarreTemplate = "Prefabs/Chords/Barre";
    static constexpr const char* kLineTemplate = "Prefabs/Chords/h_line";
    static constexpr const char* kDynamicTag = "dync";
    /// The grid's size where a template gives none.
    static constexpr float borderH = 104, borderW = 104;
    static constexpr float kGlyphSlot = 26;
    static constexpr int nameLimit = 14;
    static constexpr int fretMixLimit = 3;
    static inline const Color transColor{1, 1, 1, 36 / 255.0f};
    static inline const Color newStyleColor = Color::rgb(0x666666);

    /// The template file of an asset path, as templates are found ("Prefabs/Chords/ChordNew" is
    /// "prefabs/chords/chordnew.lua").
    static std::string templateFile(const std::string& assetPath);

    ChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1, const ChordInfor& infor, int chord_type, float scale);
    ChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1, int chord_type);
    ChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1);
    virtual ~ChordNode() = default;

    // Chord data; none of these draws.
    void initChordData(const ChordInfor& infor);
    void initChordData(const std::string& chordnameP, const std::vector<int>& fretArrP,
                       const std::vector<int>& fingerArrP);
    void initChordData(const std::string& chordnameP, int baseFtetP, const std::vector<int>& fretArrP,
                       const std::vector<int>& fingerArrP);
    void initChordData(const std::string& chordnameP, int baseFtetP, const std::vector<int>& fretArrP,
                       const std::vector<int>& fingerArrP, const std::vector<int>& barreFretArrP,
                       const std::vector<int>& barreStartArrP, const std::vector<int>& barreEndArrP);
    void updateChordUI(const ChordInfor& infor);
    void initUI(const ChordInfor& infor, int instrument_type, float scale);
    void init();

    // Drawing and display.
    void drawChordUI();
    void clearUI();
    void showChordMode(ChordMode mode);
    void hideAll();
    void showFullDisplay();
    void switchFingerMode(int mode);
    void setWhiteStyleUI();
    void setHighLight(bool highLight);

    // Recognition feedback. `baseFreArr` holds the expected frequency of each string, `freArr` and `statusArr` the
    // heard frequencies and their levels.
    void updateChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                           const std::vector<float>& baseFreArr, int validStatus, bool playRight);
    void updateChordStatus(int status) { setChordStatus(status, 0); }
    void setChordStatus(int status, int mode);
    void clearStatus(int mode);
    void clearChordStatus();
    void setWrong(int type);
    void setStatusShowMode(int m) { curStatusShowMode = m; }

    const std::string& getChordName() const { return chordNameStr; }
    virtual void showTestData();
    void initTestDataDm();
    void initTestDataNoBaseFret();
    void makeTestDataBT();

    Node* gameObject() const { return chordGameObj.get(); }
    /// For a diagram shown `times` as large as its template draws it: its frame, marks and letters are drawn from
    /// then on with that much more detail, so that they stay sharp.
    void drawSharper(float times);
    bool highLighted() const { return isHighLight; }

    std::string chordname;
    int baseFret = 0, maxFret = 0;
    std::vector<int> fretArr, fingerArr;
    int barreNum = 0;
    std::vector<int> barreFretArr, barreStartArr, barreEndArr;
    std::array<int, 5> barreColors{};
    int StringNumber = 6;
    int chordType = 0;
    int fretNum = 3;
    int curStatusShowMode = 0;
    bool isHighLight = false;
    std::string chordNameStr;

    /// The string spacing of the last draw and the colour of the last barre drawn, shared by all nodes.
    static inline float perWidth = borderW / 5;
    static inline Color barreColor = Color::rgb(0x15EA20);

protected:
    void bindChildren();
    void initRes(CCStaveSpriteSet* spriteSet1);

private:
    void calcBaseFret();
    void calcBarreArr();
    int calcFretNum();
    void updateBaseFretAndName(const std::string& name, int fret);
    void updateChordBorder(int stringNum, int rows);
    void AddLines(int lineCount);
    void UpdateBarre();
    void UpdateFretFinger();
    void clearBars(bool animate);
    glm::vec2 gridSize() const;
    float rowHeight() const;
    /// Where a finger of that string (fractions lie between strings) stands on that fret.
    glm::vec2 onGrid(float string, int fret) const;
    /// The side of a finger dot, and of a barre's height, for the grid as it is drawn now.
    float fingerDotSide() const;
    void popFlag(Node& flag);
    Node* addDynamic(const std::string& templatePath, const std::string& name);
    /// A picture of the glyph set as this diagram draws it: with its detail.
    std::shared_ptr<Sprite> drawn(const std::shared_ptr<Sprite>& plain) const;

    Ref<Node> chordGameObj;
    Ref<Graphic> backgroudImg;
    Ref<Node> matchFlag, wrongFlag, doneFlag, chordBoxObj, chordBorderObj, chordNameObj, oxContainerObj, fretBaseObj0,
        fretBaseObj1;
    Ref<Text> onlyNameText;
    std::vector<Ref<Node>> chordNameObjs, chordOxObjs, chordStrings;
    std::shared_ptr<Sprite> spChordO, spChordX, spChordEm, spGuitarBorder, spUkuleleBorder;
    CCStaveSpriteSet* spriteSet = nullptr;
    float detail = 1;
};

class UkuleleChordNode : public ChordNode {
public:
    UkuleleChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1, const ChordInfor& infor, int instrument_type,
                     float scale);
    UkuleleChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1);

    void showTestData() override;
    void makeUkuleleTestData();
    void makeUkuleleTestDataNoBaseFret();
    void makeUkuleleTestDataB7();
};

/// A guitar or ukulele node over the copy, as the chord type asks.
std::unique_ptr<ChordNode> makeChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet, const ChordInfor& chord,
                                         int chordType);

} // namespace pellomar
