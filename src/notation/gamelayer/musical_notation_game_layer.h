// The games' notation layer: loads a score, lays it out on one line per track and draws only the measures, beats,
// lyrics and chord names in view, scrolling under a cursor as the score plays, and recolours beats by result.
// It is the view of three pieces that every score screen shares: the playback (`ScorePlayback`) keeps the play time
// and says what it reaches, the judgement book (`BeatStatusBook`) keeps the beats' statuses, and the view draws both
// through the node window (`NodeWindow`).
#pragma once

#include "engines/score/qvt_parse.h"
#include "engines/score/render_tree.h"
#include "notation/gamelayer/game_layer_hooks.h"
#include "notation/gamenodes/mn_beat_node.h"
#include "notation/gamenodes/mn_measure_node.h"
#include "notation/gamenodes/mn_span_nodes.h"
#include "notation/judge/beat_judgement.h"
#include "notation/transport/score_playback.h"
#include "notation/transport/score_transport.h"
#include "notation/window/node_window.h"
#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Sprite;

class MusicalNotationGameLayer final : public Behaviour, public DragHandler, public RectListener {
public:
    static void describe(Type<MusicalNotationGameLayer>& type);
    /// The layer on a game template's node, added when the template has none. An `unseen` layer neither draws nor
    /// takes touches, for games whose own pieces stand for the notes.
    static MusicalNotationGameLayer& on(Node& layerNode, bool unseen = false);

    /// Kinds of the window's items.
    enum Kind {
        KindMeasure = 0,
        KindBeat = 1,
        KindLyrics = 2,
        KindChord = 3,
        // Span marks, in the order they are drawn.
        KindOctave = 4,
        KindCrescendo = 5,
        KindLetRing = 6,
        KindVibrato = 7,
        KindTrill = 8,
        KindTorus = 9,
        // The beats of the meter: nodes of a game's own only.
        KindTempo = 10,
        // A line of the multiple-line layout.
        KindLine = 11,
    };

    // Hooks that let a game take part in drawing. A beat or measure a game refuses keeps its named node.
    IsCreateBeatNodeDelegate IsCreateBeatNodeEvent;
    CreateBeatNodeDelegate OnCreateBeatNodeEvent;
    IsCreateMeasureNodeDelegate IsCreateMeasureNodeEvent;
    CreateMeasureNodeDelegate OnCreateMeasureNodeEvent;
    /// A game's own node for a beat as it comes into view (under the track's custom layer), and its leaving.
    CustomNodeDelegate OnCustomBeatNodeCreateEvent, OnCustomBeatNodeRemoveEvent;
    /// The same for the tempo marks (beats of the meter) of the current track.
    CustomNodeDelegate OnCustomTempoNodeCreateEvent, OnCustomTempoNodeRemoveEvent;
    /// Replaces the layer's own recolouring of a judged beat.
    ChangeBeatColorDelegate ChangeBeatColorEvent;
    /// A beat chosen by a tap: (part, beat), or (-1, -1) when the same beat was tapped again.
    BeatSelectedDelegate onBeatSelectedEvent;
    /// When the play position passes a tempo mark (a beat of the meter): the new mark's index.
    Callback<void(float x, int tempoIndex)> onTempoCollisionEvent;
    /// The judgement of a tap in time: (1 hit or 0 miss, the mark it was judged against).
    Callback<void(int result, int index)> onTempoTapCallback;
    /// Judges one tap against the nearest tempo mark.
    void onTempoTap();

