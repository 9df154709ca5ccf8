// The fingerboard half of the drawn fingerboard: strings and frets sized to the real screen, the current chord's
// finger dots, pressing them all at once, strumming across the strings, and what the child sees and hears of it.
#include "practice/chords/fingerboard/simulate_fingerboard_scene.h"

#include "core/state/application_data.h"
#include "platform/base/log.h"
#include "platform/device/profile.h"
#include "platform/input/event_system.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_util.h"
#include "ui/effects/mesh_effects.h"
#include "ui/input/listeners.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// The returned pointer shares no ownership: the aliasing constructor is given an empty shared_ptr,
// so nothing is counted or deleted. The sprite must be kept alive elsewhere for as long as an
// image shows it, here by the Ref in stringSpArr.
std::shared_ptr<Sprite> sharedSprite(Sprite* sprite) {
    return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite);
}
/// Dot colours by index: idle, pressed, right (or sounded while pressed), missed (or sounded while not pressed).
constexpr int kDotIdle = 0, kDotPressed = 1, kDotRight = 2, kDotMissed = 3;
/// String pictures by index: idle, of a right chord, pressed or sounded, sounded while its dot is not pressed.
constexpr int kStringIdle = 0, kStringRight = 1, kStringPressed = 2, kStringOpenOverDot = 3;
/// Where the nut lies from the screen's left, and how far the neck reaches round the outer strings.
constexpr float kNutX = 40, kNeckMargin = 1.2f;
// An upper limit on frets. The loop that draws them runs from 0 to the count inclusive, so twelve
// frets would mean thirteen lines with the nut.
constexpr int kFretsDrawn = 12;
constexpr float kBandGap = 12;
constexpr float kFreeSlideSpeed = 200;
constexpr float kRippleGrowth = 8;
} // namespace

// The answer decides whether physical inches take part in the string spacing, the horizontal scale
// and the dot size. It does not look at dpi, which layoutStrings checks for itself.
bool SimulateFingerboardScene::measuredScreen() const {
    // The desk does not know the size of the screen it shows, and a Mac's window is not a phone.
    return PlatformUtil::isAndroid() || (PlatformUtil::isIOS() && !PlatformUtil::isMacOS());
}

