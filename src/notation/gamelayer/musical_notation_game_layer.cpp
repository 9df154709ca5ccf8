#include "notation/gamelayer/musical_notation_game_layer.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/notation_rules.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "content/images/image_loader.h"
#include "core/state/user_helper.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellomar {

using namespace MusicalNotation;

namespace {

using G = GameObjectPanelExtend;

// Glyphs are drawn at the pixel size of a 30-pixel staff space times this scale.
constexpr float kGlyphSpacePixels = MNSpriteSet::kSpacePixels;
// At most this many tracks are shown together.
constexpr int kMaxShownTracks = 2;

// The layers of a shown track, back to front.
constexpr const char* kContainers[] = {"sectionBgTipContentNode", "stringContentNode", "measureContentNode",     "effectContentNode",
                                       "beatContentNode",   "chordContentNode",       "lyricsContentNode",
                                       "customContentNode", "customTempoContentNode", "selectedContentNode"};

const char* containerOf(int kind) {
    switch (kind) {
    case MusicalNotationGameLayer::KindMeasure: return "measureContentNode";
    case MusicalNotationGameLayer::KindBeat: return "beatContentNode";
    case MusicalNotationGameLayer::KindLyrics: return "lyricsContentNode";
    case MusicalNotationGameLayer::KindChord: return "chordContentNode";
    case MusicalNotationGameLayer::KindTempo: return "customTempoContentNode";
    default: return "effectContentNode";
    }
}

// The programs of piano sounds.
bool isPiano(int program) { return program >= 0 && program <= 7; }

Node& makeTemplate(Node& parent, const std::string& name, bool sprite, bool text) {
    Node& t = parent.addChild(name);
    if (sprite) t.add<SpriteRenderer>();
    else t.add<RectTransform>();
    if (text) {
        Text& label = t.add<Text>();
        label.setFont("Black");
        label.raycastTarget = false;
    }
    return t;
}

} // namespace

void MusicalNotationGameLayer::describe(Type<MusicalNotationGameLayer>& type) {
    type.method("Play", &MusicalNotationGameLayer::Play)
        .method("Pause", &MusicalNotationGameLayer::Pause)
        .method("Reset", &MusicalNotationGameLayer::Reset)
        .field("CURSOR_OFFSET_WIDTH", &MusicalNotationGameLayer::CURSOR_OFFSET_WIDTH)
        .field("isGameMode", &MusicalNotationGameLayer::isGameMode);
}

void MusicalNotationGameLayer::onCreated() {
    // A layer set up before its node first became active already has its tree.
    if (!content) buildTree();
}

void MusicalNotationGameLayer::buildTree() {
    Node& self = node();
    if (!RectTransform::of(self)) self.add<RectTransform>();
    // The whole view takes taps and drags.
    if (!self.get<Graphic>()) self.add<Image>().setColor(Color{1, 1, 1, 0});
    if (!self.get<RectMask2D>()) self.add<RectMask2D>();
    Node& c = self.addChild("content");
    auto& rt = c.add<RectTransform>();
    rt.setAnchors({0, 0}, {0, 1});
    rt.setPivot({0, 0});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    content.reset(&c);
    Node& col = self.addChild("multipleContentNode");
    auto& crt0 = col.add<RectTransform>();
    crt0.setAnchors({0, 1}, {1, 1});
    crt0.setPivot({0.5f, 1});
    crt0.setSizeDelta({0, 800});
    col.setActive(false);
    multipleContent.reset(&col);
    Node& cur = self.addChild("cursor");
    auto& crt = cur.add<RectTransform>();
    crt.setAnchors({0, 0}, {0, 1});
    crt.setPivot({0.5f, 0});
    crt.setSizeDelta({4, 0});
    auto& img = cur.add<Image>();
    img.setColor(Color::rgb(0x7CC8F2).withAlpha(0.8f));
    img.raycastTarget = false;
    cursor.reset(&cur);
}

void MusicalNotationGameLayer::makePools() {
    Node& templates = node().addChild("templates");
    templates.setActive(false);
    ObjectPool& pool = ObjectPool::getInstance();
    pool.createPool("ccNode", 64, makeTemplate(templates, "ccNode", false, false));
    pool.createPool("imageNode", 512, makeTemplate(templates, "imageNode", true, false));
    pool.createPool("lyricsNode", 32, makeTemplate(templates, "lyricsNode", false, true));
    pool.createPool("mnChordNameNode", 16, makeTemplate(templates, "mnChordNameNode", false, true));
    destroyNow(templates);
}

void MusicalNotationGameLayer::initUI(float baseNoteWidth, float space, float trackSpace, int headMeasureNum,
                                      bool multipleMode, float cursorOffset, bool gameMode, bool drawNoteTail,
                                      bool haveSectionTip) {
    isHaveSectionTip = haveSectionTip;
    if (!content) buildTree();
    makePools();
    IsCreateBeatNodeEvent = nullptr;
    OnCreateBeatNodeEvent = nullptr;
    IsCreateMeasureNodeEvent = nullptr;
    lineSpaceHeight = space > 0 ? space : 16;
    HEAD_MEASURE_NUM = std::max(0, headMeasureNum);
    DRAW_GLOBAL_SCALE = lineSpaceHeight / kGlyphSpacePixels;
    TRACK_SPACE_HEIGHT = trackSpace;
    MULTIPLE_LINE_MODE = multipleMode;
    // Lines start at the left edge: there is no cursor to lead in to, a judge line walks each line instead.
    CURSOR_OFFSET_WIDTH = multipleMode ? 0 : cursorOffset;
    isGameMode = gameMode;
    isDrawNoteTail = drawNoteTail;
    mnRenderInfor = RenderInfor{};
    mnRenderInfor.baseNoteWidth = baseNoteWidth > 0 ? baseNoteWidth : 48;
    mnRenderInfor.spaceHeight = lineSpaceHeight;
    mnRenderInfor.viewWidth = viewWidth();
    mnRenderInfor.type = 1;
    if (multipleMode) mnRenderInfor.detMargin = 30;
    multipleWidth = multipleMode ? std::max(viewWidth() - 45 - lineLead(), 100.f) : -1;
    if (Node* cur = cursor.get()) {
        RectTransform::of(*cur)->setAnchoredPosition({CURSOR_OFFSET_WIDTH, 0});
        cur->setActive(true);
    }
    uiReady = true;
}

float MusicalNotationGameLayer::viewWidth() const {
    const RectTransform* rt = RectTransform::of(node());
    return rt ? rt->rect().width : 1334;
}

bool MusicalNotationGameLayer::initData(const std::string& qvtPath) {
    std::optional<std::string> text;
    if (!qvtPath.empty() && qvtPath.front() == '/') text = readTextFile(qvtPath);
    else if (auto path = safeJoin(folders().packaged, qvtPath)) text = readTextFile(*path);
    if (!text) {
        logError("MusicalNotationGameLayer: cannot read the score {}", qvtPath);
        return initDataStr("");
    }
    return initDataStr(*text);
}

bool MusicalNotationGameLayer::initDataStr(const std::string& text) {
    if (!uiReady) initUI(48, 16);
    scoreText = text;
    QvtConfig config(HEAD_MEASURE_NUM);
    config.isNolinear = 1;
    const QvtInfor info = text.empty() ? QvtInfor{} : QVTParse::parseStr(text, &config);
    qvtInfor = info;
    chooseHands(info);
    std::vector<int> tracks;
    if (info.trackNum > 0) tracks.push_back(curTrackIndex);
    if (CombineFlag()) tracks.push_back(combineTrackIndex);
    showTracks(tracks);
    return !trackIndexArr.empty();
}

void MusicalNotationGameLayer::chooseHands(const QvtInfor& info) {
    curTrackIndex = 0;
    combineTrackIndex = -1;
    if (info.trackNum >= 2) {
        // The first two piano tracks are the two hands.
        int right = -1, left = -1;
        const int n = std::min(info.trackNum, info.instrumentArr.count());
        for (int t = 0; t < n; ++t)
            if (isPiano(info.instrumentArr[static_cast<size_t>(t)])) {
                if (right < 0) right = t;
                else if (left < 0) left = t;
            }
        curTrackIndex = right < 0 ? 0 : right;
        combineTrackIndex = right < 0 ? -1 : left;
    }
    rightHandTrackIndex = info.trackNum >= 2 ? (curTrackIndex == 0 && combineTrackIndex < 0 &&
                                                        !(info.instrumentArr.count() > 0 && isPiano(info.instrumentArr[0]))
                                                    ? -1
                                                    : curTrackIndex)
                                             : curTrackIndex;
    leftHandTrackIndex = combineTrackIndex;
}