    // Node factories: each draws one item of a shown track and returns its object, not yet parented; null for an
    // index or track out of range.
    Node* createMeasureNode(int measureIndex, int trackIndex, const MultipleLineRender* line = nullptr);
    Node* createBeatNode(int beatIndex, int trackIndex);
    Node* createEffectNode(int index, int trackIndex, const std::string& kind, const EffectRender& record);
    Node* createLyricsNode(int index, int trackIndex);
    Node* createChordNode(int index, int trackIndex);
    /// One line of the multiple-line layout with its staves, measures, beats and marks.
    Node* createLineNode(int index);
    /// Brings a line to the top of the view, never scrolling past the column's end.
    void _moveLineToTop(int lineIndex);
    /// Puts the judge line on a beat of a line (trackFlag 1: of the second part); play goes on from there.
    void setJudgeLineNode(int lineIndex, int trackFlag, int beatIndex);
    /// The line at a depth of the column (-1 above the first); the beat of a line's part at a track x.
    int _lineOfPointY(float y) const;
    int _findBeatIndexOfX(int lineIndex, int part, float x) const;
    /// The lines of the multiple-line layout and their depths in the column.
    std::vector<MultipleLineRender> multipleLineRenderArr;
    std::vector<float> multipleLineOffsetHeightArr;
    bool MULTIPLE_LINE_MODE = false;
    float MULTIPLE_LINE_HEIGHT = 400;
    int totalLine = 0, curLineIndex = 0;
    float totalHeight = 0;
    /// A holder at a beat (or tempo mark) with the game's own node for it under it; never null.
    Node* createCustomNode(int index, int trackIndex, bool isCustemTempo = false);
    /// Where a measure's bar line stands, left of the measure's start (0 or negative), over both parts; and its
    /// time signature.
    float calSplitX(int index) const;
    float calTimeSignatureX(float value, int index) const;
    /// Per extra voice (0 the first extra voice of a measure): -1 hidden, shown otherwise. Empty shows them all.
    /// Takes effect when the tracks are next shown (`changeTrack`, `combineTrack`, `showTrackList`).
    std::vector<int> voiceShowArr;
    /// The extra voices a track of the score has, shown or not, by index.
    std::vector<int> extraVoicesOf(int trackIndex) const;

    void initUI(float baseNoteWidth, float lineSpaceHeight, float trackSpace = 200, int headMeasureNum = 0,
                bool multipleMode = false, float cursorOffset = 200, bool gameMode = false, bool drawNoteTail = true,
                bool haveSectionTip = false);
    /// Loads a score file (a path under the packaged folder, or absolute); false, with an empty staff and a log line,
    /// when it does not load.
    bool initData(const std::string& qvtPath);
    bool initDataStr(const std::string& text);
    /// The game's own beaming rule, asked for each measure while a score file is parsed; empty leaves the engine's.
    /// The engine takes no rule for a score given as text, so `initDataStr` beams by the engine's own.
    GenGroupCallback groupCallback;

    void Play();
    void Pause();
    void Reset();
    bool isPlaying() const { return playback.isPlaying(); }
    /// Moves the score so that this time stands under the cursor.
    void setPlayTime(float time);
    float getPlayTime() const { return playback.time(); }

    /// Colours a beat by judgement status, also when it is drawn later.
    void setBeatStatus(int track, int beatIndex, int status);
    int beatStatus(int track, int beatIndex) const;
    /// The colour of a judged beat: right for any status of 1 or more, wrong for 0, black otherwise.
    Color statusColor(int status) const;
    /// While a teacher sings, beats are not coloured.
    bool isTeacherSing = false;
    Color RightBeatColor() const { return rightBeatColor; }
    Color WrongBeatColor() const { return wrongBeatColor; }
    void RightBeatColor(Color c) { rightBeatColor = c; }
    void WrongBeatColor(Color c) { wrongBeatColor = c; }
    Node* GetstaveLeftNode() const { return staveLeftNode.get(); }
    /// Whether the clef, key and time stay drawn at the view's left (`signaturesStay`); their head then joins two
    /// staves itself, in place of the stave-left node.
    bool staveHeadShown() const { return staveHead.get() != nullptr; }
    Node* GetstringContentNode1() const { return partContent(0, "stringContentNode"); }
    Node* GetstringContentNode2() const { return partContent(1, "stringContentNode"); }
    Node* GetLyricsContentNode() const { return partContent(0, "lyricsContentNode"); }
    Node* GetMeasureNode1() const { return partContent(0, "measureContentNode"); }
    Node* GetMeasureNode2() const { return partContent(1, "measureContentNode"); }
    Node* GetPart1ContentNode() const { return trackNodes.empty() ? nullptr : trackNodes[0].get(); }
    Node* GetPart2ContentNode() const { return trackNodes.size() > 1 ? trackNodes[1].get() : nullptr; }
    /// The cursor's look: a sprite at its native size in a colour, or a plain bar 4 wide without one.
    void SetCursorNodeSprite(const std::shared_ptr<Sprite>& sprite, Color color, bool isCustomCursor = false);