// Works out the string spacing and fret distance first, then hangs strings, neck, frets, strip
// band and strum handle from the same neckTop and neckBottom. It must run before ShowFingerBoard
// and OnPizzDrag, which read the layoutTop, layoutBottom, stringDisY and fretDis it leaves behind.
void SimulateFingerboardScene::layoutStrings() {
    realResolution = Screen::size();
    const DeviceProfile& d = device();
    // An unknown dpi becomes 0, which makes both lengths 0 inches without a division and turns
    // measured off below.
    const float dpi = d.dpi > 0 ? d.dpi : 0;
    const float shortInches = dpi > 0 ? static_cast<float>(std::min(d.screenWidth, d.screenHeight)) / dpi : 0;
    const float longInches = dpi > 0 ? static_cast<float>(std::max(d.screenWidth, d.screenHeight)) / dpi : 0;
    const bool measured = measuredScreen() && dpi > 0;

    curInch = shortInches;
    const fingerboard::StringLayout strings = fingerboard::stringLayout(
        measured, PlatformUtil::isIOS(), shortInches, realResolution.y, topMargin, bottomMargin, stringNum);
    layoutTop = strings.top;
    layoutBottom = strings.bottom;
    stringDisY = strings.stringDisY;

    const bool guitar = ApplicationData::Instance().instrumentType() == InstrumentType::guitar;
    fretDis = guitar ? guitarFretDis : ukuleleFretDis;
    curInch = longInches;
    const float c = fingerboard::horizontalScale(measured, longInches);
    // The container is only ever shrunk here; at a factor of 1 it keeps the scale it has.
    if (scalePTrans && c < 1) scalePTrans->node().transform().setLocalScale({c, 1, 1});
    const float skinFret = fretDis;
    fretDis *= c;

    // The strings hang from the top margin, one every two half-distances; the neck spans them with a margin.
    for (std::size_t k = 0; k < stringImgArr.size(); ++k) {
        RectTransform* r = stringImgArr[k] ? stringImgArr[k]->get<RectTransform>() : nullptr;
        if (!r) continue;
        // stringDisY is half the gap between neighbouring strings, hence the factor of two. With
        // layoutTop 80 and stringDisY 40, the first string lies at -87.5 and the second at -167.5.
        const float y = -static_cast<float>(layoutTop) - stringDisY * 2.0f * static_cast<float>(k) - 7.5f;
        r->setAnchoredPosition({r->anchoredPosition().x, y});
    }
    const float firstY = -static_cast<float>(layoutTop) - 7.5f;
    const float lastY = firstY - stringDisY * 2.0f * static_cast<float>(std::max(stringNum - 1, 0));
    // The neck reaches 1.2 half-gaps past the outer strings. Continuing with 80, 40 and six
    // strings, lastY is -487.5, so the neck runs from -39.5 to -535.5 and is 496 high.
    const float neckTop = firstY + stringDisY * kNeckMargin, neckBottom = lastY - stringDisY * kNeckMargin;
    if (neckTrans) {
        neckTrans->setAnchoredPosition({neckTrans->anchoredPosition().x, neckTop});
        neckTrans->setSizeDelta({neckTrans->sizeDelta().x, neckTop - neckBottom});
    }
    // The dots' parent starts at the nut, the same x as the fret container, so dot and fret
    // positions are measured from one origin. Its y stays 0 because dot heights are worked out
    // from layoutTop, not from the neck's top.
    if (pointParent) pointParent->setAnchoredPosition({kNutX, 0});
    // The frets: lines across the neck, one column of the skin's width apart, drawn in the scaled container.
    if (scalePTrans && fretTemplate) {
        scalePTrans->setAnchoredPosition({kNutX, neckTop});
        // As many frets as the neck is long.
        const float neckLength = neckTrans ? neckTrans->rect().width - kNutX : fretDis * kFretsDrawn;
        // A neck 1294 long with frets 380 apart gives 3, since the cast drops the fraction. The
        // lower bound of 1 on the divisor prevents a division by zero.
        const int frets = std::min(kFretsDrawn, static_cast<int>(neckLength / std::max(fretDis, 1.0f)));
        for (int i = 0; i <= frets; ++i) {
            Node& fret = clone(*fretTemplate, &scalePTrans->node(), false);
            fret.setName("fret" + std::to_string(i));
            fret.setActive(true);
            if (auto* r = fret.get<RectTransform>()) {
                r->setAnchoredPosition({skinFret * static_cast<float>(i), 0});
                // The nut alone gets a fixed width of 16; other lines keep the template's. The
                // height needs no correction, since the container is scaled in x only.
                r->setSizeDelta({i == 0 ? 16.0f : r->sizeDelta().x, neckTop - neckBottom});
            }
        }
    }
    // The band of the strip hangs just under the neck.
    if (bandTrans) bandTrans->setAnchoredPosition({bandTrans->anchoredPosition().x, neckBottom - kBandGap});
    // The strum handle covers the strings from the neck's top to its bottom.
    if (gameArrowImg)
        if (auto* r = gameArrowImg->node().get<RectTransform>()) {
            r->setAnchoredPosition({r->anchoredPosition().x, neckTop});
            r->setSizeDelta({r->sizeDelta().x, neckTop - neckBottom});
        }
}

void SimulateFingerboardScene::setDotColor(Node& dot, int colourIndex) {
    if (Graphic* image = dot.get<Graphic>()) image->setColor(pointColor(colourIndex));
}

// An index outside the current palette gives white, so a short or still empty colour list never
// causes a read out of range.
Color SimulateFingerboardScene::pointColor(int index) const {
    if (index < 0 || index >= static_cast<int>(currentPointColorArr.size())) return palette::white;
    return currentPointColorArr[static_cast<std::size_t>(index)];
}

// An unknown string, or a picture index with no sprite, leaves the string's present picture in
// place.
void SimulateFingerboardScene::setStringPicture(int string, int pictureIndex) {
    if (string < 0 || string >= static_cast<int>(stringImgArr.size()) || !stringImgArr[string]) return;
    if (pictureIndex < 0 || pictureIndex >= static_cast<int>(stringSpArr.size()) || !stringSpArr[pictureIndex]) return;
    if (Image* image = stringImgArr[string]->get<Image>()) image->setSprite(sharedSprite(stringSpArr[pictureIndex].get()));
}

