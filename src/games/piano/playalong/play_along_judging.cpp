// How the play-along games judge, score and end a run: notes waited for at the judge line, presses on the screen
// keys judged against the beats around the line, the practice engine's recognition results, the figures and stars,
// and the end of the game.
#include "bridge/share/share_works_to_wechat.h"
#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/timer.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_tune_manager.h"
#include "games/piano/piano_pitch_match.h"
#include "games/piano/playalong/piano_game_end.h"
#include "games/piano/playalong/piano_game_scene.h"
#include "games/piano/playalong/play_along_game.h"
#include "games/piano/playalong/play_along_nodes.h"
#include "games/piano/playalong/play_along_recording.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "notation/window/score_items.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using play_along::imageOf;
using play_along::show;
constexpr int kRight = 5, kWrong = 0, kPlain = -1;
constexpr int kPoints = 10;
constexpr float kWrongAfter = 0.3f;
constexpr float kGrandNextWindow = 0.4f, kWindow = 0.2f;
constexpr float kPulseScale = 1.2f, kPulseSeconds = 0.2f;
constexpr float kStarLife = 1.6f, kStarGrow = 1.2f, kStarStartAlpha = 0.2f;
/// The flying star's side once grown: it lands on the ribbon's star, left of the points, and covers none of them.
constexpr float kStarSide = 64;
Color resultColour(bool right) { return UtilTools::hexToColor(right ? "4AD326" : "FF4848"); }

std::vector<int> pitchesOf(const BeatRender& b) { return {b.pitchArr.begin(), b.pitchArr.end()}; }
bool hasPitches(const BeatRender& b) { return !b.pitchArr.empty(); }
bool isRest(const BeatRender& b) { return b.isEmpty != 0; }
} // namespace

BeatRender PianoPlayAlongGame::beatOf(int track, int beatIndex) const {
    const MusicalNotationGameLayer* l = layer();
    return l ? l->GetBeatRender(track, beatIndex) : BeatRender{};
}

PlayAlongRules::PressCandidate PianoPlayAlongGame::pressCandidate(int track, int beatIndex, int pitch) {
    MusicalNotationGameLayer* l = layer();
    const BeatRender b = beatOf(track, beatIndex);
    return {l ? std::fabs(l->getBeatOffset(track, beatIndex)) : 0,
            !isRest(b) && hasPitches(b) && PlayAlongRules::samePitchClass(pitch, b.pitchArr[0])};
}

float PianoPlayAlongGame::beatUnitsPerSecond(int track, int beatIndex) const {
    const MusicalNotationGameLayer* l = layer();
    // The score moves at its speed: a beat's width passes in its time divided by the speed.
    return beatSpeed(beatOf(track, beatIndex)) * (l ? l->speedValue() : 1);
}

void PianoPlayAlongGame::hookPractice() {
    MusicalNotationGamePractice* p = practice_.get();
    MusicalNotationGameLayer* l = layer();
    if (!p || !l) return;
    Ref<PianoPlayAlongGame> self(this);
    p->onGameOverEvent = [self](const GameScore& s) {
        if (self) self->OnGameOver(s);
    };
    p->OnCombineBeatCollisionEvent = [self](float x, const std::map<int, BeatRender>& beats) {
        if (self) self->OnBeatCollisionEvent(x, beats);
    };
    p->onKeyDownEvent = [self](int hand, int beat, const std::vector<int>& pitches) {
        if (self) self->OnGameKeyDown(hand, beat, pitches);
    };
    p->onGameAudioCallBackEvent = [self](int state, int reserve) {
        if (self) self->OnGameAudioCall(state, reserve);
    };
    p->onGameAudioTrackCallBackEvent = [self](int status, int beat, int track, int offset) {
        if (self) self->GameAudioTrackCall(status, beat, track, offset);
    };
    l->onBeatCollisionEvent = bind(this, &PianoPlayAlongGame::OnBeatCollision);
}

void PianoPlayAlongGame::colour(int status, int beatIndex, int track) {
    if (MusicalNotationGameLayer* l = layer()) l->changeBeatNodeColor(status, beatIndex, track, true);
}

void PianoPlayAlongGame::addPoints() {
    scoreNum += kPoints;
    if (Text* t = scoreText.get()) t->setText(std::to_string(scoreNum));
    if (look_.starOnHit) GetStar();
}

