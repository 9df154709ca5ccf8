// A score of several stacked tracks (staff, tablature, numbered, drum kit, chord names, lyrics) in one of three
// views: one endless line scrolling under a fixed cursor, lines that scroll up under a moving judge line, or pages
// of lines swiped sideways. Only the items in view have nodes, taken from shared pools and given back as the view
// moves. The layer is the time base of a practice: it moves the score or the judge line, raises one event per
// micro-beat reached, and colours beats by the verdicts its practice engine hands it.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/multitrack/jd_beat_node.h"
#include "notation/multitrack/multi_score_rules.h"
#include "notation/nodes/mn_beat_node.h"
#include "notation/nodes/mn_measure_node.h"
#include "notation/nodes/mn_span_nodes.h"
#include "notation/numbered/ns_nodes.h"
#include "notation/rules/ball_arc.h"
#include "notation/tablature/cc_beat_node.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/tablature/cc_measure_node.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class RectTransform;
class ScrollRect;
class CCStaveSpriteSet;
class MNSpriteSet;
struct PointerEvent;
struct TabDrawContext;

class MultiScoreLayer final : public Behaviour {
public:
    using ScoreType = MultiScore::ScoreType;
    using TrackType = MultiScore::TrackType;
    using ShowMode = MultiScore::ShowMode;
    using HandMode = MultiScore::HandMode;
    using PlayMode = MultiScore::PlayMode;
    using TrackInfor = MultiScore::TrackInfor;
    using LineInfor = MultiScore::LineInfor;
    using BeatCreateDelegate = MultiScore::BeatCreateDelegate;
    using VoiceBeatCreateDelegate = MultiScore::VoiceBeatCreateDelegate;

    static void describe(Type<MultiScoreLayer>& type);

    MultiScore::VoidDelegate onGamePausedDelegate, onGameOverDelegate, onGameWaitDelegate, onGameGoOnDelegate,
        onSectionOverDelegate;
    MultiScore::CollisionDelegate onMicroBeatCollisionDelegate;
    BeatCreateDelegate onMNBeatCreateDelegate;
    VoiceBeatCreateDelegate onVoiceBeatCreateDelegate;

    int HEAD_MEASURE_NUM = 0;
    float CURSOR_OFFSET_WIDTH = 200;
    float DRAW_GLOBAL_SCALE = 0;
    bool EnableSelectBeat = true;
    float leftMargin = 60, rightMargin = 60, topMargin = 200, topTitlePosY = -150, bottomMargin = 200;
    /// A judged beat: the kit's grass when right, its coral when wrong.
    Color rightBeatColor = palette::grass, wrongBeatColor = palette::coral;
    Color blueBeatColor = Color::rgb(0x00D6F3), yellowBeatColor = Color::rgb(0xF3CD00);
    std::vector<int> voiceShowArr{0, 1, 2};
    int reuseScale = 1;
    PlayMode CurPlayMode = PlayMode::UnSet;
    /// The bouncing ball of the horizontal tablature view (from the template).
    Ref<Node> ballNode;

    // Loading and layout.
    void initData(const std::string& qvtPath, const std::string& audioPath, bool isTieLyrics, bool isStaves, int headNum);
    void parseQVT(const std::string& qvtPath, bool isStaves, int headNum, bool isTieLyrics);
    void initScoreStr(const std::string& str, bool isJianpu);
    void parseStr(const std::string& str, bool isJianpu);
    void setQvtRenderPtr(void* ptr) { _qvtRenderPtr = ptr; }
    void setQvtInfor(const QvtInfor& infor, void* renderPtr, int trackIndex);
    void initUI(ShowMode showMode, ScoreType scoreType, int mainTrackIndex, bool showJianpu, bool showLyrics);
    void SetTitle(const std::string& title);
    void Reset(bool showReportColor);
    /// Forgets the shown tracks and lines until the next `initUI`.
    void clearLayout();