// Returns {fret, finger} for each string and, as a side effect, refills fretArrDict (strings that
// need a dot) and fingerInFretNumDic (the fingers at each fret). Frets {0,2,2,2,0,0} with fingers
// {0,3,2,1,0,0} give fretArrDict {0,1,1,1,0,0} and a single entry, fret 2 with fingers {1,2,3}.
// Both members describe only the chord parsed last.
std::array<std::array<int, 2>, 6> SimulateFingerboardScene::ParseChordNodeInfor(const ChordNodeInfor& infor) {
    std::array<std::array<int, 2>, 6> grid{};
    fretArrDict.assign(6, 0);
    fingerInFretNumDic.clear();
    // A record of more strings than the neck has is read as far as the neck goes.
    const std::size_t strings = std::min<std::size_t>(infor.fretArr.size(), grid.size());
    for (std::size_t k = 0; k < strings; ++k) {
        const int fret = infor.fretArr[k];
        // A string without a finger record gets -1 and is then treated like an unfingered one: its
        // fret stays in the grid, but it gets no dot.
        const int finger = k < infor.fingerArr.size() ? infor.fingerArr[k] : -1;
        grid[k] = {fret, finger};
        if (finger <= 0) continue;
        ++fretArrDict[k];
        auto it = std::find_if(fingerInFretNumDic.begin(), fingerInFretNumDic.end(),
                               [fret](const auto& entry) { return entry.first == fret; });
        if (it == fingerInFretNumDic.end()) it = fingerInFretNumDic.insert(fingerInFretNumDic.end(), {fret, {}});
        it->second.push_back(finger);
        // Sorting lets ShowFingerBoard use a finger's position in this list as its place within
        // the fret, whatever string order the fingers came in.
        std::sort(it->second.begin(), it->second.end());
    }
    return grid;
}

// Takes a pooled dot for each fingered string, dresses and places it, and clears the chord's
// earlier judgement. Dots left from a previous showing are not returned here, so HideFingerBoard
// has to come first when a chord is shown again.
void SimulateFingerboardScene::ShowFingerBoard(ChordObj& chord) {
    const auto grid = ParseChordNodeInfor(chord.infor);
    chord.chordPointDic.emplace();
    chord.correct = false;
    chord.isCheck = true;
    chord.checkType = 0;
    const bool measured = measuredScreen();
    const DeviceProfile& d = device();
    const float shortInches = d.dpi > 0 ? static_cast<float>(std::min(d.screenWidth, d.screenHeight)) / d.dpi : 0;
    // The handlers capture the index and look the chord up on each touch, because a reference into
    // chordObjList would dangle if the vector were refilled. The comparison with count drops
    // touches for an index the queue no longer has.
    const int index = chord.index;
    for (std::size_t k = 0; k < chord.infor.fretArr.size() && k < fretArrDict.size(); ++k) {
        if (fretArrDict[k] <= 0 || !poolMgr || !pointParent) continue;
        Node* dot = poolMgr->GetObj(FINGERBOARD);
        if (!dot) continue;
        dot->setName("dot" + std::to_string(k));
        setDotColor(*dot, kDotIdle);
        const int finger = grid[k][1];
        Text* label = dot->find<Text>("label");
        if (label) {
            label->setText(std::to_string(finger));
            // HideFingerBoard fades the label to 0 and does not restore it, so a reused dot needs
            // this fade to show its finger number again.
            tween::fade(*label, 1, 0.1f);
        }
        dot->setParent(&pointParent->node(), false);
        dot->transform().setLocalScale({1, 1, 1});
        dot->transform().setLocalPosition({0, 0, 0});
        auto& touch = EventTriggerListener::Get(*dot);
        const int string = static_cast<int>(k);
        touch.onPointerDown = bind(this, [this, index, string](Node& go, PointerEvent&) {
            if (index < count) OnPointDown(go, chordObjList[static_cast<std::size_t>(index)], string);
        });
        touch.onPointerUp = bind(this, [this, index, string](Node& go, PointerEvent&) {
            if (index < count) OnPointUp(go, chordObjList[static_cast<std::size_t>(index)], string);
        });
        tween::complete(*dot);
        RectTransform* r = dot->get<RectTransform>();
        if (r)
            if (auto side = fingerboard::dotSide(measured, shortInches)) r->setSizeDelta({*side, *side});
        const int fret = grid[k][0];
        // place counts from 1 among the fingers sharing this fret, and 0 means not found. If
        // finger 1 holds two strings and finger 2 a third at one fret, the list is {1,1,2}: shared
        // is 3, both dots of finger 1 get place 1, and finger 2 gets place 3.
        int place = 0, shared = 0;
        for (const auto& [f, fingers] : fingerInFretNumDic)
            if (f == fret) {
                shared = static_cast<int>(fingers.size());
                auto at = std::find(fingers.begin(), fingers.end(), finger);
                place = at == fingers.end() ? 0 : static_cast<int>(at - fingers.begin()) + 1;
            }
        const fingerboard::DotPlace spot =
            fingerboard::dotPlace(string, fret, chord.infor.baseFret, fretDis, layoutTop, stringDisY, place, shared);
        if (RectTransform* check = dot->find<RectTransform>("check"))
            check->setSizeDelta({spot.checkWidth, check->sizeDelta().y});
        if (r) r->setAnchoredPosition({spot.x, spot.y});
        chord.chordPointDic->push_back(FingerDot{dot, 0, string});
    }
    for (int k = 0; k < stringNum; ++k) setStringPicture(k, kStringIdle);
    // Fingers still resting on the previous chord's dots must not count here. Those dots lost
    // their handlers, so their release would never lower the count.
    touchCount = 0;
    isCanPizz = true;
}