// ---- Beats at the judge line.

void PianoPlayAlongGame::OnBeatCollisionEvent(float, const std::map<int, BeatRender>& beats) {
    if (look_.newer && !isMaxStave) {
        if (auto it = beats.find(0); it != beats.end()) {
            curBeatRender = it->second;
            if (curMode == 3 && !isRest(curBeatRender) && hasPitches(curBeatRender)) {
                curPitchArr = pitchesOf(curBeatRender);
                hasCurPitchArr = true;
            }
        }
        return;
    }
    if (curMode != 4) return;
    pitchList.clear();
    for (const auto& [part, beat] : beats) {
        if (!hasPitches(beat)) continue;
        PitchInfo info;
        info.beatIndex = beat.beatRenderIndex;
        info.trackIndex = part;
        info.pitch = beat.pitchArr[0];
        info.fre = pianoPitchFrequency(info.pitch);
        pitchList.push_back(info);
        curPitch = info.pitch;
    }
}

void PianoPlayAlongGame::OnBeatCollision(float, int track, int beatIndex) {
    const BeatRender b = beatOf(track, beatIndex);
    if (curMode == 3 && hasPitches(b)) {
        curPitch = b.pitchArr[0];
        if (MusicalNotationGamePractice* p = practice_.get()) p->Pause();
        isModePause = true;
        pitchList.push_back({pianoPitchFrequency(curPitch), beatIndex, track, curPitch});
        if (!isVirtualPiano) {
            AudioTuneManager::Instance().isStartTune = true;
            AudioTuneManager::Instance().StartAudioTune();
        }
        WaitTimeModeNote();
    }
    if (curMode == 2 && hasPitches(b)) {
        // Every note of a video-with-score part is played for the child: it is right and earns its points.
        colour(kRight, beatIndex, track);
        if (!Dic_beatResult.contains(beatIndex)) Dic_beatResult[beatIndex] = kRight;
        addPoints();
        ShowEffect(beatIndex);
    }
    if (!look_.newer || !isVirtualPiano) return;
    if (!isRest(b) && hasPitches(b)) ++totalBeat;
    if (playMode == PlayMode::playFollow || curMode != 4) return;
    if (!isRight) {
        // A rest is no note to miss: the child who leaves it be has done right.
        if (!isRest(b) && hasPitches(b)) startErrorBeat(track, beatIndex);
    } else if (!isMaxStave || track >= 1) {
        isRight = false;
    }
}

void PianoPlayAlongGame::startErrorBeat(int track, int beatIndex) {
    Timer::AddTimer(kWrongAfter, "Error_Beat", false, true)->OnCompleted(bind(this, [this, track, beatIndex] {
        colour(kWrong, beatIndex, track);
        judgeBeat(beatIndex, kWrong);
    }));
}

void PianoPlayAlongGame::WaitTimeModeNote() {
    if (waitTime <= 0) return;
    if (look_.newer && Timer::HasTimer("WaitTimeModeNote")) return;
    Timer::AddTimer(waitTime, "WaitTimeModeNote", false, true)
        ->OnCompleted(bind(this, &PianoPlayAlongGame::noteWaitedOut));
}

void PianoPlayAlongGame::DelWaitTime() {
    if (Timer::HasTimer("WaitTimeModeNote")) Timer::DelTimer("WaitTimeModeNote");
}

void PianoPlayAlongGame::SetGameStatus() {
    for (const PitchInfo& n : pitchList) {
        colour(kRight, n.beatIndex, n.trackIndex);
        judgeBeat(n.beatIndex, kRight);
    }
    OnPianoIsTuneSure(kRight);
}

void PianoPlayAlongGame::noteWaitedOut() {
    // The note was not played in its time: it is missed and earns nothing, and the score plays on.
    for (const PitchInfo& n : pitchList) {
        colour(kWrong, n.beatIndex, n.trackIndex);
        judgeBeat(n.beatIndex, kWrong);
    }
    pitchList.clear();
    waitingTriedWrong = false;
    wrongTone.reset();
    if (curMode != 3) return;
    if (MusicalNotationGamePractice* p = practice_.get()) p->Play();
    isModePause = false;
    AudioTuneManager::Instance().isStartTune = false;
}