    // Look-ups into the render.
    TrackRender getTrackRender(int trackIndex) const;
    BeatRender getBeatRender(int trackIndex, int beatIndex) const;
    BeatRender getVoiceBeatRender(int trackIndex, int measureIndex, int voiceIndex, int beatIndex) const;
    /// The beats that start at a micro-beat (from the first shown track's render).
    MultiScore::MicroBeatEntries getBeatIndexWithMicroBeatIndex(int microBeatIndex) const;
    bool _showAsGuitarTabs(int trackIndex) const;

    // Play.
    void Play();
    void Pause();
    void Wait();
    void GoOn();
    void GoOnNextSection();
    void ResetCurrentLine();
    void SetProgress(float value);
    void onGameOver();
    void setSpeed(float speed) { speedValue = speed; }
    void setHandMode(HandMode hand);
    void startAutoScroll();
    void stopAutoScroll();
    void setAutoScrollSpeed(float speed);
    void setCycleSelectFromTo(int from, int to);
    void clearCycleSelect();
    void setEnableScroll(bool enable);
    /// A tap on the score at a screen point: selects where play starts.
    void onScrollClick(glm::vec2 screenPoint);
    /// Keeps the score clear of what stands over the view's foot (the keys shown to play): the view ends at the
    /// cover's top and the current line is lifted until all its staves show; null gives the view its whole height.
    void keepLineClearOf(Node* cover);
    int _measureIndexWithMicroBeatIndex(int microBeatIndex, int lineIndex) const;
    int _lineIndexWithMeasureIndex(int measureIndex) const;

    // Colours.
    void changeBeatNodeColor(int status, int trackIndex, int voice, int beatIndex, int microBeatIndex, bool tween,
                             int lineIndex, bool reportColor);
    void changeBeatNodeObjColor(Node* beatNode, int status, bool resultMode);
    void clearBeatColors(bool reportColor);

    // Nodes.
    Node* createJDBeatNode(int beatIndex, int trackIndex);

    const MusicScoreRender& scoreRender() const { return musicScoreRender; }
    void* MusicScoreRenderPtr() const { return musicScoreRenderPtr; }
    int TrackNum() const { return trackNum; }
    float CurPlayTime() const { return curPlayTime; }
    float TotalTime() const { return totalTime; }
    const std::vector<TrackInfor>& ShowTrackList() const { return trackInforList; }
    const QvtInfor& parseInfor() const { return qvtInfor; }
    int CurMainTrackIndex() const { return _curMainTrackIndex; }
    int LyricsTrackIndex() const { return lyricsTrackIndex; }
    int CurMicroBeatIndex() const { return curMicroBeatIndex; }
    bool IsGameEnd() const { return isGameEnd; }
    int IsRun() const { return isRun; }
    int CurLineIndex() const { return curLineIndex; }
    HandMode CurHandMode() const { return _curHandMode; }
    ShowMode showMode() const { return _showMode; }
    ScoreType scoreType() const { return _curScoreType; }
    const std::vector<LineInfor>& lines() const { return multipleLineRenderArr; }
    int tempo() const { return tempo_; }
    float speed() const { return speedValue; }
    Node* content() const { return contentNode.get(); }
    Node* judgeLine() const { return judgeLineNode.get(); }
    /// The beat node of a track entry on a line (-1 in the horizontal view); null when it has none now.
    Node* beatNode(int entry, int line, int beatIndex) const;
    /// Live nodes of the layer's content, for the figures.
    int liveNodes() const;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    friend struct MultiScoreLayerAccess;