void MusicalNotationGameLayer::showTracks(std::vector<int> tracks) {
    clearScore();
    msRender = MusicScoreRender{};
    if (!tracks.empty() && !scoreText.empty()) {
        // The shared renderer may hold another layer's score by now: the text is read again first.
        QvtConfig config(HEAD_MEASURE_NUM);
        config.isNolinear = 1;
        QVTParse::parseStr(scoreText, &config);
        msRender = QVTParse::render(mnRenderInfor, Array<int>(tracks), Array<int>{}, multipleWidth, 0);
        // Held for the MIDI player: a later render (by this layer or another) must not free it under the player.
        renderHandle = QVTParse::currentMSRenderHandle();
    } else {
        renderHandle.reset();
    }
    trackIndexArr.clear();
    for (int t : tracks)
        if (t >= 0 && t < msRender.trackRenderArr.count() &&
            msRender.trackRenderArr[static_cast<size_t>(t)].measureRenderLength > 0)
            trackIndexArr.push_back(t);
    const bool loaded = !trackIndexArr.empty();
    if (!loaded) {
        logError("MusicalNotationGameLayer: the score did not load; showing an empty staff");
        msRender = MusicScoreRender{};
        qvtInfor = QvtInfor{};
        curTrackIndex = 0;
        combineTrackIndex = rightHandTrackIndex = leftHandTrackIndex = -1;
    } else {
        curTrackIndex = trackIndexArr.front();
        combineTrackIndex = trackIndexArr.size() > 1 ? trackIndexArr[1] : -1;
    }
    headTime = 0;
    if (loaded) {
        const TrackRender& first = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr.front())];
        scoreTransport.setTrack(first, msRender.totalTime);
        headTime = QVTParse::getHeadMeasureTime(msRender, HEAD_MEASURE_NUM);
    } else {
        scoreTransport.setOnsets({}, {}, 0, 0);
    }
    layoutTracks();
    buildWindowItems();
    setPlayTime(0);
}

// ---- Tracks ----

void MusicalNotationGameLayer::changeTrack(int index) {
    if (index < 0 || index >= qvtInfor.trackNum) return;
    const float at = playTime;
    showTracks({index});
    setPlayTime(at);
}

void MusicalNotationGameLayer::setHandMode(int mode) {
    if (mode == 0 && rightHandTrackIndex != -1) changeTrack(rightHandTrackIndex);
    else if (mode == 1 && leftHandTrackIndex != -1) changeTrack(leftHandTrackIndex);
    else if (mode == 2 && rightHandTrackIndex != -1 && leftHandTrackIndex != -1) {
        curTrackIndex = rightHandTrackIndex;
        combineTrackIndex = leftHandTrackIndex;
        combineTrack();
    }
}

void MusicalNotationGameLayer::combineTrack() {
    if (!CombineFlag()) {
        changeTrack(curTrackIndex);
        return;
    }
    const float at = playTime;
    showTracks({curTrackIndex, combineTrackIndex});
    setPlayTime(at);
}

// ---- Position ----

void MusicalNotationGameLayer::setPlayProgress(float progress) {
    const float width = scoreTransport.totalWidth();
    if (width <= 0) return;
    const float x = std::clamp(progress, 0.f, 1.f) * width;
    if (x != scrollPosition) logInfo("========= setModelPlay progress={}", progress);
    setPlayTime(scoreTransport.timeAt(x));
    enableScroll = false;
}

float MusicalNotationGameLayer::getPlayProgress() const {
    const float width = scoreTransport.totalWidth();
    return width > 0 ? scrollPosition / width : 0;
}

void MusicalNotationGameLayer::GoToMeasureIndex(int trackIndex, int measureIndex) {
    const MeasureRender m = GetMeasureRender(trackIndex, measureIndex);
    if (scoreTransport.totalWidth() > 0) setPlayProgress(m.measureOffsetWidth / scoreTransport.totalWidth());
}

void MusicalNotationGameLayer::GoToBeatIndex(int trackIndex, int beatIndex) {
    const BeatRender b = GetBeatRender(trackIndex, beatIndex);
    if (scoreTransport.totalWidth() > 0) setPlayProgress(b.beatOffsetWidth / scoreTransport.totalWidth());
}

MeasureRender MusicalNotationGameLayer::GetMeasureRender(int trackIndex, int measureIndex) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return {};
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (measureIndex < 0 || measureIndex >= tr.measureRenderArr.count()) return {};
    return tr.measureRenderArr[static_cast<size_t>(measureIndex)];
}

int MusicalNotationGameLayer::GetCurBeatIndex(int trackIndex) const {
    const int part = slotOf(trackIndex);
    return part >= 0 && part < static_cast<int>(curBeatIndex.size()) ? curBeatIndex[static_cast<size_t>(part)] : 0;
}

int MusicalNotationGameLayer::GetNextBeatIndex(int trackIndex) const {
    const int part = slotOf(trackIndex);
    if (part < 0) return 0;
    const int count = msRender.trackRenderArr[static_cast<size_t>(trackIndex)].beatRenderArr.count();
    const int next = curBeatIndex[static_cast<size_t>(part)] + 1;
    return next >= count ? next - 1 : next;
}

float MusicalNotationGameLayer::GetBeatBetweenWidth(int startBeatIndex, int endBeatIndex) const {
    return GetBeatRender(curTrackIndex, endBeatIndex).beatOffsetWidth -
           GetBeatRender(curTrackIndex, startBeatIndex).beatOffsetWidth;
}

float MusicalNotationGameLayer::getBeatOffset(int trackIndex, int beatIndex) const {
    return scrollPosition - GetBeatRender(trackIndex, beatIndex).beatOffsetWidth;
}

void MusicalNotationGameLayer::ReloadStave() {
    std::vector<std::size_t> leave;
    nodeWindow.clear(leave);
    for (std::size_t i : leave) {
        if (Node* n = liveNodes[i].get()) G::removeFromParent(*n);
        liveNodes[i].reset();
    }
    refreshWindow();
}

// ---- Visibility ----

Node* MusicalNotationGameLayer::partContent(int part, const char* name) const {
    if (part < 0 || part >= static_cast<int>(trackNodes.size())) return nullptr;
    Node* track = trackNodes[static_cast<size_t>(part)].get();
    return track ? track->find(name) : nullptr;
}

void MusicalNotationGameLayer::setPartActive(const char* name, int part, bool active) {
    if (Node* n = partContent(part, name)) n->setActive(active);
}

void MusicalNotationGameLayer::SetCursorNodeSprite(const std::shared_ptr<Sprite>& sprite, Color color,
                                                   bool customCursor) {
    Node* cur = cursor.get();
    if (!cur) return;
    isCustomCursor = customCursor;
    if (auto* img = cur->get<Image>()) {
        img->setColor(color);
        img->setSprite(sprite);
        if (sprite) img->setNativeSize();
        else if (auto* rt = RectTransform::of(*cur)) rt->setSizeDelta({4, rt->sizeDelta().y});
    }
}

// ---- Section strips ----

void MusicalNotationGameLayer::setSectionWidth(int measure, float width) {
    for (auto& [m, w] : sectionWidthDic)
        if (m == measure) {
            w = width;
            return;
        }
    sectionWidthDic.emplace_back(measure, width);
}

float MusicalNotationGameLayer::GetEachSectionWidth(int s, int e) const {
    if (curTrackIndex < 0 || curTrackIndex >= msRender.trackRenderArr.count()) return 0;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)];
    const int n = tr.measureRenderArr.count();
    if (n == 0) return 0;
    s = std::clamp(s, 0, n - 1);
    e = std::clamp(e, s, n - 1);
    float sum = 0;
    for (int m = s; m <= e; ++m) sum += tr.measureRenderArr[static_cast<size_t>(m)].measureWidth;
    if (e + 1 < n) return sum - std::abs(calSplitX(e + 1)) + std::abs(calSplitX(s));
    return sum + std::abs(calSplitX(s)) - 10;
}

void MusicalNotationGameLayer::setSectionBgTip(const SectionBgTip& tip) {
    const int sections = static_cast<int>(std::min(tip.startBeatIndexArr.size(), tip.endBeatIndexArr.size()));
    teacherSectionStartMeasureIndexArr.assign(static_cast<size_t>(sections), 0);
    studentSectionStartMeasureIndexArr.assign(static_cast<size_t>(sections), 0);
    if (sections == 0 || trackIndexArr.empty()) return;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)];
    const int n = tr.beatRenderArr.count();
    if (n == 0) return;
    auto measureOf = [&](int beat) {
        return tr.beatRenderArr[static_cast<size_t>(std::clamp(beat, 0, n - 1))].measureRenderIndex;
    };
    for (int i = 0; i < sections; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int s = measureOf(tip.startBeatIndexArr[k]), e = measureOf(tip.endBeatIndexArr[k]);
        setSectionWidth(s, GetEachSectionWidth(s, e));
        teacherSectionStartMeasureIndexArr[k] = s;
        const int ss = measureOf(std::min(tip.endBeatIndexArr[k] + 1, n - 1));
        const int se = i + 1 < sections ? measureOf(std::max(tip.startBeatIndexArr[k + 1] - 1, 0)) : measureOf(n - 1);
        setSectionWidth(ss, GetEachSectionWidth(ss, se));
        studentSectionStartMeasureIndexArr[k] = ss;
    }
    Node* strips = partContent(0, "sectionBgTipContentNode");
    if (!strips) return;
    for (const auto& [m, width] : sectionWidthDic) {
        if (m < 0 || m >= tr.measureRenderArr.count()) continue;
        const bool teacher = std::find(teacherSectionStartMeasureIndexArr.begin(), teacherSectionStartMeasureIndexArr.end(),
                                       m) != teacherSectionStartMeasureIndexArr.end();
        Node& strip = strips->addChild("bgTipObj");
        auto& rt = strip.add<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0.5f});
        rt.setSizeDelta({width, tip.bgHeigth});
        rt.setAnchoredPosition({tr.measureRenderArr[static_cast<size_t>(m)].measureOffsetWidth - std::abs(calSplitX(m)) +
                                    CURSOR_OFFSET_WIDTH + beatLead(),
                                tip.posY});
        auto& img = strip.add<Image>();
        img.setSprite(teacher ? tip.teacherSectionBgSprite : tip.studentSectionBgSprite);
        img.raycastTarget = false;
        // The singer's picture, in a round frame at the strip's start.
        Node& head = strip.addChild("sectionHead");
        auto& hrt = head.add<RectTransform>();
        hrt.setAnchors({0, 0.5f}, {0, 0.5f});
        hrt.setPivot({0, 0.5f});
        const float side = std::max(tip.bgHeigth, 1.f);
        hrt.setSizeDelta({side, side});
        auto& picture = head.add<Image>();
        picture.raycastTarget = false;
        const std::string url = teacher ? sectionBgTip.teacherHeadUrl : UserHelper::Instance().getUserAvatar();
        if (!url.empty()) ImageLoader::Instance().LoadImage(url, picture, false, {}, true);
        sectionHeadObjList.emplace_back(&head);
    }
}