void PianoPlayAlongGame::judgeBeat(int beatIndex, int status) {
    // The first verdict of a beat stays its verdict; every try is the child's answer.
    if (!Dic_beatResult.contains(beatIndex)) Dic_beatResult[beatIndex] = status;
    judgedAnswerShown(status > 0, "note " + std::to_string(beatIndex + 1),
                      status > 0 ? "the note turns green" : "the note turns red");
}

void PianoPlayAlongGame::OnPianoIsTuneSure(int state) {
    if (state < 1) return;
    // A note found after a wrong one held is shown right but earns nothing: trying every key is no playing.
    if (!waitingTriedWrong) addPoints();
    waitingTriedWrong = false;
    wrongTone.reset();
    if (curMode != 3) return;
    pitchList.clear();
    if (MusicalNotationGamePractice* p = practice_.get()) p->Play();
    isModePause = false;
    AudioTuneManager::Instance().isStartTune = false;
}

void PianoPlayAlongGame::OnAudioTune(float f) {
    if (!isModePause || curMode != 3 || pitchList.empty()) return;
    if (Time::unscaledNow() < deafUntil) return;
    bool match = false;
    if (!look_.newer || isMaxStave) {
        for (const PitchInfo& n : pitchList) match = match || heardPitch(f, n.pitch);
    } else {
        match = heardPitchOrOctave(f, curPitch);
    }
    if (!match) {
        if (!wrongTone.hear(f, static_cast<float>(Time::unscaledNow()))) return;
        // A wrong note held: the waiting notes show red, and the score waits on for the right one.
        waitingTriedWrong = true;
        for (const PitchInfo& n : pitchList) {
            colour(kWrong, n.beatIndex, n.trackIndex);
            judgeBeat(n.beatIndex, kWrong);
        }
        return;
    }
    for (const PitchInfo& n : pitchList) {
        colour(kRight, n.beatIndex, n.trackIndex);
        judgeBeat(n.beatIndex, kRight);
        ShowEffect(n.beatIndex);
    }
    OnPianoIsTuneSure(kRight);
    DelWaitTime();
}

void PianoPlayAlongGame::ShowEffect(int beatIndex) {
    auto it = beatObjDic.find(beatIndex);
    if (it == beatObjDic.end() || !it->second) return;
    tween::scale(*it->second, kPulseScale, kPulseSeconds).loops(2, LoopType::Yoyo);
}

void PianoPlayAlongGame::DelayStartTune() {
    if (curMode != 3 || !isModePause || pitchList.empty()) return;
    const PitchInfo n = pitchList.front();
    if (!heardPitch(AudioTuneManager::Instance().currentFre, n.pitch)) return;
    colour(kRight, n.beatIndex, n.trackIndex);
    OnPianoIsTuneSure(kRight);
    isModePause = false;
}

void PianoPlayAlongGame::OnAudioChord() {
    for (const PitchInfo& n : pitchList) colour(kRight, n.beatIndex, n.trackIndex);
    OnPianoIsTuneSure1(kRight);
}

void PianoPlayAlongGame::OnPianoIsTuneSure1(int state) {
    if (state <= 0) return;
    addPoints();
    if (MusicalNotationGamePractice* p = practice_.get()) p->Play();
    pitchList.clear();
}

// ---- The screen keys.

void PianoPlayAlongGame::KeyDownPitch(std::vector<int> pitch) {
    if (pitch.empty()) return;
    const int p = pitch[0];
    curKeyDownPitch = p;
    isOnKeyDown = true;
    // The older game's keys only show the notes; a press is never judged.
    if (!look_.newer || !isVirtualPiano) return;
    if (isMaxStave) {
        const std::vector<PitchInfo> waiting = pitchList;
        if (playMode != PlayMode::playFollow) {
            StaveOnClickClockObj(p);
            return;
        }
        for (const PitchInfo& n : waiting) {
            if (!PlayAlongRules::samePitchClass(p, n.pitch)) continue;
            ShowEffect(n.beatIndex);
            DelWaitTime();
            SetGameStatus();
            return;
        }
        wrongKeyWhileWaiting(waiting);
        return;
    }
    const int pressed[] = {p};
    const int expected = hasCurPitchArr ? PlayAlongRules::keyGroupType(curPitchArr) : -1;
    const bool sameGroup = PlayAlongRules::keyGroupType(pressed) == expected;
    if (playMode == PlayMode::playFollow) {
        if (!isModePause) return;
        const bool octaves =
            !hasCurPitchArr || curPitchArr.empty() || PlayAlongRules::samePitchClass(p, curPitchArr[0]);
        if (!sameGroup || !octaves) {
            wrongKeyWhileWaiting(pitchList);
            return;
        }
        DelWaitTime();
        SetGameStatus();
        ShowEffect(curBeatRender.beatRenderIndex);
        return;
    }
    if (!sameGroup) {
        strayKey(p);
        return;
    }
    OnClickClockObj(p);
}

