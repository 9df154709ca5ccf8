// The melody player and the real-piano listener of the melody-memory game.
#include "core/audio/audio_manager.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/piano/piano_toggle.h"
#include "game_kit/rhythm/music_practice_manager.h"
#include "games/piano/melody/melody_rules.h"
#include "games/piano/melody/snow_monster_game.h"
#include "notation/glyphs/music_notation_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr const char* kTag = "QVTPlayer";
// Seconds between a matched group and the moment the piano listener judges again;
// pianoModeGameStart1 waits it out.
constexpr float kMatchRest = 0.5f;
constexpr const char* kHeardRightSound = "mp3/Right.mp3";
// The highest velocity a MIDI note can carry.
constexpr int kVelocity = 127;
} // namespace

void QVTPlayer::describe(Type<QVTPlayer>& type) {
    type.field("clip", &QVTPlayer::clip).field("yourTurn", &QVTPlayer::yourTurn).field("gameEndAudio", &QVTPlayer::gameEndAudio);
}

int QVTPlayer::keyOfNote(const NoteRender& note) {
    // One digit for all three uses: the note's own digit and its octave mark.
    return MelodyRules::noteKey(note.numbered1, note.octave);
}

// The game, piano model and clock are looked up on the same node and may be absent, so later
// methods test each reference. The audio source is the exception: it is added when the node has
// none.
void QVTPlayer::onCreated() {
    Node& n = node();
    _melodyMemory = Ref<GWait_PianoGameSnowMonster>(n.get<GWait_PianoGameSnowMonster>());
    _audioSource = Ref<AudioSource>(n.get<AudioSource>());
    if (!_audioSource) _audioSource = Ref<AudioSource>(&n.add<AudioSource>());
    _pianoModel = Ref<PianoModel>(n.get<PianoModel>());
    _musicPracticeManager = Ref<MusicPracticeManager>(n.get<MusicPracticeManager>());
    inYinDaoMusic = true;
}

// onDisabled removes this with a fresh binding of the same object and method, so the two lines
// must name the same handler.
void QVTPlayer::onEnabled() { PianoToggle::addListener.add(bind(this, &QVTPlayer::ChangeStopCurMidi)); }

void QVTPlayer::onDisabled() { PianoToggle::addListener.remove(bind(this, &QVTPlayer::ChangeStopCurMidi)); }

void QVTPlayer::onFirstFrame() { parseMelodies(); }

// Parses the current material's melodies, and returns early when the same paths are already
// parsed. The test for an empty list matters because BranchBack clears the list but leaves
// parsedPaths: the same material must then be parsed again.
void QVTPlayer::parseMelodies() {
    std::vector<std::string> paths;
    for (const std::string& url : GWait_PianoGameSnowMonster::qvtpath) paths.push_back(LittleGameBase::lessonPath(url));
    if (paths == parsedPaths && !MusicScoreRenderInfoList.empty()) return;
    parsedPaths = paths;
    MusicScoreRenderInfoList.clear();
    for (const std::string& path : paths) {
        MusicScoreRenderInfo info;
        info.qvtPath = path;
        info._renderInfor.baseNoteWidth = MusicNotationConfig::baseNoteWidth;
        info._renderInfor.spaceHeight = 30;
        info._renderInfor.viewWidth = 1334;
        info._renderInfor.viewHeight = 750;
        info._renderInfor.type = 1;
        // Parse, render and handle belong together for one path. The handle is asked for without
        // naming a score, so it has to be read before the loop parses the next path.
        const QvtConfig config(0);
        QVTParse::parse(path, &config);
        info._musicScoreRender = QVTParse::render(info._renderInfor, Array<int>(), Array<int>(), -1, 1);
        info.musicScorePtr = QVTParse::currentMSRenderHandle();
        MusicScoreRenderInfoList.push_back(std::move(info));
    }
    // The lease is taken once and kept over later parses; onDestroyed gives it back.
    if (!PlatformUtil::isEditor() && !toolbox.held()) toolbox = MidiToolboxLease::acquire();
}