    void initPrefabObj();
    void _initSpritePool();
    void _initShowTrackInfor(ScoreType scoreType, int mainTrackIndex, bool showJianpu, bool showLyrics);
    void _clearUI();
    void _initUI(ShowMode mode, float baseNoteWidth, float spaceHeight, float cursorOffset);
    void renderQVT();
    float _calCelfWidth() const;
    void _dealSplitXArr();
    void _calBallArc();
    void _dealTrackUI(TrackInfor& track, Node& holderParent, Node& trackParent);
    void _dealStringContent(const TrackInfor& track, Node& holder, int lines);
    /// How wide a line's staff of `render` is drawn: the whole line, but only up to the final bar on the last line.
    float _staffWidth(const LineInfor& line, const TrackRender* render) const;
    /// Hangs the strings and the scroll view under the named layer and the content in the view, which scrolls
    /// sideways or down; the content's rectangle.
    RectTransform& _mountContent(const char* layerName, bool sideways, bool inertia);
    /// Lays the lines of the vertical and the paged layouts out (`paged`: a page a screen); the first track, if any.
    const TrackRender* _buildLines(bool paged);
    void _layoutHorizontal();
    void _layoutVertical();
    void _layoutPage();
    void _reload(glm::vec2 position, TrackInfor* track);
    float _dealLinePrefabHeight();
    Node* createLineNode(int lineIndex);
    /// Page view: the lines of the page shown and of the pages on either side have nodes; the others go back to the
    /// pool, so a long score costs no more than a short one. The lines still missing near the page are built one a
    /// frame, in order.
    Routine layoutPages();
    int shownPage() const;
    bool nearShownPage(int line) const;
    void refreshPageLines(int page);
    /// The vertical view's first lines, one a frame; a line the window has built meanwhile, or left, is skipped.
    Routine reloadLines(glm::vec2 position);
    /// The line a node of the content stands for (-1: none), and the line nodes there now: only those in the window
    /// have one, so walking them costs the same on a long score as on a short one.
    int lineOf(const Node& node) const;
    std::vector<Node*> liveLines() const;
    void _moveToPage(int page);
    void _setTitleTextNode(const std::string& title);

public:
    /// Chord-tab scores: the beats of the main and the lyrics track grouped into the lines a singer reads, for callers
    /// that lay a song sheet out by its lyrics.
    void _dealChordTabsLine();
    const std::vector<std::vector<BeatRender>>& allBeatLineList() const { return _allBeatLineList; }

private:

    // Windows.
    void onScrollViewChanged(glm::vec2 position);
    /// In the vertical view, hides the lines the sheet's foot would cut.
    void showWholeLinesOnly();
    void _updateObjects(TrackInfor* track);
    void layoutWindow(MultiScore::IndexWindow& window, const Array<float>& offsets, float start, float length,
                      int extendBelow, Node* content, const std::string& kind, TrackInfor* track);
    void _layoutNodeWithCurIndexArr1AndPreIndexArr(Node* content, const Array<int>& now, const Array<int>& before,
                                                   int shared, const std::string& kind, TrackInfor* track);
    Node* createReuseNode(Node* content, int index, const std::string& kind, TrackInfor* track,
                          const SpanRender* span = nullptr);
    bool OnRevemoFromParentHandle(Node& node);

    // Node creators.
    void fillStaff(StaffNode& n) const;
    template <class BeatNode>
    Node* drawStaffBeat(BeatNode& node, int beatIndex, int trackIndex);
    Node* createMNBeatNode(int beatIndex, int trackIndex);
    /// What the tablature drawers take for a track of this score, in its small style.
    TabDrawContext tabContext(const TrackRender& track, int vMode) const;
    Node* createCCBeatNode(int beatIndex, int trackIndex);
    /// What the numbered drawers take for this score.
    NSDrawContext numberedContext() const;
    Node* createNSBeatNode(int beatIndex, int trackIndex);
    Node* createMNMeasureNode(int measureIndex, int trackIndex, bool isDrum);
    Node* createCCMeasureNode(int measureIndex, int trackIndex);
    Node* createNSMeasureNode(int measureIndex, int trackIndex);
    Node* createMNChordNode(int chordIndex, int trackIndex);
    Node* createCCChordNode(int chordIndex, int trackIndex);
    Node* createNSChordNode(int chordIndex, int trackIndex);
    Node* createMNLyricsNode(int lyricIndex, int trackIndex);
    Node* createEffectNode(int spanIndex, int trackIndex, const std::string& kind, const SpanRender* span);