    const MusicScoreRender& render() const { return msRender; }
    const ScoreTransport& transport() const { return scoreTransport; }
    const ScorePlayback& playbackState() const { return playback; }
    const NodeWindow& window() const { return nodeWindow; }
    /// Tracks shown, in drawing order (top first).
    const std::vector<int>& shownTracks() const { return trackIndexArr; }
    float scrollX() const { return scrollPosition; }

    /// Raised every frame while playing, with the play time.
    std::function<void(float)> OnPlayTimeEvent;
    /// Raised once when playing reaches the end.
    std::function<void()> OnPlayEndEvent;

    // Hooks of play. x is the content's x when the step ran. Parts: 0 the current track, 1 the combined one.
    /// For each part whose next beat is reached in a frame, rests included.
    BeatCollisionDelegate onBeatCollisionEvent;
    /// Once a frame, with the beats reached that sound (key 0 the first part, 1 the second), when there are any.
    /// Beat 0 is never reached this way: a score starts with a lead-in.
    CombineBeatCollisionDelegate onCombineBeatCollisionEvent;
    /// When the play position passes the end of a measure of the current track; the new measure index.
    MeasureCollisionDelegate onMeasureCollisionEvent;
    /// At the end of the score.
    Callback<void()> onGameOverEvent;
    /// Whenever the scroll position changes: the content's x and the share of the score played, 0 to 1.
    ScrollViewChangedDelegate onScrollViewChangedEvent;

    /// 1 while playing, 0 otherwise.
    int IsRun() const { return playback.isPlaying() ? 1 : 0; }
    float CurPlayTime() const { return playback.time(); }
    float TotalTime() const { return scoreTransport.totalTime(); }
    /// The length of the lead-in measures, in seconds.
    float QvtHeadTime() const { return headTime; }
    /// The number of tracks of the loaded score.
    int TrackNum() const { return qvtInfor.trackNum; }
    /// The track shown first, and the one shown with it (-1 when there is none).
    int CurTrackIndex() const { return curTrackIndex; }
    int CombineTrackIndex() const { return combineTrackIndex; }
    /// The clef a track is drawn in (1 treble, 2 bass, 3 alto): its first measure's, or, where the score names none,
    /// the one its instrument reads (`_calCelf`). Measures that name no clef are drawn in it.
    int trackClef(int trackIndex) const;
    static int _calCelf(int instrument, int stringNum);
    /// The native render the MIDI player sounds; the layer holds it while it shows that score.
    void* MusicScoreRenderPtr() const;
    const QvtInfor& qvtInfo() const { return qvtInfor; }
    /// A beat's record; an empty one for a track or beat out of range.
    BeatRender GetBeatRender(int trackIndex, int beatIndex) const;
    /// The ledger lines a beat's node draws, in that node's space: none where the layer draws no ledger lines.
    std::vector<MusicalNotation::MNBeatNode::LedgerLine> beatLedgerLines(int trackIndex, int beatIndex) const;
    /// Colours a beat of a track by judgement status (-1 the plain colour); `keep` records it for later drawing.
    void changeBeatNodeColor(int status, int beatIndex, int trackIndex, bool keep);
    // Tracks.
    /// Shows one track alone.
    void changeTrack(int index);
    /// 0 the right hand, 1 the left hand, 2 both; nothing when a needed hand is missing.
    void setHandMode(int mode);
    /// Shows the current and the combined track together (the current alone without a combined one).
    void combineTrack();
    /// Shows the given tracks, top first (the first two), keeping the play position; nothing when none is valid.
    void showTrackList(const std::vector<int>& tracks);
    /// Shows or hides the second part (its staff, notes and the bracket that joins it to the first).
    void showPart2(bool isShow);
    int RightHandTrackIndex() const { return rightHandTrackIndex; }
    int LeftHandTrackIndex() const { return leftHandTrackIndex; }
    bool CombineFlag() const { return combineTrackIndex >= 0 && combineTrackIndex < qvtInfor.trackNum; }