// Gives the first track of a melody, or null for an index out of range or a score without tracks.
// The pointer reaches into MusicScoreRenderInfoList, so it must not be kept across parseMelodies,
// which clears that list.
const TrackRender* QVTPlayer::melodyTrack(int index) const {
    if (index < 0 || index >= static_cast<int>(MusicScoreRenderInfoList.size())) return nullptr;
    const auto& tracks = MusicScoreRenderInfoList[static_cast<std::size_t>(index)]._musicScoreRender.trackRenderArr;
    return tracks.empty() ? nullptr : &tracks[0];
}

// Loads one melody into the clock without starting it; onFrame does that later. During play the
// clock reports each beat to ChangeAnimalStatus and the end of the melody to TestGameOver.
void QVTPlayer::setQVTMusicData(int qvtIndex) {
    const TrackRender* track = melodyTrack(qvtIndex);
    MusicPracticeManager* clock = _musicPracticeManager.get();
    // A sound still being waited for belongs to the previous state. Left running, its callback
    // would hand over the turn or move to the next melody in the middle of this one.
    if (soundWait.valid()) stopRoutine(soundWait);
    soundWait = {};
    if (!track || !clock) {
        Log::E(kTag, "没有第 " + std::to_string(qvtIndex) + " 段旋律", false);
        return;
    }
    const int beatLength = track->beatRenderLength;
    Log::i(kTag, std::to_string(beatLength) + "*****************************************************" +
                     std::to_string(qvtIndex), false);
    clock->outoInitAudioProcess = false;
    // Beats are passed as first and last index, so a melody of 8 beats gives 0 and 7.
    clock->setData(MusicPracticeManager::PlayMode::BeatMode, 0, beatLength - 1,
                   MusicScoreRenderInfoList[static_cast<std::size_t>(qvtIndex)].qvtPath, "", false);
    clock->onTempoTapGameOverCallBack = bind(this, &QVTPlayer::TestGameOver);
    clock->onBeatCollisionCallback = bind(this, &QVTPlayer::ChangeAnimalStatus);
    SetMonsterActive(qvtIndex);
}

// Shows the monsters of the keys this melody uses and hides the rest. Notes on keys 0, 2, 2 and 4
// leave monsters 0, 2 and 4 visible; the repeated 2 does no harm. Before InitUI has filled keyList
// nothing is shown or hidden.
void QVTPlayer::SetMonsterActive(int qvtIndex) {
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    const TrackRender* track = melodyTrack(qvtIndex);
    if (!game || !track) return;
    for (buttonAndMelody& key : game->keyList)
        if (Node* m = game->getIsJump(key)) m->setActive(false);
    numberedList.clear();
    // Bounded by the stated beat count and by the array itself, since the two are separate values.
    for (int b = 0; b < track->beatRenderLength && b < track->beatRenderArr.count(); ++b)
        for (const NoteRender& n : track->beatRenderArr[static_cast<std::size_t>(b)].noteRenderArr)
            if (const int k = keyOfNote(n); k >= 0) numberedList.push_back(k);
    for (int k : numberedList)
        if (k < static_cast<int>(game->keyList.size()))
            if (Node* m = game->getIsJump(game->keyList[static_cast<std::size_t>(k)])) m->setActive(true);
}

// Starts the melody at CurGameIndex. The first one goes through the spoken guide and the
// count-down; later ones start directly through playGame. After gameover it does nothing, so a
// finished run is not restarted from here.
void QVTPlayer::PlayGuideAudio() {
    if (!_melodyMemory) _melodyMemory = Ref<GWait_PianoGameSnowMonster>(node().get<GWait_PianoGameSnowMonster>());
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    if (!game || game->gameModel == GameModel::gameover) return;
    Log::i(kTag, "游戏引导音*****************************", false);
    parseMelodies();
    setQVTMusicData(GWait_PianoGameSnowMonster::CurGameIndex);
    if (GWait_PianoGameSnowMonster::CurGameIndex == 0) {
        inYinDaoMusic = true;
        const std::string guide = GWait_PianoGameSnowMonster::yindaoAudio;
        // A guide that is missing or cannot be played still leads to the count-down.
        if (guide.empty()) {
            GuideAudioPlayEnd();
            return;
        }
        AudioManager::Instance()->PlayMp3(LittleGameBase::lessonPath(guide), {}, bind(this, &QVTPlayer::GuideAudioPlayEnd), 1);
        return;
    }
    inYinDaoMusic = false;
    GWait_PianoGameSnowMonster::isStart = true;
    // Still true from the previous melody at this point. Unless it is cleared, onFrame returns
    // before it starts the clock and the next melody stays silent.
    musicPlayed = false;
    game->playGame();
}