static void setSorting(Node* n, bool enable, int order) {
    if (!n) return;
    Canvas* can = n->get<Canvas>();
    if (!can) can = &n->add<Canvas>();
    can->overrideSorting = enable;
    can->sortingOrder = order;
}

void MusicalNotationGameLayer::SetSectionBgTipContentNodeCanvas(bool enable, int order) {
    setSorting(partContent(0, "sectionBgTipContentNode"), enable, order);
}

void MusicalNotationGameLayer::SetStringContentNodeCanvas(bool enable, int order) {
    setSorting(partContent(0, "stringContentNode"), enable, order);
}

void MusicalNotationGameLayer::hiddenCursorNode(bool hidden) {
    hiddenCursorFlag = hidden;
    if (Node* c = cursor.get()) c->setActive(!hidden);
}

void MusicalNotationGameLayer::hiddenStringNode(bool hidden) {
    hiddenStringNodeFlag = hidden;
    for (int p = 0; p < kMaxShownTracks; ++p) setPartActive("stringContentNode", p, !hidden);
}

void MusicalNotationGameLayer::hiddenBeatNode(bool hidden) {
    for (int p = 0; p < kMaxShownTracks; ++p) setPartActive("beatContentNode", p, !hidden);
}

void MusicalNotationGameLayer::HiddenBeatNodeByIndex(int index, bool hidde) {
    const int part = index == 1 ? 1 : 0;
    setPartActive("beatContentNode", part, !hidde);
    setPartActive("beatContentNode", 1 - part, hidde);
}

void MusicalNotationGameLayer::hiddenMeasureNode(bool hidden) {
    for (int p = 0; p < kMaxShownTracks; ++p) setPartActive("measureContentNode", p, !hidden);
}

void MusicalNotationGameLayer::hiddenMeasureSplitNode(bool hidden) {
    hiddenMeasureSplitFlag = hidden;
    ReloadStave();
}

void MusicalNotationGameLayer::hiddenLyricsNode(bool hidden) {
    for (int p = 0; p < kMaxShownTracks; ++p) setPartActive("lyricsContentNode", p, !hidden);
}

void MusicalNotationGameLayer::hiddenLyricsNodeByIndex(int index, bool hidde) {
    const int part = index == 1 ? 1 : 0;
    setPartActive("lyricsContentNode", part, !hidde);
    setPartActive("lyricsContentNode", 1 - part, hidde);
}

void MusicalNotationGameLayer::setLyricsOffset(float y) {
    for (int p = 0; p < kMaxShownTracks; ++p)
        if (Node* n = partContent(p, "lyricsContentNode")) G::setPosition(*n, 0, y);
}

// ---- Selection ----

void MusicalNotationGameLayer::setEnableSelectBeat(bool enable) {
    if (enable) {
        ClickListener::Get(node()).onClickCarryEventData = bind(this, &MusicalNotationGameLayer::onTap);
    } else {
        if (auto* l = node().get<ClickListener>()) destroyNow(*l);
        if (Node* mark = selectedNode.get()) destroyNow(*mark);
        selectedNode.reset();
    }
    enableSelectBeat = enable;
}

bool MusicalNotationGameLayer::viewShare(glm::vec2 screen, glm::vec2& share, glm::vec2& pixelsPerUnit) {
    const RectTransform* rt = RectTransform::of(node());
    Canvas* canvas = node().getInParent<Canvas>();
    if (!rt || !canvas || rt->rect().width <= 0 || rt->rect().height <= 0) return false;
    const auto corners = rt->worldCorners();
    const glm::vec2 a = canvas->rootCanvas().worldToScreen(corners[0]), b = canvas->rootCanvas().worldToScreen(corners[2]);
    if (b.x == a.x || b.y == a.y) return false;
    share = {(screen.x - a.x) / (b.x - a.x), (screen.y - a.y) / (b.y - a.y)};
    pixelsPerUnit = {(b.x - a.x) / rt->rect().width, (b.y - a.y) / rt->rect().height};
    return true;
}

int MusicalNotationGameLayer::_lineOfPointY(float y) const {
    if (multipleLineOffsetHeightArr.empty() || y < multipleLineOffsetHeightArr.front()) return -1;
    int line = 0;
    for (std::size_t i = 0; i < multipleLineOffsetHeightArr.size(); ++i)
        if (multipleLineOffsetHeightArr[i] <= y) line = static_cast<int>(i);
    return line;
}

int MusicalNotationGameLayer::_findBeatIndexOfX(int lineIndex, int part, float x) const {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(multipleLineRenderArr.size()) || part < 0 ||
        part >= static_cast<int>(trackIndexArr.size()))
        return -1;
    const MultipleLineRender& line = multipleLineRenderArr[static_cast<size_t>(lineIndex)];
    if (part >= line.beatStartIndexArr.count() || part >= line.beatEndIndexArr.count()) return -1;
    const int a = line.beatStartIndexArr[static_cast<size_t>(part)], b = line.beatEndIndexArr[static_cast<size_t>(part)];
    if (b < a) return -1;
    const int track = trackIndexArr[static_cast<size_t>(part)];
    for (int i = a; i <= b; ++i) {
        const float at = GetBeatRender(track, i).beatOffsetWidth;
        const float next = i < b ? GetBeatRender(track, i + 1).beatOffsetWidth : std::numeric_limits<float>::max();
        if (x >= at && x < next) return i;
    }
    return x >= GetBeatRender(track, b).beatOffsetWidth ? b : -1;
}

void MusicalNotationGameLayer::setJudgeLineNode(int lineIndex, int trackFlag, int beatIndex) {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(multipleLineRenderArr.size())) return;
    curLineIndex = lineIndex;
    const int track = trackFlag != 0 ? combineTrackIndex : curTrackIndex;
    // The judge line goes to the beat: play goes on from its onset.
    const float wasColumn = columnY;
    setPlayTime(GetBeatRender(track, beatIndex).beatOffsetTime);
    if (columnY != wasColumn) _moveLineToTop(lineIndex);
}

void MusicalNotationGameLayer::onTap(Node&, PointerEvent& e) {
    if (!enableSelectBeat || trackIndexArr.empty()) return;
    glm::vec2 share, scale;
    if (!viewShare(e.position, share, scale)) return;
    if (MULTIPLE_LINE_MODE) {
        // A tap on a line moves the judge line to the beat under it, in the part tapped.
        const float y = (1 - share.y) * viewHeight() + columnY;
        const int line = _lineOfPointY(y);
        if (line < 0) return;
        const float depth = y - multipleLineOffsetHeightArr[static_cast<size_t>(line)];
        const int part = trackIndexArr.size() > 1 && depth >= MULTIPLE_LINE_HEIGHT * 0.5f ? 1 : 0;
        const float x = share.x * RectTransform::of(node())->rect().width - lineLead() + lineOrigin(line) - beatLead();
        const int target = _findBeatIndexOfX(line, part, x);
        logInfo("lineIndex={} beatIndex={}", line, target);
        if (target >= 0) setJudgeLineNode(line, part, target);
        return;
    }
    // The lower half of the view holds the second part, when there is one.
    const int part = trackIndexArr.size() > 1 && share.y < 0.5f ? 1 : 0;
    const float x = share.x * RectTransform::of(node())->rect().width + scrollPosition;
    const float at = _findNearestBeatOffsetWidth(x, part);
    if (at < CURSOR_OFFSET_WIDTH - 0.5f) return;
    setSelectedBeatOffset(at, selectedTrackIndex, selectedBeatIndex);
}

void MusicalNotationGameLayer::onDrag(PointerEvent& e) {
    if (!enableScroll || playing || trackIndexArr.empty()) return;
    glm::vec2 share, scale;
    if (!viewShare(e.position, share, scale) || scale.x == 0) return;
    const float x = std::clamp(scrollPosition - e.delta.x / scale.x, 0.f, scoreTransport.totalWidth());
    setPlayTime(scoreTransport.timeAt(x));
}