// A wrong key while notes wait is a wrong try, as a wrong note held at the piano: the notes show red, and the key
// found after it earns nothing, so that pressing every key in turn scores nothing.
void PianoPlayAlongGame::wrongKeyWhileWaiting(const std::vector<PitchInfo>& waiting) {
    if (waiting.empty()) return;
    waitingTriedWrong = true;
    for (const PitchInfo& n : waiting) {
        colour(kWrong, n.beatIndex, n.trackIndex);
        judgeBeat(n.beatIndex, kWrong);
    }
}

// A key with no note near it, as the score runs, is the game's own miss: the next note a key would catch is
// forfeited and turns red when its time is up, so that pressing keys on and on without reading catches nothing.
void PianoPlayAlongGame::strayKey(int pitch) {
    strayKeyOwed = true;
    judgedAnswerShown(false, "key " + std::to_string(pitch) + " with no note due",
                      "the next note turns red when it passes");
}

bool PianoPlayAlongGame::forfeits(int track, int beatIndex) {
    if (strayKeyOwed) {
        strayKeyOwed = false;
        forfeitedBeats.insert({track, beatIndex});
    }
    return forfeitedBeats.contains({track, beatIndex});
}

void PianoPlayAlongGame::KeyUp() { isOnKeyDown = false; }

void PianoPlayAlongGame::DelError_Beat() {
    if (!Timer::HasTimer("Error_Beat")) return;
    isRight = false;
    Timer::DelTimer("Error_Beat");
}

void PianoPlayAlongGame::creditRight(int track, int beatIndex) {
    // A beat is credited once, however often it is pressed or recognised.
    if (!creditedBeats.insert({track, beatIndex}).second) return;
    ++rigthBeat;
    addPoints();
}

void PianoPlayAlongGame::StaveOnClickClockObj(int pitch) {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    const std::vector<PitchInfo> waiting = pitchList;
    for (const PitchInfo& n : waiting) {
        const int t = n.trackIndex;
        const int c = l->GetCurBeatIndex(t), x = l->GetNextBeatIndex(t);
        const BeatRender xb = beatOf(t, x);
        const auto answer = PlayAlongRules::pressAnswer(pressCandidate(t, c, pitch), pressCandidate(t, x, pitch),
                                                        beatUnitsPerSecond(t, c), kWindow, kGrandNextWindow);
        if (answer == PlayAlongRules::PressAnswer::None) continue;
        // A note a stray key cost is judged as let pass when its time is up.
        if (forfeits(t, answer == PlayAlongRules::PressAnswer::Current ? c : x)) return;
        isRight = true;
        DelError_Beat();
        DelError_Beat();
        isRight = true;
        if (answer == PlayAlongRules::PressAnswer::Current) {
            for (const PitchInfo& m : waiting) {
                colour(kRight, m.beatIndex, m.trackIndex);
                judgeBeat(m.beatIndex, kRight);
            }
            creditRight(t, c);
            return;
        }
        const int o = 1 - t;
        const int y = l->GetNextBeatIndex(o);
        const BeatRender yb = beatOf(o, y);
        const bool chord = hasPitches(xb) && hasPitches(yb) && xb.beatOffsetWidth == yb.beatOffsetWidth;
        colour(kRight, x, t);
        if (chord) colour(kRight, y, o);
        const int recorded = chord ? y : x;
        judgeBeat(x, kRight);
        judgeBeat(recorded, kRight);
        creditRight(t, x);
        return;
    }
    strayKey(pitch);
}