    // Position.
    /// Scrolling by hand; the layer itself stops it while playing.
    void setEnableScroll(bool enable) { enableScroll = enable; }
    bool EnableScroll() const { return enableScroll; }
    /// Moves to a share of the score's width, 0 to 1.
    void setPlayProgress(float progress);
    float getPlayProgress() const;
    void GoToMeasureIndex(int trackIndex, int measureIndex);
    void GoToBeatIndex(int trackIndex, int beatIndex);
    MeasureRender GetMeasureRender(int trackIndex, int measureIndex) const;
    /// The beat of a shown track last reached; its next beat (the last one at the end).
    int GetCurBeatIndex(int trackIndex) const;
    int GetNextBeatIndex(int trackIndex) const;
    /// The width between two beats of the current track.
    float GetBeatBetweenWidth(int startBeatIndex, int endBeatIndex) const;
    /// How far the play position is past a beat; negative before it.
    float getBeatOffset(int trackIndex, int beatIndex) const;
    /// Draws the nodes in view again.
    void ReloadStave();

    // Visibility.
    void hiddenCursorNode(bool hidden);
    bool cursorHidden() const { return hiddenCursorFlag; }
    void hiddenStringNode(bool hidden);
    void hiddenBeatNode(bool hidden);
    /// Hides part `index` (1 the second, any other the first) and shows the other, or the reverse.
    void HiddenBeatNodeByIndex(int index, bool hidde);
    void hiddenMeasureNode(bool hidden);
    /// Take effect when nodes are next drawn.
    void hiddenMeasureEffect(bool hidden) { hiddenMeasureEffectFlag = hidden; }
    void hiddenMeasureKeyAndTimeNode(bool hidden) { hiddenMeasureKeyAndTimeFlag = hidden; }
    void hiddenMeasureSplitNode(bool hidden);
    /// The scale a holder shows the layer at (a result panel shrinks two staves to fit): its lyrics and chord
    /// names, those shown and those still to come, grow so that they are still drawn large enough to read.
    void setShownScale(float scale);
    /// The band the score draws now, its signatures beside it included, as {bottom, top} in the layer's own frame
    /// (y from its pivot): from the lowest syllable or note to the top of its clef, notes or chord names. A holder
    /// that shows the staff elsewhere places it by this band, not by the room the layer keeps for what may come.
    glm::vec2 drawnBand() const;
    void hiddenLyricsNode(bool hidden);
    void hiddenLyricsNodeByIndex(int index, bool hidde);
    void setLyricsOffset(float y);
    void SetDrawPosLine(bool draw) { drawPosLine = draw; }
    void EmptyISDog(bool isDog, float scale = 0.4f) { emptyIsDog = isDog, dogScale = scale; }
    Node* GetCursorNode() const { return cursor.get(); }
    Node* GetcontentNode() const { return content.get(); }
    /// The view that takes taps and drags: the layer's own node, whose picture lies under the score.
    Node* GetScrollViewNode() { return &node(); }
    /// Turns the view's own pictures on or off; the score drawn over them stays.
    void SetScrollViewNodeState(bool state);
    /// The view draws no picture of its own to recolour, so this changes nothing.
    void SetScrollViewNodeSprite(Color) {}
    /// The strip that scrolls under the cursor. Setting another node scrolls that one in its place; it gets a
    /// rectangle when it has none.
    Node* GetContentNode() const { return content.get(); }
    void GetContentNode(Node* node);
    /// A part's layer of one kind ("beatContentNode" …); null for a part not shown.
    Node* partContent(int part, const char* name) const;
    Node* GetbeatContentNode(int index) const { return partContent(index, "beatContentNode"); }
    float getCurOffset() const { return -scrollPosition; }

    // Selection.
    /// Taps on the score choose the nearest beat of the part tapped.
    void setEnableSelectBeat(bool enable);
    bool EnableSelectBeat() const { return enableSelectBeat; }
    void setSelectedBeatIndex(int trackIndex, int beatIndex);
    /// Marks the beat at content x, or unmarks it when it is marked already, and reports the choice.
    void setSelectedBeatOffset(float x, int part, int beatIndex);
    /// The nearest beat of a part to content x: its content x, or -1 + the cursor offset when none.
    float _findNearestBeatOffsetWidth(float x, int part);
    int selectedBeatIndex = -1, selectedTrackIndex = 0;