// Reached when the guide has sounded, or at once when there is none. Clearing inYinDaoMusic lets
// BranchPlay act again, which it refuses to do while the guide is running.
void QVTPlayer::GuideAudioPlayEnd() {
    Log::i(kTag, "引导音频结束************************************" + std::to_string(GWait_PianoGameSnowMonster::CurGameIndex), false);
    inYinDaoMusic = false;
    setQVTMusicData(GWait_PianoGameSnowMonster::CurGameIndex);
    if (GWait_PianoGameSnowMonster* game = _melodyMemory.get()) game->StartCountdown();
}

// Starts the demonstration once isStart is raised. While timeScale is 0 it returns before looking
// at isStart, so a start requested during a pause is kept until play resumes.
void QVTPlayer::onFrame() {
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    if (GWait_PianoGameSnowMonster::timeScale == 0) {
        if (AudioSource* s = _audioSource.get()) s->stop();
        return;
    }
    if (!game || !GWait_PianoGameSnowMonster::isStart || musicPlayed) return;
    if (MusicPracticeManager* clock = _musicPracticeManager.get()) {
        clock->Reset();
        clock->Play();
    }
    // musicPlayed blocks a second start of the same melody, and lowering isStart below uses up the
    // request. The key mask stays on through the demonstration until gamePointAudio.
    musicPlayed = true;
    game->setMask(true);
    GWait_PianoGameSnowMonster::isStart = false;
}

// Sounds one beat of the demonstration, makes its monsters jump, and queues its keys in
// noteInfoList. That queue is what the child has to answer, front first, so the order of beats
// becomes the order of the expected notes.
void QVTPlayer::ChangeAnimalStatus(int beatIndex) {
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    const TrackRender* track = melodyTrack(GWait_PianoGameSnowMonster::CurGameIndex);
    if (!game || !track || beatIndex < 0 || beatIndex >= track->beatRenderArr.count()) return;
    // Tracks of the previous beat are dropped first; otherwise playAllTracks below would have them
    // among its tracks again.
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
    NoteInfo info;
    info.curBeatIndex = beatIndex;
    const BeatRender& beat = track->beatRenderArr[static_cast<std::size_t>(beatIndex)];
    int j = 0;
    for (const NoteRender& n : beat.noteRenderArr) {
        const int k = keyOfNote(n);
        // Pitches are matched by position in the beat, so j also advances past notes that have no
        // key. If the first note has no key and the second has key 4, the group holds key 4 with
        // pitchArr[1].
        const int pitch = j < beat.pitchArr.count() ? beat.pitchArr[static_cast<std::size_t>(j)] : 0;
        if (k < 0 || k >= static_cast<int>(game->keyList.size())) {
            ++j;
            continue;
        }
        info.noteNumbered.push_back(k);
        info.pitchList.push_back(pitch);
        Log::i(kTag, std::to_string(j) + "    " + std::to_string(k), false);
        // The sound comes from the material's own file for the key if there is one, then from the
        // built-in clip, and last from the MIDI toolbox by pitch.
        if (k < static_cast<int>(game->musicList.size()) && !game->musicList[static_cast<std::size_t>(k)].empty()) {
            AudioProcess::addAudioTrackFileName(LittleGameBase::lessonPath(game->musicList[static_cast<std::size_t>(k)]), 1,
                                                PlayEndCallbackDelegate{});
            AudioProcess::setTrackStartTime(j, 0);
            AudioProcess::playAllTracks();
        } else if (k < static_cast<int>(clip.size()) && clip[static_cast<std::size_t>(k)]) {
            if (AudioSource* s = _audioSource.get()) s->playOneShot(clip[static_cast<std::size_t>(k)].get(), 1);
        } else {
            PlayMidiToolBox(pitch);
        }
        buttonAndMelody& key = game->keyList[static_cast<std::size_t>(k)];
        game->jumpUp(game->getIsJump(key), key);
        game->lightKey(k, true);
        // Must be set before waitJumpDown starts, because that routine ends at once when isJump is
        // false and the monster would stay in the air with its key lit.
        key.isJump = true;
        startRoutine(game->waitJumpDown(Ref<Node>(game->getIsJump(key)), k));
        ++j;
    }
    // A beat without playable keys adds no group, so a rest asks for no answer.
    if (!info.noteNumbered.empty()) noteInfoList.push_back(std::move(info));
}