void PianoPlayAlongGame::OnClickClockObj(int pitch) {
    MusicalNotationGameLayer* l = layer();
    if (!l) return;
    const int t = trackNum;
    const int c = l->GetCurBeatIndex(t), x = l->GetNextBeatIndex(t);
    const BeatRender& timing = curBeatRender;
    const float v = timing.beatTime > 0 ? beatSpeed(timing) * l->speedValue() : beatUnitsPerSecond(t, c);
    const auto answer =
        PlayAlongRules::pressAnswer(pressCandidate(t, c, pitch), pressCandidate(t, x, pitch), v, kWindow, kWindow);
    if (answer == PlayAlongRules::PressAnswer::None) {
        strayKey(pitch);
        return;
    }
    const int judged = answer == PlayAlongRules::PressAnswer::Current ? c : x;
    if (forfeits(t, judged)) return;
    isRight = true;
    DelError_Beat();
    isRight = true;
    colour(kRight, judged, trackIndex);
    ShowEffect(judged);
    judgeBeat(judged, kRight);
    creditRight(t, judged);
}

// ---- Recognition results.

void PianoPlayAlongGame::GameAudioTrackCall(int status, int beatIndex, int track, int offsetTime) {
    if (look_.newer) {
        gameAudioTrackList.push_back({status, beatIndex, track, offsetTime});
        return;
    }
    // The older game keeps the last result of each note.
    auto it = std::find_if(gameAudioTrackList.begin(), gameAudioTrackList.end(),
                           [&](const GameAudioTrack& r) { return r.beatIndex == beatIndex && r.track == track; });
    if (it != gameAudioTrackList.end()) *it = {status, beatIndex, track, offsetTime};
    else gameAudioTrackList.push_back({status, beatIndex, track, offsetTime});
}

void PianoPlayAlongGame::OnGameAudioCall(int state, int reserve) {
    // Played through (mode 4), each note the listener judges is an answer, shown on the note as it is coloured; a
    // waiting part judges its notes where it waits for them.
    const auto heard = [&] {
        if (curMode == 4)
            judgedAnswerShown(state > 0, "note " + std::to_string(reserve + 1),
                              state > 0 ? "the note turns green" : "the note turns red");
    };
    if (!look_.newer) {
        heard();
        if (state > 0) addPoints();
        return;
    }
    if (!isMaxStave) {
        MusicalNotationGamePractice* p = practice_.get();
        const BeatRender b = p ? p->getBeatRenderWithCombineIndex(trackIndex, reserve) : BeatRender{};
        judgeBeat(b.beatRenderIndex, state);
        if (state > 0) {
            addPoints();
            ShowEffect(b.beatRenderIndex);
        }
        return;
    }
    heard();
    if (state > 0) addPoints();
}

// ---- Colours.

void PianoPlayAlongGame::ChangeBeatColor() {
    for (const GameAudioTrack& r : gameAudioTrackList) colour(r.status, r.beatIndex, r.track);
}

void PianoPlayAlongGame::GameOverChangeColor() {
    for (const GameAudioTrack& r : gameAudioTrackList) colour(kPlain, r.beatIndex, r.track);
}

void PianoPlayAlongGame::CreateBeatNodeOver(const TrackRender&, int index, Node* go, const BeatRender& br) {
    if (!go) return;
    if (isRest(br) && emptyIsDog) {
        if (Node* animal = ObjectPool::getInstance().take("FruitGameMonster")) {
            if (Node* picture = go->find("imageNode")) picture->setActive(false);
            animal->setParent(go, false);
            animal->setActive(true);
            animal->transform().setLocalScale({1, 1, 1});
            if (RectTransform* r = RectTransform::of(*animal)) {
                r->setPivot({0, 0});
                r->setAnchors({0, 0}, {0, 0});
                r->setAnchoredPosition({0, 50});
                r->setSizeDelta({110, 110});
            }
        }
    }
    beatObjDic[index] = Ref<Node>(go);
    if (!isGameOver || (look_.newer && !musicScoreParentObj)) return;
    auto paint = [&](Node& n, bool right) {
        if (Graphic* g = n.get<Graphic>()) g->setColor(resultColour(right));
    };
    if (look_.newer) {
        if (Node* doColor = go->find("imageNode-doColor")) {
            auto it = Dic_beatResult.find(index);
            paint(*doColor, it != Dic_beatResult.end() && it->second > 0);
        }
        return;
    }
    // The older game colours by the stored result of the node's note, and leaves notes without one alone.
    const int track = go->parent() && go->parent()->name().find('2') != std::string::npos ? 1 : 0;
    auto it = std::find_if(gameAudioTrackList.begin(), gameAudioTrackList.end(),
                           [&](const GameAudioTrack& r) { return r.beatIndex == index && r.track == track; });
    if (it == gameAudioTrackList.end()) return;
    for (const auto& child : go->children())
        if (child->name().ends_with("doColor")) paint(*child, it->status >= 1);
}