    /// A judged beat: the kit's grass when right, its coral when wrong.
    Color rightBeatColor = palette::grass, wrongBeatColor = palette::coral;

    /// A scrolling one-line staff keeps its clef, key and time signature at the view's left, with a stretch of staff
    /// lines of their own, and the notes vanish as they pass under them; the score's first measure then draws none.
    bool signaturesStay = false;

    // Section strips.
    SectionBgTip sectionBgTip;
    void setSectionBgTip(const SectionBgTip& tip);
    /// The width of measures s to e of the current track, from bar line to bar line.
    float GetEachSectionWidth(int startMeasureIndex, int endMeasureIndex) const;
    /// Sorting of the strips' and the staff lines' layers: the strips lie behind the lines during play.
    void SetSectionBgTipContentNodeCanvas(bool enable, int order);
    void SetStringContentNodeCanvas(bool enable, int order);
    const std::vector<int>& teacherSectionStartMeasures() const { return teacherSectionStartMeasureIndexArr; }
    const std::vector<int>& studentSectionStartMeasures() const { return studentSectionStartMeasureIndexArr; }

    /// Play speed: 1 as written.
    void setSpeed(float speed) { playback.setSpeed(speed); }
    float speedValue() const { return playback.speed(); }
    /// Following a singer: judgements colour and score but are not handed to the game.
    bool isFollowSing = false;