// The demonstration is over. PlayModel is set now, but the child's turn opens only after the "your
// turn" sound, when gamePointAudio runs.
void QVTPlayer::TestGameOver() {
    if (GWait_PianoGameSnowMonster* game = _melodyMemory.get()) game->gameModel = GameModel::PlayModel;
    PlayAudioOneShot(yourTurn, bind(this, &QVTPlayer::gamePointAudio));
}

// Opens the child's turn. audioPointEnd lets the hint timer and the piano listener work. With
// screen keys the mask is lifted; with a real piano it stays and listening starts instead.
void QVTPlayer::gamePointAudio() {
    Log::i(kTag, "audioPointEnd = true;", false);
    audioPointEnd = true;
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    if (!game) return;
    if (!game->pianoMode()) {
        game->setMask(false);
    } else if (PianoModel* model = _pianoModel.get()) {
        model->isDoTunering = true;
        model->startTune();
    }
}

// Stops the demonstration and forgets the notes queued so far. It runs on a switch between piano
// and keys, and from the voice button, which raises isStart just before: with musicPlayed cleared,
// the next frame plays the melody from its beginning.
void QVTPlayer::ChangeStopCurMidi() {
    musicPlayed = false;
    noteInfoList.clear();
    if (GWait_PianoGameSnowMonster* game = _melodyMemory.get()) game->setMask(true);
    if (MusicPracticeManager* clock = _musicPracticeManager.get()) clock->Pause();
    if (AudioSource* s = _audioSource.get()) s->stop();
    AudioManager::Instance()->StopMp3();
    // Presses are judged in PlayModel alone, so this shuts judging off until the melody has been
    // heard again.
    if (GWait_PianoGameSnowMonster* game = _melodyMemory.get()) game->gameModel = GameModel::TestModel;
}

// Plays a sound and calls back after its length, timed by a routine. A missing sound counts as
// zero seconds, so the callback still comes and the game goes on.
void QVTPlayer::PlayAudioOneShot(const Ref<AudioClip>& sound, Callback<void()> callback) {
    const float seconds = sound ? sound->length() : 0;
    if (sound)
        if (AudioSource* s = _audioSource.get()) s->playOneShot(sound.get(), 1);
    soundWait = startRoutine(AudioPlayFinished(seconds, std::move(callback)));
}

Routine QVTPlayer::AudioPlayFinished(float seconds, Callback<void()> callback) {
    co_await wait::seconds(seconds);
    // Cleared before the callback because OneGameEndCall can lead to setQVTMusicData, which stops
    // any valid soundWait. That would be this very routine, still running.
    soundWait = {};
    if (callback) callback();
}

// Closes a finished melody: the piano is covered, and the hint and the listener pause until the
// next turn, while the end sound leads to OneGameEndCall.
void QVTPlayer::playOneGameEndVideo() {
    Log::i(kTag, "每小节游戏结束后的声音", false);
    PlayAudioOneShot(gameEndAudio, bind(this, &QVTPlayer::OneGameEndCall));
    if (GWait_PianoGameSnowMonster* game = _melodyMemory.get())
        if (Node* mask = game->pianoMask.get()) mask->setActive(true);
    audioPointEnd = false;
}