// Pooled dots are handed to other chords, so handlers naming the old index must not stay on them.
// A dot without a listener is left alone.
void SimulateFingerboardScene::removeDotHandlers(Node& dot) {
    if (auto* touch = dot.get<EventTriggerListener>()) {
        touch->onPointerDown = {};
        touch->onPointerUp = {};
    }
}

// Stops strumming at once, then lets the dots fade for half a second before they go back to the
// pool. The chord forgets its dots immediately; the fade callbacks hold their own references.
void SimulateFingerboardScene::HideFingerBoard(ChordObj& chord) {
    isCanPizz = false;
    if (chord.blockImage()) setBlockColor(chord, 0);
    if (chord.chordPointDic) {
        for (FingerDot& entry : *chord.chordPointDic) {
            Node* dot = entry.view.get();
            if (!dot) continue;
            // Dots not held at this moment show as missed, but only if the chord was never
            // completed; after a right chord, lifted fingers are no mistake.
            if (entry.value == 0 && !chord.correct) setDotColor(*dot, kDotMissed);
            // Done before the fade, so a touch on a vanishing dot cannot change touchCount or the
            // score of a chord that is over.
            removeDotHandlers(*dot);
            // The current chord's dots alone go by "dot" and their string.
            dot->setName("fading");
            if (Text* label = dot->find<Text>("label")) tween::fade(*label, 0, 0.5f);
            if (Graphic* bar = dot->find<Graphic>("check")) tween::fade(*bar, 0, 0.5f);
            if (Graphic* image = dot->get<Graphic>()) {
                Ref<Node> held(dot);
                tween::fade(*image, 0, 0.5f).onComplete(bind(this, [held] {
                    Node* back = held.get();
                    if (!back || !poolMgr) return;
                    // The fade left both pictures at alpha 0. Setting the alpha back before
                    // PushObj matters because setting up a dot again does not restore the bar's.
                    for (Graphic* picture : {back->get<Graphic>(), back->find<Graphic>("check")})
                        if (picture) {
                            Color c = picture->color();
                            c.a = 1;
                            picture->setColor(c);
                        }
                    poolMgr->PushObj(FINGERBOARD, *back);
                }));
            }
        }
    }
    chord.chordPointDic.reset();
}