    // Motion.
    float microSpeed() const;
    void _moveContent(float dt);
    void _collision(float dt);
    void _moveJudgeLineNode(float dt);
    void onMicroBeatCollision(int microBeatIndex);
    void _setJudgeLineNode(int line, int trackIndex, int beatIndex, float offsetWidth);
    void _moveLineToTop(int line);
    void _showLineHighlightNode(int line);
    void _updateCurMicroBeatIndex(glm::vec2 position);
    void _updateCurTime(float x);
    void _updateBallPosition();
    void _resetToCycleStartPosition();
    std::vector<BeatRender> _beatRendersWithMicroBeatIndex(int microBeatIndex, std::vector<int>& tracks) const;
    const TrackRender* track0() const;
    const TrackRender* renderOf(int trackIndex) const;
    void setContentPosition(glm::vec2 p);
    /// The height the scroll view shows: the scene may give the score less than the screen.
    float shownHeight() const;
    glm::vec2 contentPosition() const;

    ShowMode _showMode = ShowMode::Horizontal;
    float multipleWidth = -1;
    float leftBracketsWidth = 0;
    MusicScoreRender musicScoreRender;
    QvtInfor qvtInfor;
    void* musicScoreRenderPtr = nullptr;
    void* _qvtRenderPtr = nullptr;
    RenderInfor mnRenderInfor;
    int trackNum = 0, lyricsTrackIndex = 0;
    float totalWidth = 0, totalHeight = 0, totalLine = 0, totalTime = 0;
    int tempo_ = 0;
    float speedValue = 1;
    std::vector<float> microBeatSpeedArr;
    MultiScore::IndexWindow microBeats;
    int curMicroBeatIndex = 0, nextMicroBeatIndex = 0;
    /// Micro-beat 0 has been reported in this run.
    bool reportedFirst = false;
    int curTrainerTrackIndex = 0;
    int _curMainTrackIndex = 0;
    ScoreType _curScoreType = ScoreType::MusicalNotation;
    HandMode _curHandMode = HandMode::Hands;
    BallArc ballArc;
    float curPlayTime = 0, curContentX = 0;
    bool isGameEnd = false;
    int isRun = 0;
    bool isScrollingMode = false;
    float scrollModeSpeed = 0, scrollContentHeight = 0, curContentY = 0;
    std::vector<float> stringYArr;
    glm::vec2 contentSize{1334, 750};
    Ref<ScrollRect> scrollRect;
    Ref<Node> scrollViewNode, contentNode, stringNode, cursorGameObject, dotLayerObject, judgeLineNode,
        lineHighlightNode, titleTextNode, prefabsObj, _mnSpriteNode, linePrefab, beatContentNodePrefab,
        stringContentNodePrefab, allTextStrNode, cycleSelectedNode;
    MNSpriteSet* _mnSpriteSet = nullptr;
    CCStaveSpriteSet* _ccStaveSpriteSet = nullptr;
    std::vector<TrackInfor> trackInforList;
    std::vector<LineInfor> multipleLineRenderArr;
    std::vector<std::vector<BeatRender>> _allBeatLineList;
    /// Where each line starts down the content, kept in the form the window look-up takes.
    Array<float> lineRenderOffsetHeightArr;
    MultiScore::IndexWindow lineWindow;
    int curLineIndex = 0;
    std::vector<float> _splitXArr;
    std::vector<int> _pianoPartList;
    float _radius = 20;
    int _maxMovePage = 0, _curMovePage = 0;
    /// The page whose neighbourhood has line nodes (-1: none yet).
    int _linesPage = -1;
    int cycleFromMeasure = 0, cycleToMeasure = 0;
    bool cyclePlayEnable = false;
    std::vector<std::string> ownPools;
    std::function<bool(Node&)> previousRemovalHook;

    MNBeatNode _mnBeatNode;
    JDBeatNode _jdBeatNode;
    MNMeasureNode _mnMeasureNode;
    MNChordNode _mnChordNode;
    MNLyricsNode _mnLyricsNode;
    MNEffectNode _mnEffectNode;
    CCBeatNode ccBeatNode;
    CCMeasureNode ccMeasureNode;
    CCChordNode ccChordNode;
    NSBeatNode _nsBeatNode;
    NSMeasureNode _nsMeasureNode;
    NSChordNode _nsChordNode;
};

} // namespace pellomar