float MusicalNotationGameLayer::currentSpeed() const {
    const BeatRender b = GetBeatRender(curTrackIndex, GetCurBeatIndex(curTrackIndex));
    // A beat of no duration moves at no speed rather than divide by zero.
    return b.beatTime > 0 ? b.beatWidth / b.beatTime : 0;
}

void MusicalNotationGameLayer::onTempoTap() {
    if (!playing || GetCurBeatIndex(curTrackIndex) == 0 || trackIndexArr.empty()) return;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)];
    const int marks = std::min(tr.tempoRenderLength, tr.tempoWidthOffsetArr.count());
    if (marks == 0) return;
    const int k = std::clamp(curTempoIndex, 0, marks - 1), n = std::min(k + 1, marks - 1);
    const float tolerance = 0.2f * currentSpeed();
    const float at = tr.tempoWidthOffsetArr[static_cast<size_t>(k)];
    const float after = scrollPosition - at;
    const float before = std::abs(tr.tempoWidthOffsetArr[static_cast<size_t>(n)] - scrollPosition);
    logInfo("curTempoOffset = 【{}】 nextTempoOffset = 【{}】   maxOffsetWidth={}   tempoWidth={}", after, before,
            tolerance, at);
    if (after < tolerance) {
        onTempoTapCallback(1, k);
        logInfo("1 _curIndex = 【{}】", k);
    } else if (before < tolerance && curTempoIndex >= 2) {
        onTempoTapCallback(1, n);
        logInfo("2 _nextIndex = 【{}】", n);
    } else {
        onTempoTapCallback(0, after < before ? k : n);
        logInfo("3 _curIndex = 【{}】", k);
    }
}

float MusicalNotationGameLayer::_findNearestBeatOffsetWidth(float x, int part) {
    if (part < 0 || part >= static_cast<int>(trackIndexArr.size())) return -1 + CURSOR_OFFSET_WIDTH;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[static_cast<size_t>(part)])];
    const float d = x - CURSOR_OFFSET_WIDTH - beatLead();
    float result = -1;
    const int n = tr.beatRenderArr.count();
    for (int i = 0; i < n; ++i) {
        const float c = tr.beatRenderArr[static_cast<size_t>(i)].beatOffsetWidth;
        if (d < c) break;
        const bool last = i + 1 == n;
        const float next = last ? c : tr.beatRenderArr[static_cast<size_t>(i + 1)].beatOffsetWidth;
        if (last || d <= next) {
            const int pick = last || d - c <= next - d ? i : i + 1;
            selectedTrackIndex = part;
            selectedBeatIndex = tr.beatRenderArr[static_cast<size_t>(pick)].beatRenderIndex;
            result = tr.beatRenderArr[static_cast<size_t>(pick)].beatOffsetWidth;
            logInfo("selectedBeatIndex={}", selectedBeatIndex);
            break;
        }
    }
    logInfo("selectedTrackIndex={} ,selectedBeatIndex={}", selectedTrackIndex, selectedBeatIndex);
    return result + CURSOR_OFFSET_WIDTH;
}

void MusicalNotationGameLayer::setSelectedBeatIndex(int part, int beatIndex) {
    if (beatIndex == -1) {
        if (Node* mark = selectedNode.get()) destroyNow(*mark);
        selectedNode.reset();
        return;
    }
    if (part < 0 || part >= static_cast<int>(trackIndexArr.size())) return;
    selectedBeatIndex = beatIndex;
    const BeatRender b = GetBeatRender(trackIndexArr[static_cast<size_t>(part)], beatIndex);
    setSelectedBeatOffset(b.beatOffsetWidth + CURSOR_OFFSET_WIDTH, part, beatIndex);
}

void MusicalNotationGameLayer::setSelectedBeatOffset(float x, int part, int beatIndex) {
    Node* into = partContent(part != 0 ? 1 : 0, "selectedContentNode");
    if (!into) return;
    MNSpriteSet& set = MNSpriteSet::Instance();
    Node* mark = selectedNode.get();
    if (!mark) {
        mark = &into->addChild("selectedNode");
        auto& r = mark->add<SpriteRenderer>();
        r.setSprite(set.unit44);
        r.color = Color{0, 1, 0, 0.5f};
        const float width = MNNode::w(set.noteHeadWhole) * DRAW_GLOBAL_SCALE, height = 4 * lineSpaceHeight;
        if (set.unit44) mark->transform().setLocalScale({width / MNNode::w(set.unit44) * 100, height / MNNode::h(set.unit44) * 100, 1});
        mark->transform().setLocalPosition({-1e6f, 2 * lineSpaceHeight, 0});
        selectedNode.reset(mark);
    }
    mark->setParent(into, false);
    // The mark's x is where the beat's head stands; the same beat chosen twice clears the choice.
    const float markX = x + beatLead() + MNNode::w(set.noteHeadWhole) * DRAW_GLOBAL_SCALE / 2;
    if (std::abs(mark->transform().localPosition().x - markX) > 0.01f) {
        mark->transform().setLocalPosition({markX, 2 * lineSpaceHeight, 0});
    } else {
        destroyNow(*mark);
        selectedNode.reset();
        part = beatIndex = -1;
    }
    onBeatSelectedEvent(part, beatIndex);
}

void MusicalNotationGameLayer::clearScore() {
    std::vector<std::size_t> leave;
    nodeWindow.clear(leave);
    for (auto& r : liveNodes)
        if (Node* n = r.get()) G::removeFromParent(*n);
    liveNodes.clear();
    for (auto& r : liveCustom)
        if (Node* n = r.get()) G::removeFromParent(*n);
    liveCustom.clear();
    if (Node* left = staveLeftNode.get()) destroyNow(*left);
    staveLeftNode.reset();
    if (Node* judge = judgeLineNode.get()) destroyNow(*judge);
    judgeLineNode.reset();
    for (auto& r : trackNodes)
        if (Node* n = r.get()) destroyNow(*n);
    trackNodes.clear();
    beatStatusMap.clear();
    playing = ended = false;
    playTime = 0;
}

float MusicalNotationGameLayer::trackBaseY(int slot) const {
    const RectTransform* rt = RectTransform::of(node());
    const float height = rt ? rt->rect().height : 400;
    const int shown = std::max<int>(1, static_cast<int>(trackIndexArr.size()));
    const float staff = 4 * lineSpaceHeight;
    // The staves stand centred in the view, the first on top.
    const float middle = height / 2 - staff / 2 + (shown - 1) * TRACK_SPACE_HEIGHT / 2;
    return middle - slot * TRACK_SPACE_HEIGHT;
}

void MusicalNotationGameLayer::layoutTracks() {
    if (Node* col = multipleContent.get()) col->setActive(MULTIPLE_LINE_MODE);
    if (Node* c = content.get()) c->setActive(!MULTIPLE_LINE_MODE);
    if (Node* cur = cursor.get()) cur->setActive(!MULTIPLE_LINE_MODE && !hiddenCursorFlag);
    if (MULTIPLE_LINE_MODE) {
        layoutLines();
        return;
    }
    Node& c = *content;
    float width = 0;
    for (int t : trackIndexArr) width = std::max(width, msRender.trackRenderArr[static_cast<size_t>(t)].totalWidth);
    const float contentWidth = CURSOR_OFFSET_WIDTH + width + viewWidth();
    RectTransform::of(c)->setSizeDelta({contentWidth, 0});
    const int slots = std::max<int>(1, static_cast<int>(trackIndexArr.size()));
    for (int s = 0; s < slots; ++s) {
        Node& track = c.addChild("track-" + std::to_string(s));
        auto& rt = track.add<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta({0, 0});
        rt.setAnchoredPosition({0, trackBaseY(s)});
        // One layer a kind of item, drawn in this order; the staff lines lie under everything.
        for (const char* layerName : kContainers) {
            Node& n = track.addChild(layerName);
            auto& lrt = n.add<RectTransform>();
            lrt.setAnchors({0, 0}, {0, 0});
            lrt.setPivot({0, 0});
            lrt.setSizeDelta({0, 0});
        }
        // A score that did not load still shows one empty staff across the view.
        drawStaff(*track.find("stringContentNode"), trackIndexArr.empty() ? viewWidth() : CURSOR_OFFSET_WIDTH + width);
        trackNodes.emplace_back(&track);
    }
    if (trackIndexArr.size() > 1) drawStaveLeft(*trackNodes.front()->find("stringContentNode"));
}