// Goes on to the next melody or ends the game. GameOverTwo has already advanced CurGameIndex, so
// with 3 melodies the value 3 here means the last one is done.
void QVTPlayer::OneGameEndCall() {
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    if (!game) return;
    if (Node* mask = game->pianoMask.get()) mask->setActive(false);
    // Entries beyond the material's paths are dropped, so that the end test below counts the
    // current melodies.
    if (MusicScoreRenderInfoList.size() > GWait_PianoGameSnowMonster::qvtpath.size())
        MusicScoreRenderInfoList.resize(GWait_PianoGameSnowMonster::qvtpath.size());
    if (GWait_PianoGameSnowMonster::CurGameIndex >= static_cast<int>(MusicScoreRenderInfoList.size())) {
        game->gameOverCall();
        return;
    }
    Log::i(kTag, " MusicScoreRenderInfoList**********************:" + std::to_string(MusicScoreRenderInfoList.size()), false);
    PlayGuideAudio();
}

void QVTPlayer::PlayMidiToolBox(int pitch) {
    if (!MidiToolbox::isCreated()) return;
    MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({kVelocity}), 0, 0);
}

// Takes the key node's name, which InitUI sets to the pitch: "67" stops note 67. std::stoi throws
// on a name that is no number or is out of range, and such a key is ignored.
void QVTPlayer::stopMidiToolBox(const std::string& name) {
    if (!MidiToolbox::isCreated()) return;
    int pitch = 0;
    try {
        pitch = std::stoi(name);
    } catch (const std::exception&) {
        return;
    }
    MidiToolbox::midiToolbox_stopNode(Array<int>({pitch}), Array<int>({0}), 0);
}

void QVTPlayer::onDestroyed() {
    toolbox.release();
    MusicScoreRenderInfoList.clear();
}

// ---- The real piano.

void PianoModel::describe(Type<PianoModel>&) {}

void PianoModel::onCreated() {
    PianoModelInstance = Ref<PianoModel>(this);
    _qvtPlayer = Ref<QVTPlayer>(node().get<QVTPlayer>());
    _melodyMemory = Ref<GWait_PianoGameSnowMonster>(node().get<GWait_PianoGameSnowMonster>());
}

void PianoModel::onDestroyed() {
    // Another instance may have taken the slot since; it must not be cleared by the older one
    // going away.
    if (PianoModelInstance.get() == this) PianoModelInstance.reset();
}

// Starts listening afresh. Half-held tones and the last matched notes are forgotten, so the first
// reading is judged without regard to an earlier turn. Repeated calls are expected: assigning
// `listening` replaces the handle held before.
void PianoModel::startTune() {
    Log::i("PianoModel", "startTune----- 打开调音", false);
    isDoTunering = true;
    isStartGame = true;
    wrongTone.reset();
    rightTone.reset();
    lastMatched.clear();
    listening = PitchListener::shared().subscribe(bind(this, &PianoModel::tuneCallBack));
}

void PianoModel::stopTune() {
    Log::i("PianoModel", "关闭调音", false);
    isDoTunering = false;
    listening = {};
}

// Takes each pitch reading; zero or less is ignored. Readings count only at normal time scale and
// after audioPointEnd. isStartGame tells the two phases apart: true means judge the reading, false
// means the short rest after a match.
void PianoModel::tuneCallBack(float fre, float) {
    if (!isDoTunering || fre <= 0) return;
    effectiveFre = fre;
    const QVTPlayer* player = _qvtPlayer.get();
    if (GWait_PianoGameSnowMonster::timeScale != 1 || !player || !player->audioPointEnd) return;
    if (isStartGame) {
        delayTimeListenerTwo(fre);
        return;
    }
    // Resting after a match, a note other than the one just played is timed already: sung on through the rest, it is
    // a wrong try as soon as the game listens again.
    if (MelodyRules::heardGroup(fre, lastMatched)) wrongTone.reset();
    else if (MelodyRules::onTheKeys(fre)) wrongTone.follow(fre, static_cast<float>(Time::unscaledNow()));
}