// ---- The flying star.

void PianoPlayAlongGame::GetStar() {
    removeStar();
    Node* from = starposition.get();
    if (!from || !starSprite) return;
    Node& star = node().addChild("starPrefab");
    star.add<RectTransform>();
    Image& image = star.add<Image>();
    image.setSprite(starSprite);
    image.setPreserveAspect(true);
    if (RectTransform* r = RectTransform::of(star)) r->setSizeDelta({kStarSide, kStarSide});
    image.raycastTarget = false;
    star.add<CanvasGroup>().alpha = kStarStartAlpha;
    star.transform().setPosition(from->transform().position());
    star.transform().setLocalScale({0, 0, 1});
    starObj = Ref<Node>(&star);
    if (look_.newer) starClock = 0;
}

void PianoPlayAlongGame::moveStar() {
    Node* star = starObj.get();
    if (!star) return;
    const float dt = Time::delta();
    starClock += dt;
    if (Node* to = starEndPoint.get()) {
        const glm::vec3 at = star->transform().position(), end = to->transform().position();
        const glm::vec3 way = end - at;
        const float step = starSpeeed * dt, left = glm::length(way);
        star->transform().setPosition(left <= step || left <= 0 ? end : at + way / left * step);
    }
    const float grow = std::min(1.0f, kStarGrow * starClock);
    if (CanvasGroup* group = star->get<CanvasGroup>()) group->alpha = kStarStartAlpha + (1 - kStarStartAlpha) * grow;
    star->transform().setLocalScale({grow, grow, 1});
    if (starClock > kStarLife) {
        removeStar();
        starClock = 0;
    }
}

void PianoPlayAlongGame::removeStar() {
    if (Node* star = starObj.get()) ::pellomar::destroy(*star);
    starObj.reset();
}

// ---- The end of a part and of the game.

void PianoPlayAlongGame::OnGameOver(const GameScore& gameScore) {
    if (!look_.newer) show(maskPanel, true);
    if (!inScene() && (curMode < 3 || curMode == 5)) return;
    // This run's figures and its clean-up come first: the rule control may start the next part at once, and the
    // end panel it opens reads the figures.
    MusicalNotationGamePractice* p = practice_.get();
    if (p) p->ClearAudioTracks();
    if (!look_.newer && curMode > 2 && audioRecorad && !PlatformUtil::isMacOS()) {
        recording_->encodeAudioWavToMp3();
        audioRecorad = false;
    }
    int right = 0, judged = 0;
    if (look_.newer && isVirtualPiano) {
        right = rigthBeat;
        judged = totalBeat;
    } else {
        for (int i = 0; i < 3 && i < gameScore.statusExclusiveCountArr.count(); ++i)
            right += gameScore.statusExclusiveCountArr[static_cast<std::size_t>(i)];
        judged = gameScore.involveCount;
    }
    right = std::clamp(right, 0, std::max(judged, 0));
    const auto counts = PlayAlongRules::timingCounts(gameAudioTrackList);
    const auto f = PlayAlongRules::figures(right, judged, counts.perfect);
    totalScore = f.total;
    rhythmStar = f.rhythmStar;
    pitchStar = f.pitchStar;
    completionStar = f.completionStar;
    totalStar = f.totalStar;
    runRight = right;
    runJudged = judged;
    runPoints = scoreNum;
    if (look_.newer) {
        ResultData& data = ResultData::Instance();
        // The rank panel shows shares, not counts: of the notes judged, those played right and those right in time.
        // A screen key is credited only when pressed within the timing window of its beat, so every right press
        // was in time; the microphone's notes are timed by the recognition (the figures keep to that count).
        const bool keysTimed = isVirtualPiano && playMode != PlayMode::playFollow && curMode == 4;
        const int inTime = keysTimed ? right : counts.perfect;
        const float of = static_cast<float>(std::max(judged, 1));
        data.pitchRightPercent = judged > 0 ? std::min(1.f, static_cast<float>(right) / of) : 0.f;
        data.rhythmRightPercent = judged > 0 ? std::min(1.f, static_cast<float>(inTime) / of) : 0.f;
        data.totalScore = f.panelScore;
    }
    if (PianoGameEndPanel* end = pianoGameEnd.get()) {
        end->ResetStar();
        end->SetStarNum(rhythmStar, pitchStar, completionStar, totalStar, static_cast<int>(totalScore));
        end->Cheer(runWon());
    }
    isSceneGameOver = true;
    totalBeat = rigthBeat = 0;
    creditedBeats.clear();
    forfeitedBeats.clear();
    // The next part, or the end, starts once the score's own end has run its course.
    if (!inScene())
        startRoutine([](Ref<PianoPlayAlongGame> self, float points) -> Routine {
            co_await wait::frame();
            if (self) self->ruleControl.GameOverCallback(points);
        }(Ref<PianoPlayAlongGame>(this), static_cast<float>(scoreNum)));
}