    // Layout, set by initUI.
    RenderInfor mnRenderInfor;
    int HEAD_MEASURE_NUM = 0;
    /// 0 plays repeats and jumps through, as the child plays them (a verse between repeat signs is laid out, heard
    /// and judged twice); 1 lays the score out as written, with its repeat signs, voltas and jump marks, for a caller
    /// that only shows it.
    int isNolinear = 0;
    float DRAW_GLOBAL_SCALE = 0;
    float TRACK_SPACE_HEIGHT = 0;
    float CURSOR_OFFSET_WIDTH = 200;
    bool isDrawNoteTail = true;
    bool isGameMode = false;
    float splitWidth = 1.5f;
    /// Beside a teacher's video the bar lines run `splitHeight` tall, over the section strips, instead of over the
    /// staff; they take effect when measures are next drawn.
    float splitHeight = 0;
    bool isHaveVideo = false;
    /// How far the score's opening clef and signatures stand left of the judge line, for a judge line drawn wider
    /// than the room the signatures leave it.
    float judgeClearance = 0;
    /// Extra room drawn on both sides of the view, so nodes are made before they scroll in.
    float windowMargin = 200;
    /// Heights of the cursor centred on the view, over one part and over two; 0 stretches it over the view. A game's
    /// own cursor keeps its size.
    float cursorHeightOnePart = 0, cursorHeightTwoParts = 0;
    /// Room between a bar line and its measure's first head: items stand this far right of their track x.
    float beatLead() const { return 0.7f * lineSpaceHeight; }
    float LineSpaceHeight() const { return lineSpaceHeight; }

protected:
    void onCreated() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onDestroyed() override;
    // The head beside the layer's node shows and goes with it.
    void onEnabled() override;
    void onDisabled() override;
    /// Drags scroll the score by hand while scrolling is on and the score is not playing.
    void onDrag(PointerEvent& e) override;
    /// A screen that changes size after the staves were drawn (one that turns as it opens) stands them again.
    void onRectChanged() override;

private:
    void buildTree();
    void makePools();
    void clearScore();
    void layoutTracks();
    /// Stands the staves, and the head's, where the view's height now places them.
    void placeTracks();
    /// Five staff lines from `start` (the clef's room before the score start when negative) to `width`.
    void drawStaff(Node& track, float width, float start = -1);
    /// Lengthens a staff's lines leftwards to `left` (in the track's frame) when they begin further right.
    void reachStaffLeft(int slot, float left);
    void drawStaveLeft(Node& firstStaff);
    /// The clef, key and time signature that stay at the view's left while the score scrolls (`signaturesStay`): a
    /// sibling of the layer's node drawn over it, since the layer clips its content short of them.
    void drawStaveHead();
    /// Sets a measure drawer to a measure of a shown track (its `slot` among them), in this layer's sizes and look.
    void prepareMeasure(MusicalNotation::MNMeasureNode& m, const TrackRender& tr, int measureIndex, int trackIndex,
                        int slot) const;
    /// Keeps the signatures beside the layer's node and in its place, wherever the node has been moved to.
    void keepStaveHeadBeside();
    void setSectionWidth(int measure, float width);
    void buildWindowItems();
    void refreshWindow();
    /// A syllable stays with its note while the note shows right of the clef, key and time kept at the view's left:
    /// where it would reach under them it stands whole at their edge, and it goes once its note has gone under them.
    void keepLyricsClearOfStaveHead();
    /// A syllable that the view's clip cuts fades by how much of it is cut, so that no sliver of a word shows at
    /// either end while its note comes in or goes out.
    void fadeLyricsAtTheViewsEnds();
    /// A head that has passed the cursor fades as it goes under the view's left edge rather than showing cut. The
    /// notes a beam joins fade as one with the first of them, with their beam and syllables, once the cursor has
    /// passed them all: no beam reaches out from under the edge to a note that has gone, and no note fades before the
    /// cursor has reached it. Runs every frame the staff scrolls, and takes no new memory there.
    void fadeHeadsAtTheViewsStart();
    /// How far right of a syllable's node the head of its note stands centred, in the layer's units.
    float lyricHeadCentre(int lyricIndex, int trackIndex) const;
    Node* makeItem(const WindowItem& item);
    /// The shown slot of a track, -1 when it is not shown.
    int slotOf(int trackIndex) const;
    void applyStatus(Node& beatNode, int status, const BeatRender& beat);
    float viewWidth() const;
    float trackBaseY(int slot) const;
    /// The size of the screen the view lies on: its topmost rectangle.
    glm::vec2 screenSize() const;
    /// How high over the first staff's bottom line the score draws: chord names and volta brackets.
    float headroom() const;
    /// The lowest head or stem end of a shown track, from its bottom staff line (0 or below); kept per score shown.
    float lowestNoteY(int trackIndex) const;
    /// Where the lyric rows of a track stand: under the staff, clear of its lowest notes and stems.
    float lyricsRowY(int trackIndex) const;
    /// The room the last shown staff's lyrics need under its bottom line, both rows, so that a crowded syllable moved
    /// a row lower is not cut off; none without lyrics.
    float footroom() const;
    float lowerLyricsRowY(int trackIndex) const;
    mutable std::map<int, float> lowestNoteYArr;
    /// Chord names and lyrics: large enough to read where a screen shows the score smaller.
    float chordFontSize() const { return std::max(24.f / shownScale, lineSpaceHeight * 1.6f); }

    void collide(float x);
    /// Where play stands in a part's beats, measures and marks of the meter, after a move while stopped.
    void syncIndexes() { playback.moved(scrollPosition); }
    void chooseHands(const QvtInfor& info);
    float _calSplitX(int index, int trackIndex, bool withVoices) const;
    void layoutLines();
    float viewHeight() const;
    /// The x in the track where a line's first measure starts.
    float lineOrigin(int line) const;
    /// Room at a line's start for its clef, key and time signature: what the widest line head of the score takes,
    /// and a space before it, or eleven spaces until a score is laid out.
    float lineLead() const { return lineHead > 0 ? lineHead : 11 * lineSpaceHeight; }
    float lineHead = 0;
    /// The line lead the shown tracks' widest line head needs, any measure taken as a line's first.
    float measuredLineLead(const std::vector<int>& tracks);
    void renderTracks(const std::vector<int>& tracks);
    /// The left edge of the clef at the start of the line being built (0 until its first measure is drawn).
    float lineClefLeft = 0;
    float shownScale = 1;
    void followLine();
    void placeJudgeLine();
    /// Renders the shown tracks again and redraws them.
    void showTracks(std::vector<int> tracks);
    /// Gives the cursor its height over one part or two: the layer's heights for it where it has them, else, for a
    /// cursor drawn with a game's picture, from the top line of the first staff to the bottom line of the last it
    /// plays, a space beyond each.
    void fitCursor(bool twoParts);
    void onTap(Node& go, PointerEvent& e);
    void setPartActive(const char* name, int part, bool active);
    void setPartsActive(const char* name, bool active);
    /// Shows or hides one part's content of that name, and the other part's the other way.
    void hidePartByIndex(const char* name, int index, bool hidden);
    /// A screen point as a share of the view, 0 to 1 across and up; false off any canvas.
    bool viewShare(glm::vec2 screen, glm::vec2& share, glm::vec2& pixelsPerUnit);
    /// Width the score moves in a second at the current beat of the current track.
    float currentSpeed() const;