// Marks the dot as held and, once CheckCorrect finds the whole chord pressed, gives the feedback
// for a right chord. In timed play the chord then waits for the timeline, while in free play it
// moves the strip on itself. Presses are ignored while a timed game is not running.
void SimulateFingerboardScene::OnPointDown(Node& dot, ChordObj& chord, int k) {
    if (mode() == SimulateFingerboardType::FIXATION && !isPlaying) return;
    ++touchCount;
    setDotColor(dot, kDotPressed);
    setStringPicture(k, kStringPressed);
    // Must be set before CheckCorrect, which would otherwise miss the dot just pressed and never
    // see the last one.
    if (FingerDot* entry = chord.dotOf(dot)) entry->value = 1;
    if (!chord.CheckCorrect()) return;

    ChangeCheckLColor(1);
    setBlockColor(chord, 1);
    if (uk_rightBg) {
        uk_rightBg->node().setActive(true);
        uk_rightBg->setColor(Color{1, 1, 1, 0});
        tween::complete(*uk_rightBg);
        if (ukRque) ukRque->complete();
        ukRque.emplace();
        Ref<Image> flash = uk_rightBg;
        ukRque->append(tween::fade(*uk_rightBg, 0.5f, 0.5f))
            .append(tween::fade(*uk_rightBg, 0, 0.5f).delay(0.7f).onComplete(bind(this, [flash] {
                if (flash) flash->node().setActive(false);
            })));
    }
    const bool timed = mode() == SimulateFingerboardType::FIXATION;
    // The timing word follows checkType as it stands at this moment: 0 is early, 1 is perfect, and
    // other values are late. A missing colour falls back to white.
    if (timed) {
        if (chord.checkType == 0) ShowCheckResult("early", checkResultColors.size() > 0 ? checkResultColors[0] : palette::white);
        else if (chord.checkType == 1)
            ShowCheckResult("perfect", checkResultColors.size() > 1 ? checkResultColors[1] : palette::white);
        else ShowCheckResult("later", checkResultColors.size() > 2 ? checkResultColors[2] : palette::white);
    }
    if (chord.chordPointDic)
        for (FingerDot& entry : *chord.chordPointDic) {
            if (!entry.view) continue;
            setDotColor(*entry.view, kDotRight);
            setStringPicture(entry.string, kStringRight);
            // A completed timed chord takes no more presses or releases. Its dots therefore keep
            // value 1, and a strum still sounds the fretted notes after the fingers lift.
            if (timed) removeDotHandlers(*entry.view);
        }
    // isMove keeps a second press on a completed chord from asking for another move while one is
    // marked.
    if (!timed && !chord.isMove) MoveNextChord(-1, false, kFreeSlideSpeed);
}

// Before the chord is right, lifting a finger undoes its dot and string; afterwards the dot keeps
// its colour and the string shows as pressed. The value drops to 0 in both cases, so a later strum
// plays that string open.
void SimulateFingerboardScene::OnPointUp(Node& dot, ChordObj& chord, int k) {
    if (mode() == SimulateFingerboardType::FIXATION && !isPlaying) return;
    --touchCount;
    if (FingerDot* entry = chord.dotOf(dot)) entry->value = 0;
    if (chord.correct) {
        setStringPicture(k, kStringPressed);
        return;
    }
    setStringPicture(k, kStringIdle);
    setDotColor(dot, kDotIdle);
    // Only when the last finger leaves is the whole board reset, which also clears the missed
    // colours that strumming put on dots nobody held.
    if (touchCount > 0) return;
    if (chord.chordPointDic)
        for (FingerDot& entry : *chord.chordPointDic) {
            if (entry.view) setDotColor(*entry.view, kDotIdle);
            setStringPicture(entry.string, kStringIdle);
        }
}

// Starts an empty list for the current chord, which allows every string to sound once more in the
// new strum.
void SimulateFingerboardScene::OnPizzBegin() {
    if (currentChordObj >= 0) chordObjList[static_cast<std::size_t>(currentChordObj)].hasPizzList.emplace();
}

void SimulateFingerboardScene::OnPizzDrag(Node&, PointerEvent& e) {
    if (!isCanPizz) return;
    if (auto n = fingerboard::strumString(e.position.y, layoutBottom, stringDisY, stringNum)) OnPizz(*n);
}

// Sounds one string of the current chord. A held dot gives its fretted note, a dot not held gives
// the open string and the missed colour, and a string without a dot sounds open. n counts from 1,
// so n = 3 means string index 2.
void SimulateFingerboardScene::OnPizz(int n) {
    if (n < 1 || currentChordObj < 0) return;
    ChordObj& chord = chordObjList[static_cast<std::size_t>(currentChordObj)];
    // A strum that began before this chord's first one has no list yet and sounds nothing.
    if (!chord.hasPizzList) return;
    const int s = n - 1;
    std::vector<int>& sounded = *chord.hasPizzList;
    // A drag reports many positions over the same string; without this check each of them would
    // sound the note again.
    if (std::find(sounded.begin(), sounded.end(), s) != sounded.end()) return;
    sounded.push_back(s);
    FingerDot* dot = chord.dotOn(s);
    if (dot && dot->view) {
        if (dot->value == 1) {
            PlayCircleAnim(chord, s, pointColor(kDotRight));
            setDotColor(*dot->view, kDotRight);
            setStringPicture(s, kStringPressed);
            PlayAuInfor(s, s < static_cast<int>(chord.infor.fretArr.size()) ? chord.infor.fretArr[s] : 0);
        } else {
            PlayCircleAnim(chord, s, pointColor(kDotMissed));
            setDotColor(*dot->view, kDotMissed);
            setStringPicture(s, kStringOpenOverDot);
            PlayAuInfor(s, 0);
        }
        return;
    }
    PlayAuInfor(s, 0);
    setStringPicture(s, kStringPressed);
}