void PianoPlayAlongGame::ruleGameover(bool over, bool) {
    if (!over) return;
    isAllGameOver = true;
    if (look_.newer && inStage()) {
        if (pasueCaptureCallBack) pasueCaptureCallBack();
        if (OnCaptureResultCallBack) OnCaptureResultCallBack();
        isPlayGame = false;
        return;
    }
    SetGameEndPanel();
}

void PianoPlayAlongGame::SetGameEndPanel() {
    if (!look_.newer) {
        show(gameOverPanel, true);
        // The end panel fills the screen and has its own ways on; a pause button over it would pause nothing.
        SetBaseGameCtrlObj(true);
        if (PianoGameEndPanel* end = pianoGameEnd.get())
            if (Node* panel = gameOverPanel.get()) end->SetGameOverBg(panel->get<Image>(), curMode);
        SetParent(mnLayerParent.get());
        if (Image* mask = imageOf(yinfuMask.get())) mask->setColor(mask->color().withAlpha(0));
        for (auto* list : {&imageNode1Arr, &imageNode2Arr})
            for (std::size_t i = 0; i < list->size() && i < 2; ++i)
                if (Node* image = (*list)[i].get())
                    if (Node* parent = image->parent(); parent && parent->parent()) parent->parent()->setActive(false);
        // The layer's own staff head; where its signatures stay at the left, they join the staves already.
        if (MusicalNotationGameLayer* l = layer(); l && !l->staveHeadShown()) show(l->GetstaveLeftNode(), true);
        show(staveleft, false);
        isGameOver = true;
        // The played score from its start, in its result colours.
        if (MusicalNotationGameLayer* l = layer()) {
            l->setPlayProgress(0);
            l->ReloadStave();
        }
        return;
    }
    recording_->endOfRun();
    if (isHaveRecord) show(videoResultObj, true);
    else ShowPianoResultPanel();
    recording_->showJobButtons(isJob);
    if (isHaveRecord) recording_->waitForTake();
    if (PianoGameEndPanel* end = pianoGameEnd.get())
        if (Node* panel = gameOverPanel.get()) end->SetGameOverBg(panel->get<Image>(), curMode);
    RestGame();
    if (Image* mask = imageOf(yinfuMask.get())) mask->setColor(mask->color().withAlpha(0));
    for (auto* list : {&imageNode1Arr, &imageNode2Arr})
        for (std::size_t i = 0; i < list->size() && i < 2; ++i)
            if (Node* image = (*list)[i].get())
                if (Node* parent = image->parent(); parent && parent->parent()) parent->parent()->setActive(false);
    if (MusicalNotationGameLayer* l = layer()) show(l->GetstaveLeftNode(), false);
    show(staveleft, false);
    isGameOver = true;
}

void PianoPlayAlongGame::RestGame() {
    MusicalNotationGamePractice* p = practice_.get();
    MusicalNotationGameLayer* l = layer();
    if (!p || !l) return;
    l->OnCreateBeatNodeEvent = bind(this, &PianoPlayAlongGame::CreateBeatNodeOver);
    p->initData(localqvtPath);
    l->setLyricsOffset(isMaxStave ? look_.grandLyricsOffset : -15);
    l->setEnableScroll(true);
    l->hiddenBeatNode(false);
    l->hiddenLyricsNode(false);
    if (Node* content = l->GetcontentNode()) GameObjectPanelExtend::setPositionX(*content, 0);
}