// Judges one reading against the front group. A match is not acted on here: it sets isTune, and
// onFrame does the scoring and removes the group.
void PianoModel::delayTimeListenerTwo(float fre) {
    const QVTPlayer* player = _qvtPlayer.get();
    const GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    if (GWait_PianoGameSnowMonster::timeScale == 0 || !player || !game || player->noteInfoList.empty()) return;
    const auto& group = player->noteInfoList.front();
    pitchCount = static_cast<int>(group.pitchList.size());
    if (game->gameModel != GameModel::PlayModel) return;
    const float now = static_cast<float>(Time::unscaledNow());
    // Any pitch of the group answers it, however many notes it has, once it has held a moment.
    if (MelodyRules::heardGroup(fre, group.pitchList)) {
        if (!rightTone.hear(fre, now)) return;
        wrongTone.reset();
        // Remembered so that these notes, still ringing, are not taken for wrong ones when the
        // next group is judged.
        lastMatched = group.pitchList;
        isListener = true;
        isTune = true;
        // Stops judging until pianoModeGameStart1 has waited kMatchRest.
        isStartGame = false;
        return;
    }
    // Every other reading is timed too, so that a change of tone starts the hold again.
    rightTone.follow(fre, now);
    // Another key of the octave, held, is a wrong note: singing on up the scale would otherwise meet every melody. The
    // notes just played, ringing on, are none.
    if (MelodyRules::heardGroup(fre, lastMatched)) {
        wrongTone.reset();
        return;
    }
    if (MelodyRules::onTheKeys(fre) && wrongTone.hear(fre, static_cast<float>(Time::unscaledNow())))
        _melodyMemory->heardWrongNote();
}

void PianoModel::onFrame() {
    if (!isTune) return;
    // Cleared first, so one match is handled in one frame only.
    isTune = false;
    QVTPlayer* player = _qvtPlayer.get();
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    if (!player || !game || player->noteInfoList.empty()) return;
    // A copy, because the presses started in the loop go through PlayGameTwo, which works on the
    // same front group by reference. One matched pitch answers the whole group: keys {0, 2, 4}
    // start three presses.
    const std::vector<int> entries = player->noteInfoList.front().noteNumbered;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Log::i("PianoModel", std::to_string(i) + "          " + std::to_string(entries[i]), false);
        startRoutine(pianoModeGameStart1(entries[i]));
    }
    // In piano mode PlayGameTwo leaves the group in place, so it is removed here. It has to come
    // after the loop, since each press is judged against the front group.
    if (!player->noteInfoList.empty()) player->noteInfoList.erase(player->noteInfoList.begin());
    // The child's own piano sounded the notes: a chime above the keys' octave says they were heard right, and is no
    // note the listener could take for the next group.
    AudioManager::Instance()->PlayOneShot(packagedFile(kHeardRightSound));
    game->GameOverTwo();
}

// Turns one matched note into a press of its key: the monster jumps, the star gets its place and
// PlayGameTwo scores it. The rest that follows runs even for an entry without a key, otherwise the
// listener would never judge again.
Routine PianoModel::pianoModeGameStart1(int entry) {
    GWait_PianoGameSnowMonster* game = _melodyMemory.get();
    if (game && entry >= 0 && entry < static_cast<int>(game->keyList.size())) {
        // A value left over from a black key would make PlayGameTwo judge this note as wrong.
        game->iswhiteButton = true;
        game->jumpStarIndex = entry;
        buttonAndMelody& key = game->keyList[static_cast<std::size_t>(entry)];
        game->jumpUp(game->getIsJump(key), key);
        key.isJump = true;
        startRoutine(game->waitJumpDown(Ref<Node>(game->getIsJump(key)), entry));
        game->PlayGameTwo(&key);
    }
    co_await wait::seconds(kMatchRest);
    isStartGame = true;
}

} // namespace pellomar