void MusicalNotationGameLayer::drawStaveLeft(Node& firstStaff) {
    // Two parts are one system: a line joins the staves where they start, and a bracket stands before it. They
    // hang under the first staff's lines, measured from its bottom line.
    MNSpriteSet& set = MNSpriteSet::Instance();
    const float x0 = CURSOR_OFFSET_WIDTH - 10 * lineSpaceHeight;
    const float top = 4 * lineSpaceHeight,
                bottom = trackBaseY(static_cast<int>(trackNodes.size()) - 1) - trackBaseY(0);
    Node& left = firstStaff.addChild("staveLeftNode");
    staveLeftNode.reset(&left);
    auto bar = [&](float x, float w) {
        Node& b = left.addChild("staveLeftImage");
        auto& r = b.add<SpriteRenderer>();
        r.setSprite(set.unit44);
        r.color = Color{0, 0, 0, 1};
        G::setPosition(b, x, (top + bottom) / 2);
        if (set.unit44) b.transform().setLocalScale({w / MNNode::w(set.unit44) * 100, (top - bottom) / MNNode::h(set.unit44) * 100, 1});
    };
    bar(x0, 1.5f);
    const float thick = 0.5f * lineSpaceHeight, bx = x0 - 0.6f * lineSpaceHeight;
    bar(bx, thick);
    if (set.staveLeft && MNNode::w(set.staveLeft) > 0) {
        const float scale = DRAW_GLOBAL_SCALE;
        const float w = MNNode::w(set.staveLeft) * scale, h = MNNode::h(set.staveLeft) * scale;
        for (bool up : {true, false}) {
            Node& tip = left.addChild("staveLeftImage");
            auto& r = tip.add<SpriteRenderer>();
            r.setSprite(set.staveLeft);
            r.color = Color{0, 0, 0, 1};
            G::setScale(tip, scale, up ? scale : -scale);
            G::setPosition(tip, bx - thick / 2 + w / 2, up ? top + h / 2 - 1 : bottom - h / 2 + 1);
        }
    }
}

void MusicalNotationGameLayer::drawStaff(Node& track, float width, float start) {
    MNSpriteSet& set = MNSpriteSet::Instance();
    const float x0 = start >= 0 ? start : trackIndexArr.empty() ? 20 : CURSOR_OFFSET_WIDTH - 10 * lineSpaceHeight;
    const float x1 = std::max(width, x0 + 1);
    for (int line = 0; line < 5; ++line) {
        Node& l = track.addChild("staffLine");
        auto& r = l.add<SpriteRenderer>();
        r.setSprite(set.unit44);
        r.color = Color{0, 0, 0, 1};
        G::setPosition(l, (x0 + x1) / 2, line * lineSpaceHeight);
        if (set.unit44) l.transform().setLocalScale({(x1 - x0) / 4 * 100, 1.2f / 4 * 100, 1});
    }
}

void MusicalNotationGameLayer::buildWindowItems() {
    std::vector<WindowItem> items;
    if (MULTIPLE_LINE_MODE) {
        // Lines, by their depth in the column.
        for (const MultipleLineRender& line : multipleLineRenderArr)
            items.push_back({KindLine, line.index, 0, line.lineOffsetHeight, line.lineOffsetHeight + line.lineHeight});
        liveNodes.assign(items.size(), Ref<Node>{});
        liveCustom.assign(items.size(), Ref<Node>{});
        nodeWindow.setItems(std::move(items));
        return;
    }
    const float sp = lineSpaceHeight;
    for (std::size_t s = 0; s < trackIndexArr.size(); ++s) {
        const int t = trackIndexArr[s];
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
        for (int m = 0; m < tr.measureRenderArr.count(); ++m) {
            const MeasureRender& mr = tr.measureRenderArr[static_cast<size_t>(m)];
            // The first measure carries the clef and signatures to its left.
            const float lead = m == 0 ? CURSOR_OFFSET_WIDTH : 2 * sp;
            items.push_back({KindMeasure, m, static_cast<int>(s), mr.measureOffsetWidth - lead,
                             mr.measureOffsetWidth + mr.measureWidth});
        }
        for (int b = 0; b < tr.beatRenderArr.count(); ++b) {
            const BeatRender& br = tr.beatRenderArr[static_cast<size_t>(b)];
            items.push_back({KindBeat, b, static_cast<int>(s), br.beatOffsetWidth - 3 * sp,
                             br.beatOffsetWidth + std::max(br.beatWidth, 2 * sp)});
        }
        for (int l = 0; l < tr.lyricsRenderArr.count(); ++l) {
            const LyricsRender& lr = tr.lyricsRenderArr[static_cast<size_t>(l)];
            items.push_back({KindLyrics, l, static_cast<int>(s), lr.lyricsOffsetWidth - 2 * sp,
                             lr.lyricsOffsetWidth + std::max(lr.lyricsWidth, 4 * sp)});
        }
        if (s == 0) {
            const int marks = std::min(tr.tempoRenderLength, tr.tempoWidthOffsetArr.count());
            for (int k = 0; k < marks; ++k) {
                const float x = tr.tempoWidthOffsetArr[static_cast<size_t>(k)];
                items.push_back({KindTempo, k, 0, x - 2 * sp, x + 2 * sp});
            }
        }
        // Every mark of every kind, the first included.
        auto spans = [&](const auto& arr, int kind) {
            for (int i = 0; i < arr.count(); ++i) {
                const SpanRender& r = arr[static_cast<size_t>(i)];
                items.push_back({kind, i, static_cast<int>(s), r.offsetWidth - 2 * sp,
                                 r.offsetWidth + std::max(r.width, 0.f) + 4 * sp});
            }
        };
        spans(tr.octaveABRenderArr, KindOctave);
        spans(tr.crescendoRenderArr, KindCrescendo);
        spans(tr.letRingRenderArr, KindLetRing);
        spans(tr.vibratoRenderArr, KindVibrato);
        spans(tr.trillRenderArr, KindTrill);
        spans(tr.torusRenderArr, KindTorus);
        if (s == 0)
            for (int c = 0; c < tr.chordRenderArr.count(); ++c) {
                const ChordRender& cr = tr.chordRenderArr[static_cast<size_t>(c)];
                items.push_back({KindChord, c, static_cast<int>(s), cr.chordOffsetWidth - 2 * sp,
                                 cr.chordOffsetWidth + std::max(cr.chordWidth, 4 * sp)});
            }
    }
    liveNodes.assign(items.size(), Ref<Node>{});
    liveCustom.assign(items.size(), Ref<Node>{});
    nodeWindow.setItems(std::move(items));
}

void MusicalNotationGameLayer::setPlayTime(float time) {
    playTime = std::clamp(time, 0.f, std::max(0.f, scoreTransport.totalTime()));
    scrollPosition = scoreTransport.positionAt(playTime);
    if (!playing) syncIndexes();
    if (MULTIPLE_LINE_MODE) followLine();
    else if (Node* c = content.get()) RectTransform::of(*c)->setAnchoredPosition({-scrollPosition, 0});
    refreshWindow();
    if (MULTIPLE_LINE_MODE) placeJudgeLine();
    const float total = scoreTransport.totalTime();
    onScrollViewChangedEvent(-scrollPosition, total > 0 ? playTime / total : 0);
}

float MusicalNotationGameLayer::viewHeight() const {
    const RectTransform* rt = RectTransform::of(node());
    return rt ? rt->rect().height : 400;
}

void MusicalNotationGameLayer::layoutLines() {
    multipleLineRenderArr.clear();
    multipleLineOffsetHeightArr.clear();
    const float H = 4 * lineSpaceHeight;
    const bool two = trackIndexArr.size() > 1;
    MULTIPLE_LINE_HEIGHT = two ? 2 * H + 2 * TRACK_SPACE_HEIGHT : H + TRACK_SPACE_HEIGHT;
    if (trackIndexArr.empty()) return;
    const TrackRender& first = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
    const TrackRender* second = two ? &msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[1])] : nullptr;
    std::vector<int> starts(first.multipleIndexArr.begin(), first.multipleIndexArr.end());
    if (starts.empty()) starts.push_back(0);
    multipleLineRenderArr = notationrules::splitLines(first, second, starts, MULTIPLE_LINE_HEIGHT, multipleWidth);
    for (const MultipleLineRender& l : multipleLineRenderArr) multipleLineOffsetHeightArr.push_back(l.lineOffsetHeight);
    totalLine = static_cast<int>(multipleLineRenderArr.size());
    totalHeight = MULTIPLE_LINE_HEIGHT * static_cast<float>(totalLine);
    if (Node* col = multipleContent.get()) RectTransform::of(*col)->setSizeDelta({0, std::max(totalHeight, viewHeight())});
    curLineIndex = 0;
    columnY = 0;
}

float MusicalNotationGameLayer::lineOrigin(int line) const {
    if (line < 0 || line >= static_cast<int>(multipleLineRenderArr.size()) || trackIndexArr.empty()) return 0;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
    const int m = multipleLineRenderArr[static_cast<size_t>(line)].measureStartIndex;
    return m >= 0 && m < tr.measureRenderArr.count() ? tr.measureRenderArr[static_cast<size_t>(m)].measureOffsetWidth : 0;
}