void PianoPlayAlongGame::ShowPianoResultPanel() {
    SetBaseGameCtrlObj(!(inStage() && isMaxStave));
    show(videoResultObj, false);
    // The score's note pictures draw above a host's panel: it waits hidden until the panel has a place for it.
    show(MnLayerMask, false);
    ResultData& data = ResultData::Instance();
    GameResult result(ResultChannel::Normal);
    GameResultInfo& info = result.info;
    info.status = 0;
    info.mode = 0;
    info.passCut = 0;
    info.isShowPlayBgMusic = recordSetUpDone;
    // A run filmed in vain (the camera gave no picture) has nothing to share.
    info.isShowShare = isHaveRecord && recording_ && recording_->hasTake();
    info.resultPanelParent = Ref<Node>(&node());
    info.ResulType = static_cast<int>(ResultType::simple);
    // The posted score: the run's figures and 20 for every right note.
    info.score = static_cast<int>(data.totalScore);
    info.rhythmRightPercent = data.rhythmRightPercent;
    info.pitchRightPercent = data.pitchRightPercent;
    info.showIntegralTime = showIntegralTime;
    info.integral = integral;
    // The host posts the run and then shows its result panel: one report for the shown result.
    info.isPostToServer = true;
    info.isCanShowResultPanel = true;
    info.OnShowResultComplete = bind(this, [this] {
        // The finished run's progress bar gives way to the played score, moved to the review band above the card.
        // It stays out of sight there while the card shows: too small to read behind the card's dimmer, it would
        // only peek out from under it. Going on (again, next) brings it back to the board.
        if (Image* bar = sliderBg.get()) bar->node().setActive(false);
        if (Node* parent = musicScoreParentObj.get()) {
            SetStaveLayer(parent, 0.6f);
            if (Node* mask = MnLayerMask.get()) mask->setAsLastSibling();
        }
    });
    info.BtnOnClickCallBack = bind(this, &PianoPlayAlongGame::resultButton);
    // Every play is posted as status 0: the card takes the play's own verdict, and the points the counter beside the
    // keys showed, not the posted score that the child never saw.
    result.verdict = playVerdict(runPoints);
    // One report a play: the panel opened again (the take's preview, a late timer) shows nothing new to post.
    report(std::move(result));
}

GameVerdict PianoPlayAlongGame::playVerdict(std::optional<int> score) const {
    const bool won = runWon();
    return GameVerdict::of(
        won, runRight, runJudged, score,
        won ? "" : "弹对了" + std::to_string(runRight) + "个音，一共" + std::to_string(runJudged) + "个，再试一次吧");
}

void PianoPlayAlongGame::setResultButtons() {
    ResultData& data = ResultData::Instance();
    data.playNextButtonCallback = bind(this, [this] {
        if (inScene()) {
            PianoGameMusicPalyScene::isQuPuScene = false;
            ZqSceneManager::Instance()->BackScene();
        } else {
            ShareWorksToWeChat::Instance().upLoadOk = false;
            isGameOver = false;
            videoNextIndex = nextIndex = 0;
            show(gameOverPanel, false);
            SetParent(staveLayer.get());
            if (Node* mask = MnLayerMask.get()) mask->transform().setLocalScale({1, 1, 1});
            Reset(false);
            MusicalNotationGamePractice::needAudioCallBack = true;
        }
        reportMode(5, -1, 3);
        AudioManager::Instance()->StopMp3();
    });
    data.shareButtonCallBack = bind(this, [this] {
        AudioManager::Instance()->StopMp3();
        recording_->OnShareBtnClick();
    });
    data.playAgainButtonCallback = bind(this, &PianoPlayAlongGame::Replay);
    data.playBackMusicButtonCallBack = bind(this, &PianoPlayAlongGame::playRecording);
}

void PianoPlayAlongGame::resultButton(int index) {
    if (ResultData::ButtonCallback action = ResultData::Instance().buttonAt(index)) action();
}

void PianoPlayAlongGame::playRecording() {
    AudioManager::Instance()->StopMp3();
    const std::string& mp3 = recording_->mp3FilePath();
    if (mp3.empty() || !fileExists(mp3)) return;
    PanelManager::Instance().ShowToast(1, "播放中");
    AudioManager::Instance()->PlayMp3(mp3);
}

void PianoPlayAlongGame::Replay() { recording_->Replay(); }

} // namespace pellomar