    int curTrackIndex = 0, combineTrackIndex = -1;
    int rightHandTrackIndex = -1, leftHandTrackIndex = -1;
    bool enableScroll = true, enableSelectBeat = false;
    bool hiddenMeasureEffectFlag = false, hiddenMeasureKeyAndTimeFlag = false, hiddenMeasureSplitFlag = false;
    bool hiddenCursorFlag = false, hiddenStringNodeFlag = false;
    bool drawPosLine = true, emptyIsDog = false;
    float dogScale = 0.4f;
    Ref<Node> selectedNode, staveLeftNode;
    bool isHaveSectionTip = false;
    std::vector<int> teacherSectionStartMeasureIndexArr, studentSectionStartMeasureIndexArr;
    /// Start measure to strip width, in the order first added.
    std::vector<std::pair<int, float>> sectionWidthDic;
    std::vector<Ref<Node>> sectionHeadObjList;
    bool isCustomCursor = false;
    /// Whether the cursor shows a game's picture, which has no height over the view of its own; and whether it
    /// was last fitted over two parts.
    bool cursorFromPicture = false, cursorOverTwoParts = false;
    // The screen's size the staves stand for, and the view's width the content was drawn for.
    glm::vec2 placedScreen_{-1, -1};
    float placedWidth_ = 0;
    std::string scoreText;
    /// The file the score was read from, empty for a score given as text.
    std::string scorePath;
    bool load(const std::string& text, const std::string& path);
    QvtInfor parseScore() const;

    /// Gives the measures of tracks whose score names no clef the clef of their instrument.
    void fillClefs();

    MusicScoreRender msRender;
    std::vector<int> _curCelfArr;
    std::shared_ptr<void> renderHandle;
    QvtInfor qvtInfor;
    float headTime = 0;
    std::vector<int> trackIndexArr;
    ScoreTransport scoreTransport;
    ScorePlayback playback;
    NodeWindow nodeWindow;
    std::vector<Ref<Node>> liveNodes, liveCustom;
    /// The beams of each live measure, with the beats they join (counted in its track) and the opacity they were
    /// drawn with.
    struct LiveBeam {
        Ref<Node> node;
        int first = 0, last = 0;
        float alpha = 1;
    };
    std::vector<std::vector<LiveBeam>> liveBeams;
    /// Each live beat's head this frame: how much of it is out of the edge (`own`), and after its group (`share`),
    /// and whether the cursor has yet to reach it. Gathered again each frame into the same room.
    struct HeadShare {
        int track = 0, index = 0;
        float own = 1, share = 1;
        bool ahead = false;
    };
    std::vector<HeadShare> headShares;
    /// How far each live syllable stands right of where its drawer laid it, to stay clear of the stave head.
    std::vector<float> lyricNudges;
    std::vector<Ref<Node>> trackNodes;
    Ref<Node> content;
    Ref<Node> staveHead;
    Ref<Node> cursor;
    BeatStatusBook beatStatuses;
    MusicalNotation::MNBeatNode beatNode;
    MusicalNotation::MNMeasureNode measureNode;
    MusicalNotation::MNEffectNode effectNode;
    MusicalNotation::MNLyricsNode lyricsNode;
    MusicalNotation::MNChordNode chordNode;
    MusicalNotation::MNLineNode lineNode;
    Ref<Node> multipleContent, judgeLineNode;
    float multipleWidth = -1, columnY = 0;
    float lineSpaceHeight = 16;
    float scrollPosition = 0;
    bool uiReady = false;
};

} // namespace pellomar
