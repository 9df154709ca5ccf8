// The parametric chord diagram widget of lists and panels: grid lines, finger dots, one barre bar, open and muted
// marks, tone names beside the strings, a base-fret label, a name label, an extend button, a lock view and an
// outline, all sized and coloured from its public style fields. Callers fill the fields in a configuration callback
// or take one of the built-in styles of `ChordNodeStyleData`, then show a chord:
//
//   item->configUI(bind(this, [](ChordNodeItem& w) { w.CHORD_SIZE = {100, 108}; ... }));
//   item->setChordData(chord);
//
// It does no recognition feedback. Positions are measured from the finger layer's lower-left corner, which covers
// the grid area.
#pragma once

#include "notation/chords/chord_records.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/render/text.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Sprite;
class Image;

class ChordNodeItem;

/// The style fields that the built-in styles set.
struct ChordNodeStyleData {
    enum class Direction { Horizontal = 0, Vertical = 1 };

    Direction CHORD_DIRECTION = Direction::Horizontal;
    glm::vec2 CHORD_SIZE{0, 0};
    bool SHOW_CHORD_NAME = true, SHOW_FINGER_NUM = true, SHOW_TONE_NAME = true, SHOW_CHORD_NAME_ONLY = false;
    float BORDER_MARGIN_LEFT = 0, BORDER_MARGIN_RIGHT = 0, BORDER_MARGIN_TOP = 0, BORDER_MARGIN_BOTTOM = 0;
    float OOXX_WIDTH = 20, FINGER_DOT_WIDTH = 20;
    TextAnchor CHORD_NAME_ANCHOR = TextAnchor::MiddleCenter;
    int CHORD_NAME_FONT_SIZE = 50, TONE_NAME_SIZE = 20;
    Color BORDER_COLOR = palette::white, BORDER_BG_COLOR = palette::clear, CHORD_BG_COLOR{0.1f, 0.11f, 0.2f, 1},
          TEXT_COLOR = palette::white, OOXX_COLOR = palette::white, FINGER_COLOR = palette::white;

    enum class Style { Lite = 0, Normal = 1, Game = 2, BIG = 3 };
    /// The shared record of a style, made on first request; changing it changes it for every later user.
    static ChordNodeStyleData& GenerateStyleData(int style);
    static ChordNodeStyleData& GenerateStyleData(Style style) { return GenerateStyleData(static_cast<int>(style)); }
    static inline std::map<int, std::unique_ptr<ChordNodeStyleData>> CachedDatas;
};

class ChordNodeItem final : public Behaviour {
public:
    using ChordDirection = ChordNodeStyleData::Direction;
    enum class ExtendButtonType { Hidden = -1, Add = 0, Close = 1, Expand = 2, Lock = 3 };
    using ChordNodeStyle = ChordNodeStyleData::Style;
    using ConfigDelegate = Callback<void(ChordNodeItem& configItem)>;
    using ClickDelegate = Callback<void(ChordNodeItem& configItem, const ChordNodeInfor& chordInfor,
                                        ExtendButtonType type)>;

    static void describe(Type<ChordNodeItem>& type);
    static constexpr int DEFAULT_LINE_NUM = 5;

    // Style fields.
    ClickDelegate ChordClickCallback;
    ChordDirection CHORD_DIRECTION = ChordDirection::Horizontal;
    glm::vec2 CHORD_SIZE{0, 0};
    bool SHOW_CHORD_NAME = true, SHOW_FINGER_NUM = true, SHOW_TONE_NAME = true, SHOW_CHORD_NAME_ONLY = false,
         SHOW_FINGER_COLOR = false;
    ExtendButtonType EXTEND_BUTTON_TYPE = ExtendButtonType::Hidden;
    glm::vec2 EXTEND_BUTTON_SIZE{30, 30};
    float BORDER_MARGIN_LEFT = 0, BORDER_MARGIN_RIGHT = 0, BORDER_MARGIN_TOP = 0, BORDER_MARGIN_BOTTOM = 0;
    float OOXX_WIDTH = 20, FINGER_DOT_WIDTH = 20;
    TextAnchor CHORD_NAME_ANCHOR = TextAnchor::MiddleCenter;
    int CHORD_NAME_FONT_SIZE = 50, TONE_NAME_SIZE = 20;
    Color BORDER_COLOR = palette::white, BORDER_BG_COLOR = palette::clear, CHORD_BG_COLOR{0.1f, 0.11f, 0.2f, 1},
          TEXT_COLOR = palette::white, OOXX_COLOR = palette::white, FINGER_COLOR = palette::white,
          OUTLINE_COLOR = palette::white, FINGER_NUM_COLOR = palette::white;

    // Template parts.
    Ref<Text> chordNameText, baseFretText;
    Ref<Node> chordBgNodeObj, chordFingerNodeObj, chordFingerDotObj, chordFingerOXObj, chordToneNameObj,
        chordExtendButtonObj, lockView, outLine;
    std::vector<std::shared_ptr<Sprite>> buttonImages, oxImages;

    void configUI(const ConfigDelegate& delegate = {});
    void setStyleData(const ChordNodeStyleData& styleData);
    void setStyle(ChordNodeStyle style);
    void setChordData(const ChordNodeInfor& chordInfor);
    void refreshChordLayout();
    void showOutLine(bool isShow);
    void showLock(bool isLock);
    void OnChordClick(Node& gameObject);
    void OnExtendButtonClick();

    void initSize(glm::vec2 size);
    void calChordLineNum();
    void drawChordLine();
    void drawFingerPoints();
    void drawOOXX();
    void drawToneName();

    const ChordNodeInfor& currentChord() const { return currentChordInfo; }
    int lineCount() const { return lineNum; }
    int shownBaseFret() const { return baseFret; }
    int strings() const { return stringNum; }
    bool outlineShown() const;

protected:
    void onCreated() override;

private:
    void findParts();
    bool partsFound_ = false;
    glm::vec2 stringAndFretSpacing() const;
    Node* cachedClone(std::vector<Ref<Node>>& cache, std::size_t i, const Ref<Node>& templateNode);
    void trimCache(std::vector<Ref<Node>>& cache, std::size_t keep);
    void hideCache(std::vector<Ref<Node>>& cache);

    float width = 0, height = 0, stringWidthPadding = 0, lineWidthPadding = 0;
    ChordNodeInfor currentChordInfo;
    std::vector<int> fretArr, fingerArr;
    int baseFret = 1;
    int stringNum = -1;
    int lineNum = DEFAULT_LINE_NUM;
    Ref<Node> chordLineNodeObj, chordCrossFingerObj;
    std::vector<Ref<Node>> cachedDotObjs, cachedOXObjs, cachedToneObjs;
};

} // namespace pellomar