Node* MusicalNotationGameLayer::createLineNode(int index) {
    if (index < 0 || index >= static_cast<int>(multipleLineRenderArr.size())) return nullptr;
    MNLineNode& l = lineNode;
    l.lineRender = multipleLineRenderArr[static_cast<size_t>(index)];
    l.lineIndex = index;
    l.spriteSet = &MNSpriteSet::Instance();
    l.spaceHeight = lineSpaceHeight;
    l.curTrackIndex = curTrackIndex;
    l.combineTrackIndex = combineTrackIndex;
    l.mnLayer.reset(this);
    l.initLineNode();
    Node* line = l.getGameObject();
    if (!line) return nullptr;
    // The line's staves: the first part at the top, the second a track space under it; the strip is moved so
    // that the line's first measure starts after the clef's room.
    const float H = 4 * lineSpaceHeight;
    if (Node* c = line->find("contentNode")) G::setPosition(*c, lineLead() - lineOrigin(index), 0);
    // The staves run from the clef's room to the end of the line's last measure.
    float width = multipleWidth + lineLead();
    if (!trackIndexArr.empty()) {
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
        const int last = multipleLineRenderArr[static_cast<size_t>(index)].measureEndIndex;
        if (last >= 0 && last < tr.measureRenderArr.count()) {
            const MeasureRender& m = tr.measureRenderArr[static_cast<size_t>(last)];
            width = lineLead() + m.measureOffsetWidth + m.measureWidth - lineOrigin(index);
        }
    }
    for (int part = 0; part < (trackIndexArr.size() > 1 ? 2 : 1); ++part) {
        Node* p = line->find(part == 0 ? "contentNode/part1ContentNode" : "contentNode/part2ContentNode");
        if (!p) continue;
        p->setActive(true);
        // Each part has a track space of room above it, for chord names, voltas and high notes.
        G::setPosition(*p, 0, -static_cast<float>(part + 1) * (H + TRACK_SPACE_HEIGHT));
        if (Node* strings = p->find("stringContentNode")) {
            G::setPosition(*strings, lineOrigin(index) - lineLead(), 0);
            drawStaff(*strings, width, 0.5f * lineSpaceHeight);
        }
    }
    if (Node* p2 = line->find("contentNode/part2ContentNode")) p2->setActive(trackIndexArr.size() > 1);
    l.drawLineNode(false);
    return line;
}

void MusicalNotationGameLayer::followLine() {
    if (multipleLineRenderArr.empty()) return;
    // The line that holds the current beat of the first part comes to the top of the view.
    const int beat = curBeatIndex[0];
    int line = 0;
    for (std::size_t i = 0; i < multipleLineRenderArr.size(); ++i)
        if (multipleLineRenderArr[i].beatStartIndexArr.count() > 0 && multipleLineRenderArr[i].beatStartIndexArr[0] <= beat)
            line = static_cast<int>(i);
    if (line != curLineIndex || columnY == 0) _moveLineToTop(line);
    curLineIndex = line;
}

void MusicalNotationGameLayer::_moveLineToTop(int lineIndex) {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(multipleLineRenderArr.size())) return;
    const float most = std::max(0.f, totalHeight - viewHeight());
    columnY = std::clamp(multipleLineRenderArr[static_cast<size_t>(lineIndex)].lineOffsetHeight, 0.f, most);
    if (Node* col = multipleContent.get()) G::setPosition(*col, 0, columnY);
}

void MusicalNotationGameLayer::placeJudgeLine() {
    if (multipleLineRenderArr.empty()) return;
    Node* line = nullptr;
    for (std::size_t i = 0; i < nodeWindow.items().size(); ++i)
        if (nodeWindow.items()[i].index == curLineIndex) line = liveNodes[i].get();
    Node* contentOfLine = line ? line->find("contentNode") : nullptr;
    if (!contentOfLine) return;
    Node* judge = judgeLineNode.get();
    if (!judge) {
        judge = &contentOfLine->addChild("judgeLineNode");
        auto& r = judge->add<SpriteRenderer>();
        MNSpriteSet& set = MNSpriteSet::Instance();
        r.setSprite(set.unit44);
        r.color = Color{1, 0, 0, 0.5f};
        r.sortingOrder = 5;
        judgeLineNode.reset(judge);
    }
    judge->setParent(contentOfLine, false);
    const bool two = trackIndexArr.size() > 1;
    const float H = 4 * lineSpaceHeight, height = two ? 2 * H + TRACK_SPACE_HEIGHT : H;
    const float w0 = std::max(MNNode::w(MNSpriteSet::Instance().unit44), 1.f), h0 = std::max(MNNode::h(MNSpriteSet::Instance().unit44), 1.f);
    judge->transform().setLocalScale({(two ? 2.f : 4.f) / w0 * 100, height / h0 * 100, 1});
    const float top = -TRACK_SPACE_HEIGHT;
    G::setPosition(*judge, scrollPosition + beatLead() + MNNode::w(MNSpriteSet::Instance().noteHeadWhole) * DRAW_GLOBAL_SCALE / 2,
                   top - height / 2);
}

void MusicalNotationGameLayer::syncIndexes() {
    // Moved by hand or by code while idle: the beat, measure and tempo mark under the play position.
    for (std::size_t part = 0; part < trackIndexArr.size() && part < curBeatIndex.size(); ++part) {
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[part])];
        int i = 0;
        while (i + 1 < tr.beatRenderArr.count() && tr.beatRenderArr[static_cast<size_t>(i + 1)].beatOffsetTime <= playTime)
            ++i;
        curBeatIndex[part] = i;
    }
    if (trackIndexArr.empty()) return;
    const TrackRender& cur = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
    int m = 0;
    while (m < cur.measureRenderArr.count() && scrollPosition - 0.01f > cur.measureRenderArr[static_cast<size_t>(m)].measureOffsetWidth +
                                                                       cur.measureRenderArr[static_cast<size_t>(m)].measureWidth)
        ++m;
    curMeasureIndex = m;
    const int marks = std::min(cur.tempoRenderLength, cur.tempoWidthOffsetArr.count());
    int k = 0;
    while (k + 1 < marks && cur.tempoWidthOffsetArr[static_cast<size_t>(k + 1)] <= scrollPosition) ++k;
    curTempoIndex = k;
}

void MusicalNotationGameLayer::refreshWindow() {
    if (trackIndexArr.empty()) return;
    // Window in score x: the content's x = score x + cursor offset; in lines, the column's depth.
    const float left = MULTIPLE_LINE_MODE ? columnY : scrollPosition - CURSOR_OFFSET_WIDTH - windowMargin;
    const float right = MULTIPLE_LINE_MODE ? columnY + viewHeight() : scrollPosition - CURSOR_OFFSET_WIDTH + viewWidth() + windowMargin;
    std::vector<std::size_t> enter, leave;
    nodeWindow.move(left, right, enter, leave);
    for (std::size_t i : leave) {
        if (Node* n = liveNodes[i].get()) G::removeFromParent(*n);
        liveNodes[i].reset();
        const WindowItem& item = nodeWindow.items()[i];
        const int track = item.track < static_cast<int>(trackIndexArr.size())
                              ? trackIndexArr[static_cast<size_t>(item.track)]
                              : -1;
        if (Node* holder = liveCustom[i].get()) {
            if (OnCustomBeatNodeRemoveEvent) OnCustomBeatNodeRemoveEvent(track, item.index);
            G::removeFromParent(*holder);
        }
        liveCustom[i].reset();
        if (item.kind == KindTempo && OnCustomTempoNodeRemoveEvent && OnCustomTempoNodeCreateEvent)
            OnCustomTempoNodeRemoveEvent(track, item.index);
    }
    for (std::size_t i : enter) {
        const WindowItem& item = nodeWindow.items()[i];
        liveNodes[i].reset(makeItem(item));
        if (item.kind == KindBeat && OnCustomBeatNodeCreateEvent && item.track < static_cast<int>(trackNodes.size()))
            if (Node* holder = createCustomNode(item.index, trackIndexArr[static_cast<size_t>(item.track)], false)) {
                if (Node* into = trackNodes[static_cast<size_t>(item.track)]->find("customContentNode"))
                    holder->setParent(into, false);
                liveCustom[i].reset(holder);
            }
    }
}

int MusicalNotationGameLayer::slotOf(int trackIndex) const {
    auto pos = std::find(trackIndexArr.begin(), trackIndexArr.end(), trackIndex);
    return pos == trackIndexArr.end() ? -1 : static_cast<int>(pos - trackIndexArr.begin());
}

Node* MusicalNotationGameLayer::makeItem(const WindowItem& item) {
    if (item.kind == KindLine) {
        Node* line = createLineNode(item.index);
        if (line && multipleContent) line->setParent(multipleContent.get(), false);
        return line;
    }
    if (item.track < 0 || item.track >= static_cast<int>(trackIndexArr.size())) return nullptr;
    Node* parent = trackNodes[static_cast<size_t>(item.track)].get();
    if (!parent) return nullptr;
    const int t = trackIndexArr[static_cast<size_t>(item.track)];
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(t)];
    Node* made = nullptr;
    auto span = [&](const auto& arr, const char* kind) -> Node* {
        if (item.index < 0 || item.index >= arr.count()) return nullptr;
        return createEffectNode(item.index, t, kind, EffectRender(arr[static_cast<size_t>(item.index)]));
    };
    switch (item.kind) {
    case KindMeasure: made = createMeasureNode(item.index, t); break;
    case KindBeat: made = createBeatNode(item.index, t); break;
    case KindLyrics: made = createLyricsNode(item.index, t); break;
    case KindChord: made = createChordNode(item.index, t); break;
    case KindOctave: made = span(tr.octaveABRenderArr, "OctaveABRender"); break;
    case KindCrescendo: made = span(tr.crescendoRenderArr, "CrescendoRender"); break;
    case KindLetRing: made = span(tr.letRingRenderArr, "LetRingRender"); break;
    case KindVibrato: made = span(tr.vibratoRenderArr, "VibratoRender"); break;
    case KindTrill: made = span(tr.trillRenderArr, "TrillRender"); break;
    case KindTorus: made = span(tr.torusRenderArr, "TorusRender"); break;
    case KindTempo:
        // Tempo marks are drawn only as a game's own nodes.
        if (OnCustomTempoNodeCreateEvent) made = createCustomNode(item.index, t, true);
        break;
    default: return nullptr;
    }
    if (made) {
        Node* into = parent->find(containerOf(item.kind));
        made->setParent(into ? into : parent, false);
    }
    return made;
}