// Plays a single note through the chord player by giving a fret to string s alone and -1 to the
// others. On four strings, s = 2 and fret 3 give {-1,-1,3,-1}.
void SimulateFingerboardScene::PlayAuInfor(int s, int fret) {
    std::vector<int> frets(static_cast<std::size_t>(stringNum), -1);
    if (s < 0 || s >= stringNum) return;
    frets[static_cast<std::size_t>(s)] = fret;
    playAuInfor.fretArr = frets;
    ChordUtil::PlayChordSound(playAuInfor);
}

// Spreads three rings from the dot on string s, each growing and fading out; a string without a
// dot gets none.
void SimulateFingerboardScene::PlayCircleAnim(ChordObj& chord, int s, Color colour) {
    FingerDot* dot = chord.dotOn(s);
    if (!dot || !dot->view || !poolMgr || !pointParent) return;
    Node* ripple = poolMgr->GetObj(CIRCLEFADE);
    if (!ripple) return;
    ripple->setParent(&pointParent->node(), false);
    ripple->setAsFirstSibling();
    ripple->transform().setLocalScale({1, 1, 1});
    ripple->transform().setLocalPosition({0, 0, 0});
    if (auto* r = ripple->get<RectTransform>())
        if (auto* at = dot->view->get<RectTransform>()) r->setAnchoredPosition(at->anchoredPosition());
    const char* rings[] = {"c3", "c2", "c1"};
    for (int i = 0; i < 3; ++i) {
        Graphic* ring = ripple->find<Graphic>(rings[i]);
        if (!ring) continue;
        ring->setColor(colour);
        // The rings start a third of durationtime apart. With 1 second they begin at 0, 0.33 and
        // 0.67, so the last ends at about 1.67.
        const float delay = durationtime * static_cast<float>(i) / 3.0f;
        Ref<Graphic> held(ring);
        const bool last = i == 2;
        Ref<Node> whole(ripple);
        tween::scale(ring->node(), kRippleGrowth, durationtime)
            .ease(Ease::Linear)
            .delay(delay)
            .onComplete(bind(this, [held, whole, last] {
                // Each ring's scale is put back here because reuse resets only the scale of the
                // whole ripple. The ripple returns to the pool with the last ring, since the
                // earlier ones finish while others are still moving.
                if (held) held->node().transform().setLocalScale({1, 1, 1});
                if (last && whole && poolMgr) poolMgr->PushObj(CIRCLEFADE, *whole);
            }));
        tween::fade(*ring, 0, durationtime).ease(Ease::Linear).delay(delay).onComplete(bind(this, [held] {
            if (!held) return;
            Color c = held->color();
            c.a = 1;
            held->setColor(c);
        }));
    }
}

// Turns the judge light to the given colour and back to colour 0, half a second each way. A tween
// still running on the light is completed first, so two do not compete for its colour.
void SimulateFingerboardScene::ChangeCheckLColor(int index) {
    if (!checkImg || index < 0 || index >= static_cast<int>(checkLightColors.size()) || checkLightColors.empty()) return;
    tween::complete(*checkImg);
    Sequence light;
    light.append(tween::color(*checkImg, checkLightColors[static_cast<std::size_t>(index)], 0.5f))
        .append(tween::color(*checkImg, checkLightColors[0], 0.5f));
}

void SimulateFingerboardScene::ShowCheckResult(const std::string& word, Color colour) {
    if (!checkResultLb) return;
    checkResultLb->setText(word);
    // With a gradient on the label, both ends take the same colour and the word looks evenly
    // tinted; otherwise the text colour is set directly.
    if (auto* gradient = checkResultLb->node().get<Gradient>()) {
        gradient->TopColor(colour);
        gradient->BottomColor(colour);
    } else {
        checkResultLb->setColor(colour);
    }
    if (auto* r = checkResultLb->node().get<RectTransform>()) {
        tween::complete(*r);
        Sequence slide;
        // The label slides to -15, rests half a second and leaves to -180, about 0.9 seconds in
        // all. Completing an earlier slide first keeps two quick results from pulling it both
        // ways.
        slide.append(tween::anchorPosAxis(*r, 0, -15, 0.2f)).append(tween::anchorPosAxis(*r, 0, -180, 0.2f).delay(0.5f));
    }
}

} // namespace pellomar