Node* MusicalNotationGameLayer::createMeasureNode(int measureIndex, int trackIndex, const MultipleLineRender* line) {
    const int slot = slotOf(trackIndex);
    if (slot < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (measureIndex < 0 || measureIndex >= tr.measureRenderArr.count()) return nullptr;
    MNMeasureNode& m = measureNode;
    m.measureRender = tr.measureRenderArr[static_cast<size_t>(measureIndex)];
    m.measureRenderArr = &tr.measureRenderArr;
    m.measureCount = tr.measureRenderArr.count();
    m.beatRenderArr = &tr.beatRenderArr;
    m.lineRender = line;
    m.spriteSet = &MNSpriteSet::Instance();
    m.spaceHeight = lineSpaceHeight;
    m.cursorOffsetWidth = CURSOR_OFFSET_WIDTH;
    m.isGameMode = isGameMode;
    m.isCombineTrack = slot > 0;
    m.splitWidth = splitWidth;
    m.headNum = HEAD_MEASURE_NUM;
    m.beatLead = beatLead();
    m.initMeasureNode(DRAW_GLOBAL_SCALE);
    const MeasureRender& record = tr.measureRenderArr[static_cast<size_t>(measureIndex)];
    const bool draw = !IsCreateMeasureNodeEvent || IsCreateMeasureNodeEvent(tr, measureIndex, record);
    // A measure a game keeps for itself shows only its bar line, unless bar lines are hidden too.
    // The bar line stands in the room the previous measure's last note leaves, as far left as both parts allow.
    const float splitX = calSplitX(measureIndex), timeX = calTimeSignatureX(splitX, measureIndex);
    if (draw)
        m.drawMeasureNode(splitX, timeX, hiddenMeasureSplitFlag, hiddenMeasureEffectFlag, hiddenMeasureKeyAndTimeFlag);
    else if (!hiddenMeasureSplitFlag) m.drawSplit(splitX);
    if (OnCreateMeasureNodeEvent) OnCreateMeasureNodeEvent(tr, measureIndex, m.getGameObject(), record);
    return m.getGameObject();
}

Node* MusicalNotationGameLayer::createCustomNode(int index, int trackIndex, bool isCustemTempo) {
    float x = CURSOR_OFFSET_WIDTH + beatLead();
    if (isCustemTempo) {
        const TrackRender* tr = curTrackIndex < msRender.trackRenderArr.count()
                                    ? &msRender.trackRenderArr[static_cast<size_t>(curTrackIndex)]
                                    : nullptr;
        if (tr && index >= 0 && index < tr->tempoWidthOffsetArr.count()) x += tr->tempoWidthOffsetArr[static_cast<size_t>(index)];
    } else {
        x += GetBeatRender(trackIndex, index).beatOffsetWidth;
    }
    struct Holder : MNNode {
        Node& take(const std::string& name, float px) { return takeNode(name, px, 0); }
    } holder;
    Node& n = holder.take("ccNode-" + std::to_string(index), x);
    const CustomNodeDelegate& hook = isCustemTempo ? OnCustomTempoNodeCreateEvent : OnCustomBeatNodeCreateEvent;
    if (Node* own = hook ? hook(trackIndex, index) : nullptr) own->setParent(&n, false);
    return &n;
}

float MusicalNotationGameLayer::_calSplitX(int index, int trackIndex, bool withVoices) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return 0;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (index <= 0 || index >= tr.measureRenderArr.count()) return 0;
    const MeasureRender& m = tr.measureRenderArr[static_cast<size_t>(index)];
    if (m.measureRenderIndex == 0) return 0;
    const int lastIndex = m.beatOffsetLength - 1;
    if (lastIndex < 0 || lastIndex >= tr.beatRenderArr.count()) return 0;
    const BeatRender& last = tr.beatRenderArr[static_cast<size_t>(lastIndex)];
    const float head = MNNode::w(MNSpriteSet::Instance().noteHeadWhole) * DRAW_GLOBAL_SCALE;
    float free = last.beatWidth - head;
    if (withVoices) {
        const MeasureRender& prev = tr.measureRenderArr[static_cast<size_t>(index - 1)];
        const int voices = std::min({static_cast<int>(prev.voiceNum), prev.voiceArr.count(), prev.voiceIndexArr.count()});
        for (int v = 0; v < voices; ++v) {
            const int vi = prev.voiceIndexArr[static_cast<size_t>(v)];
            if (vi < 0 || vi >= static_cast<int>(voiceShowArr.size()) || voiceShowArr[static_cast<size_t>(vi)] < 0)
                continue;
            const MeasureRender1& V = prev.voiceArr[static_cast<size_t>(v)];
            const int lv = std::min(V.length, V.beatRenderArr.count()) - 1;
            if (lv < 0) continue;
            const BeatRender& lastv = V.beatRenderArr[static_cast<size_t>(lv)];
            if (prev.measureOffsetWidth + lastv.beatOffsetMeasureWidth > last.beatOffsetWidth) free = lastv.beatWidth - head;
        }
    }
    const float base = mnRenderInfor.baseNoteWidth;
    return free / 2 >= base ? -base : -std::max(free, 0.f) / 2;
}

float MusicalNotationGameLayer::calSplitX(int index) const {
    const float r1 = _calSplitX(index, curTrackIndex, true);
    if (!CombineFlag()) return std::max(r1, -10000.f);
    return std::max(r1, _calSplitX(index, combineTrackIndex, true));
}

float MusicalNotationGameLayer::calTimeSignatureX(float value, int index) const {
    if (index <= 0) return value;
    const float r1 = _calSplitX(index, curTrackIndex, false);
    if (!CombineFlag()) return std::max(r1, -10000.f);
    return std::max(r1, _calSplitX(index, combineTrackIndex, false));
}

Node* MusicalNotationGameLayer::createBeatNode(int beatIndex, int trackIndex) {
    const int slot = slotOf(trackIndex);
    if (slot < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (beatIndex < 0 || beatIndex >= tr.beatRenderArr.count()) return nullptr;
    MNBeatNode& b = beatNode;
    b.beatRender = tr.beatRenderArr[static_cast<size_t>(beatIndex)];
    b.beatRenderArr = &tr.beatRenderArr;
    b.beatCount = tr.beatRenderArr.count();
    const int mi = b.beatRender.measureRenderIndex;
    b.measureRender = mi >= 0 && mi < tr.measureRenderArr.count() ? tr.measureRenderArr[static_cast<size_t>(mi)]
                                                                  : MeasureRender{};
    b.spriteSet = &MNSpriteSet::Instance();
    b.spaceHeight = lineSpaceHeight;
    b.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    b.isGameMode = isGameMode;
    b.isDrawNoteTail = isDrawNoteTail;
    b.isCombineTrack = slot > 0;
    b.combineTrackIndex = CombineTrackIndex();
    b.isDrawPosLine = drawPosLine;
    b.emptyIsDog = emptyIsDog;
    b.dogScale = dogScale;
    b.initBeatNode(DRAW_GLOBAL_SCALE);
    const BeatRender record = tr.beatRenderArr[static_cast<size_t>(beatIndex)];
    if (!IsCreateBeatNodeEvent || IsCreateBeatNodeEvent(tr, beatIndex, record)) b.drawBeatNode();
    Node* made = b.getGameObject();
    if (OnCreateBeatNodeEvent) OnCreateBeatNodeEvent(tr, beatIndex, made, record);
    if (made) {
        auto it = beatStatusMap.find({trackIndex, beatIndex});
        if (it != beatStatusMap.end()) applyStatus(*made, it->second, b.beatRender);
    }
    return made;
}

Node* MusicalNotationGameLayer::createEffectNode(int index, int trackIndex, const std::string& kind,
                                                 const EffectRender& record) {
    if (slotOf(trackIndex) < 0 || !spanOf(record) || effectKindName(record) != kind) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    MNEffectNode& e = effectNode;
    e.effectRender = record;
    e.effectIndex = index;
    e.beatRenderArr = &tr.beatRenderArr;
    e.spriteSet = &MNSpriteSet::Instance();
    e.spaceHeight = lineSpaceHeight;
    e.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    e.initEffectNode(DRAW_GLOBAL_SCALE);
    return e.getGameObject();
}

Node* MusicalNotationGameLayer::createLyricsNode(int index, int trackIndex) {
    if (slotOf(trackIndex) < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (index < 0 || index >= tr.lyricsRenderArr.count()) return nullptr;
    MNLyricsNode& l = lyricsNode;
    l.lyricsRender = tr.lyricsRenderArr[static_cast<size_t>(index)];
    // Syllables joined to the next are written with "_" by some scores.
    std::replace(l.lyricsRender.data.begin(), l.lyricsRender.data.end(), '_', ' ');
    l.lyricsRenderArr = &tr.lyricsRenderArr;
    l.beatRenderArr = &tr.beatRenderArr;
    l.lyricsIndex = index;
    l.spriteSet = &MNSpriteSet::Instance();
    l.spaceHeight = lineSpaceHeight;
    l.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    // The rows stand under the staff, clear of its lowest notes, at the layer's text size.
    l.fontSize = std::max(20.f, lineSpaceHeight * 1.4f);
    l.rowY = -4.2f * lineSpaceHeight;
    l.lowerRowY = l.rowY - 1.6f * lineSpaceHeight;
    l.initLyricsNode();
    l.drawLyricsNode(false, false);
    return l.getGameObject();
}

Node* MusicalNotationGameLayer::createChordNode(int index, int trackIndex) {
    if (slotOf(trackIndex) < 0) return nullptr;
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (index < 0 || index >= tr.chordRenderArr.count()) return nullptr;
    MNChordNode& c = chordNode;
    c.chordRender = tr.chordRenderArr[static_cast<size_t>(index)];
    c.chordRenderIndex = index;
    c.spriteSet = &MNSpriteSet::Instance();
    c.noteHeadSprite = c.spriteSet->noteHeadWhole;
    c.spaceHeight = lineSpaceHeight;
    c.cursorOffsetWidth = CURSOR_OFFSET_WIDTH + beatLead();
    c.fontSize = std::max(20.f, lineSpaceHeight * 1.4f);
    c.initChordNode();
    c.drawChordNode(false);
    return c.getGameObject();
}

void MusicalNotationGameLayer::setBeatStatus(int track, int beatIndex, int status) {
    if (status == beatstatus::plain) beatStatusMap.erase({track, beatIndex});
    else beatStatusMap[{track, beatIndex}] = status;
    auto pos = std::find(trackIndexArr.begin(), trackIndexArr.end(), track);
    if (pos == trackIndexArr.end()) return;
    const int slot = static_cast<int>(pos - trackIndexArr.begin());
    const auto& items = nodeWindow.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == KindBeat && items[i].track == slot && items[i].index == beatIndex) {
            if (Node* n = liveNodes[i].get()) {
                const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(track)];
                applyStatus(*n, status, tr.beatRenderArr[static_cast<size_t>(beatIndex)]);
            }
            break;
        }
}

int MusicalNotationGameLayer::beatStatus(int track, int beatIndex) const {
    auto it = beatStatusMap.find({track, beatIndex});
    return it == beatStatusMap.end() ? beatstatus::plain : it->second;
}

Color MusicalNotationGameLayer::statusColor(int status) const {
    if (status >= 1) return rightBeatColor;
    if (status == beatstatus::wrong) return wrongBeatColor;
    return Color{0, 0, 0, 1};
}

void MusicalNotationGameLayer::applyStatus(Node& beat, int status, const BeatRender& record) {
    if (isTeacherSing) return;
    if (ChangeBeatColorEvent) {
        ChangeBeatColorEvent(status, beat, record);
        return;
    }
    Color c = statusColor(status);
    if (status == beatstatus::plain && isGameMode && !record.noteRenderLinearArr.empty())
        c = MNBeatNode::getGameBeatColor(record.noteRenderLinearArr[0]);
    beat.visit([&](const Node& n) {
        if (n.name().ends_with("doColor")) setGlyphColor(const_cast<Node&>(n), c);
        return true;
    });
}

void MusicalNotationGameLayer::Play() {
    if (trackIndexArr.empty()) return;
    if (ended) Reset();
    playing = true;
    // Playing locks hand scrolling until the game opens it again.
    setEnableScroll(false);
}

void MusicalNotationGameLayer::Pause() { playing = false; }

void MusicalNotationGameLayer::Reset() {
    playing = ended = false;
    curBeatIndex = {0, 0};
    curMeasureIndex = 0;
    curTempoIndex = 0;
    collisionBeatRenders.clear();
    sectionWidthDic.clear();
    if (isHaveSectionTip) {
        SetSectionBgTipContentNodeCanvas(true, -2);
        SetStringContentNodeCanvas(true, -1);
    }
    std::vector<std::pair<int, int>> coloured;
    for (auto& [key, status] : beatStatusMap) coloured.push_back(key);
    for (auto& [track, beat] : coloured) setBeatStatus(track, beat, beatstatus::plain);
    setPlayTime(0);
}

void MusicalNotationGameLayer::onFrame() {
    if (!playing) return;
    setPlayTime(playTime + Time::delta() * speedValue);
    collide(-scrollPosition);
    if (OnPlayTimeEvent) OnPlayTimeEvent(playTime);
    if (playing && playTime >= scoreTransport.totalTime()) {
        logInfo("MusicalNotationGameLayer GameOver");
        playing = false;
        ended = true;
        if (OnPlayEndEvent) OnPlayEndEvent();
        onGameOverEvent();
        if (isHaveSectionTip) {
            SetSectionBgTipContentNodeCanvas(false, 0);
            SetStringContentNodeCanvas(true, 1);
        }
    }
}

void MusicalNotationGameLayer::collide(float x) {
    // A beat is reached when the play time comes to its onset; one step a part a frame, as the beats come.
    constexpr float kEarly = 0.0005f;
    for (std::size_t part = 0; part < trackIndexArr.size() && part < curBeatIndex.size(); ++part) {
        const int track = trackIndexArr[part];
        const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(track)];
        const int next = curBeatIndex[part] + 1;
        if (next >= tr.beatRenderArr.count()) continue;
        const BeatRender& b = tr.beatRenderArr[static_cast<size_t>(next)];
        if (playTime + kEarly < b.beatOffsetTime) continue;
        curBeatIndex[part] = next;
        if (b.isEmpty != 1) collisionBeatRenders[static_cast<int>(part)] = b;
        onBeatCollisionEvent(x, track, next);
    }
    if (!collisionBeatRenders.empty()) {
        // Emptied first: a hook that fails must not see these beats again next frame.
        const std::map<int, BeatRender> reached = std::move(collisionBeatRenders);
        collisionBeatRenders.clear();
        onCombineBeatCollisionEvent(x, reached);
    }
    if (trackIndexArr.empty()) return;
    const TrackRender& cur = msRender.trackRenderArr[static_cast<size_t>(trackIndexArr[0])];
    const int marks = std::min(cur.tempoRenderLength, cur.tempoWidthOffsetArr.count());
    if (curTempoIndex < marks) {
        const float end = curTempoIndex + 1 == marks ? cur.totalWidth
                                                     : cur.tempoWidthOffsetArr[static_cast<size_t>(curTempoIndex + 1)];
        if (scrollPosition - 0.01f > end) onTempoCollisionEvent(x, ++curTempoIndex);
    }
    if (curMeasureIndex < cur.measureRenderArr.count()) {
        const MeasureRender& m = cur.measureRenderArr[static_cast<size_t>(curMeasureIndex)];
        if (-x > m.measureOffsetWidth + m.measureWidth) onMeasureCollisionEvent(x, ++curMeasureIndex);
    }
}

void* MusicalNotationGameLayer::MusicScoreRenderPtr() const { return renderHandle.get(); }

BeatRender MusicalNotationGameLayer::GetBeatRender(int trackIndex, int beatIndex) const {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return {};
    const TrackRender& tr = msRender.trackRenderArr[static_cast<size_t>(trackIndex)];
    if (beatIndex < 0 || beatIndex >= tr.beatRenderArr.count()) return {};
    return tr.beatRenderArr[static_cast<size_t>(beatIndex)];
}

void MusicalNotationGameLayer::changeBeatNodeColor(int status, int beatIndex, int trackIndex, bool keep) {
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) return;
    if (beatIndex < 0 || beatIndex >= msRender.trackRenderArr[static_cast<size_t>(trackIndex)].beatRenderArr.count())
        return;
    if (keep) {
        setBeatStatus(trackIndex, beatIndex, status);
        return;
    }
    // Only the nodes drawn now; a beat drawn again later shows its plain colour.
    const int was = beatStatus(trackIndex, beatIndex);
    setBeatStatus(trackIndex, beatIndex, status);
    if (was == beatstatus::plain) beatStatusMap.erase({trackIndex, beatIndex});
    else beatStatusMap[{trackIndex, beatIndex}] = was;
}

void MusicalNotationGameLayer::setSpeed(float speed) { speedValue = speed > 0 ? speed : 1; }

void MusicalNotationGameLayer::onDestroyed() {
    // Only this layer's nodes go back; the shared pools stay for the other layers that use them.
    for (auto& r : liveNodes)
        if (Node* n = r.get()) G::removeFromParent(*n);
    liveNodes.clear();
}

} // namespace pellomar
