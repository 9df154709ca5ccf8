/*
 * Leads a practice over a music score: setData parses the score and prepares audio, Play starts
 * the back track, recorder and recognition, and onFrame moves a cursor along the track and reports
 * the beats it reaches. Recognition answers come in through static callbacks that find the object
 * in _practiceManager and store results by beat or measure. At the end of the track everything is
 * stopped, and BeatMode waits a while before grading those stored results. setData has to succeed
 * before Play, and Reset clears one attempt's results before the next.
 */
#include "game_kit/rhythm/music_practice_manager.h"

#include "core/lua/panel_manager.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "engines/audio/audio_recorder.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/qvt_util.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/io/files.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace pellomar {

namespace {
constexpr const char* kTag = "MusicPracticeManager";
constexpr const char* kTestScore = "qvt/lesson16.qvt";
constexpr const char* kTestMusic = "mp3/lesson16-2.mp3";
constexpr int kStaveResults = 1;
/// The waiting toast has no time limit.
constexpr int kWaitingToast = 2;
constexpr float kWaitStep = 1;

// The scorer's set-up, handed over once in onCreated: the statuses go to init, the rules to
// addRule.
const Array<float> kScorerStatuses = Array<float>({20, 40, 60});
const Array<Array<float>> kScorerRules = Array<Array<float>>({Array<float>({1, 5, 30, 40, 70}),
                                                              Array<float>({1, 10, 35, 45, 70})});

} // namespace

// The strings are the registered names and stand apart from the C++ ones. A member can be renamed
// freely, but changing its string breaks whatever looks it up by that name.
void MusicPracticeManager::describe(Type<MusicPracticeManager>& type) {
    type.field("outoInitAudioProcess", &MusicPracticeManager::outoInitAudioProcess)
        .field("baseNoteWidth", &MusicPracticeManager::baseNoteWidth)
        .field("useMeasureCollision", &MusicPracticeManager::useMeasureCollision)
        .method("Play", &MusicPracticeManager::Play)
        .method("Pause", &MusicPracticeManager::Pause)
        .method("Reset", &MusicPracticeManager::Reset)
        .method("onPlayClick", &MusicPracticeManager::onPlayClick)
        .method("onPauseClick", &MusicPracticeManager::onPauseClick)
        .method("onResetClick", &MusicPracticeManager::onResetClick)
        .method("onTempoTap", &MusicPracticeManager::onTempoTap)
        .method("onBeatTap", &MusicPracticeManager::onBeatTap);
}

// Null when the score has no track at the current index, so callers test it. The pointer leads
// into musicScoreRender and is stale once setData replaces that.
const TrackRender* MusicPracticeManager::track() const {
    if (musicScoreRender.trackRenderArr.count() <= curTrackIndex) return nullptr;
    return &musicScoreRender.trackRenderArr[static_cast<std::size_t>(curTrackIndex)];
}

// ---- Life.

void MusicPracticeManager::onCreated() {
    // The audio callbacks are static and have no object of their own, so the newest manager
    // registers itself here to receive them.
    _practiceManager.reset(this);
    headNum = 0;
    mnRenderInfor = {};
    mnRenderInfor.spaceHeight = 30;
    mnRenderInfor.type = 1;
    GameScoreClass::init(kScorerStatuses);
    GameScoreClass::addRule(kScorerRules, 0);
    // Looks the manager up on each call instead of capturing it, so a score that arrives after it
    // is gone is dropped.
    GameScoreClass::OnGameScoreUpdate = [](const GameScore& score) {
        if (MusicPracticeManager* engine = _practiceManager.get()) engine->_curGameScore = score;
    };
}

void MusicPracticeManager::onFirstFrame() {
    // With the flag off, whoever owns this object must start the audio engine, and onDestroyed
    // leaves it running as well.
    if (!outoInitAudioProcess) return;
    initAudioProcess();
    startAudioProcess();
}

void MusicPracticeManager::onDestroyed() {
    // Mirrors onFirstFrame: only an engine started here is shut down here. Recognition and tracks
    // stop before the engine is freed, and a running recording is stopped and deleted before the
    // recorder goes.
    if (outoInitAudioProcess) {
        stopAudioProcess();
        AudioProcess::stopAllTracks();
        AudioProcess::pause();
        AudioProcess::free();
        if (isAudioRecording) stopRecorder(false);
        AudioRecordManager::Instance().freeAudioRecorder();
    }
    QVTParse::qvt_free();
    // If a newer manager has registered meanwhile, the scorer and its hook belong to that one and
    // must stay.
    if (_practiceManager.get() == this) {
        GameScoreClass::free();
        GameScoreClass::OnGameScoreUpdate = nullptr;
        _practiceManager.reset();
    }
}

void MusicPracticeManager::initAudioProcess() {
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 3, 0);
    AudioProcess::audioInit();
    // The callback is in place before start(), so no early result is lost.
    AudioProcess::audioCallBackWith(CallBackDelegate(&MusicPracticeManager::audioCallBack), kStaveResults);
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

void MusicPracticeManager::startAudioProcess() {
    AudioProcess::audioCallBackWith(CallBackDelegate(&MusicPracticeManager::audioCallBack), kStaveResults);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    // Follows the last setData; without a back track the type is 0. setUpBackTrack sets it again
    // for each new score.
    AudioProcess::setPlayType(hasBackAudioFile ? 1 : 0);
    AudioProcess::enableES(1);
}

void MusicPracticeManager::stopAudioProcess() {
    // On other platforms this does nothing, and recognition stays enabled.
    if (!PlatformUtil::isAndroid()) return;
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

// ---- Data.

bool MusicPracticeManager::setData(PlayMode mode, int startIndex, int endIdnex, const std::string& qvtPath,
                                   const std::string& audioPath, bool useAudio) {
    curPlayMode = mode;
    // Both ends belong to the range: 0 and 10 let beats 0 to 10 go to recognition, eleven in all.
    recognizeStartIndex = startIndex;
    recognizeEndIndex = endIdnex;
    // Copied on each load, because baseNoteWidth is a registered field and may be set after
    // onCreated has filled the rest.
    mnRenderInfor.baseNoteWidth = baseNoteWidth;
    const QvtConfig config(headNum);
    QVTParse::parse(qvtPath, &config);
    musicScoreRender = QVTParse::render(mnRenderInfor, {}, {}, -1, 1);
    totalTime = musicScoreRender.totalTime;
    // All that comes from a track is cleared first, so a score that fails to load leaves nothing
    // of the previous one behind.
    curTrackIndex = 0;
    cursorTrack_ = {};
    beatRenderArrLen = 0;
    totalWidth = 0;
    measureIndex2BeatIndexListDict.clear();
    if (const TrackRender* first = track(); first && first->beatRenderArr.count() > 0) {
        cursorTrack_ = rhythm::CursorTrack::of(*first);
        // The stated length may differ from the array's, and the smaller one wins: 12 stated and
        // 10 present gives 10, so onFrame never indexes past the end.
        beatRenderArrLen = std::min(first->beatRenderLength, first->beatRenderArr.count());
        totalWidth = first->totalWidth;
        measureIndex2BeatIndexListDict = rhythm::groupBeats(first->beatRenderArr, useMeasureCollision);
    }
    cursor_.x = 0;
    // Turning the three flags off keeps audio left from an earlier score out of use; Play refuses
    // to start on the same test.
    if (!hasTrack()) {
        Log::E(kTag, "乐谱没有可用的声部或节拍，不能开始 ...... " + qvtPath);
        hasBackAudioFile = false;
        enableAudioRecord = false;
        enableAudioProcess = false;
        return false;
    }
    // Needs totalTime from the render above, and comes before the mode is tested because every
    // mode can play a back track.
    setUpBackTrack(audioPath);
    // Only BeatMode listens to the player; the other modes are ready at this point and record
    // nothing.
    if (curPlayMode != PlayMode::BeatMode) {
        enableAudioRecord = false;
        return true;
    }
    enableAudioProcess = useAudio;
    enableAudioRecord = useAudio;
    if (useAudio) {
        // Created here so that it exists when Play starts recording. The callback runs when the
        // kept recording has been turned into an mp3.
        AudioRecordManager::Instance().createAudioRecorder();
        AudioRecorder::setSuccessCallback(&MusicPracticeManager::Mp3EncodeSuccess);
    }
    AudioProcess::audioCallBackWith(CallBackDelegate(&MusicPracticeManager::audioCallBack), kStaveResults);
    AudioProcess::enableTuneCal(0);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    // The raw sample stream is opened only for these two cases. The callback still drops its
    // samples until startRecordStream allows them.
    if (useCRecord || PlatformUtil::isAndroid()) {
        AudioProcess::setRecordStreamCallBack(RecordStreamCallBack(&MusicPracticeManager::recordStreamCallback));
        AudioProcess::startRecordStream();
    }
    return true;
}

void MusicPracticeManager::setUpBackTrack(const std::string& audioPath) {
    // Without a file, tracks added earlier are not cleared, but Play leaves them silent because
    // this flag is false.
    hasBackAudioFile = fileExists(audioPath);
    if (hasBackAudioFile) {
        Log::i(kTag, "add backAudioPath = " + audioPath);
        AudioProcess::clearAllTracks();
        // The length is cut to a whole number: 93.7 is passed as 93.
        AudioProcess::addAudioTrackFileName(audioPath, static_cast<int>(totalTime), nullptr);
    }
    AudioProcess::setPlayType(hasBackAudioFile ? 1 : 0);
    AudioProcess::enableES(1);
}

void MusicPracticeManager::initTestData() {
    setData(PlayMode::BeatMode, 0, 10, packagedFile(kTestScore), packagedFile(kTestMusic), true);
    // Stands in for a game's own handler and only logs whether a tap was right, and for which
    // index.
    onTempoTapCallback = bind(this, [](int result, int index) {
        if (result == 1)
            Log::i(kTag, "onTempoTapCallback 敲对了 index=" + std::to_string(index));
        else
            Log::i(kTag, "onTempoTapCallback 敲错了");
    });
}

// ---- Running.

void MusicPracticeManager::Play() {
    if (!hasTrack()) {
        Log::E(kTag, "没有乐谱，不能开始");
        return;
    }
    // After a finished run Play begins again from the start; after a mere pause it goes on from
    // where the cursor stands.
    if (isGameEnd) Reset();
    IsRun = 1;
    // speedValue scales the cursor in onFrame, while nothing here changes the pace of the track.
    // At any speed but 1 the two would drift apart, so the track stays silent.
    if (speedValue == 1 && enableBackAudioPlay && hasBackAudioFile) {
        // The start time is set before playing, so a track stopped by Pause picks up at the
        // cursor's time.
        AudioProcess::setTrackStartTime(0, curPlayTime);
        AudioProcess::playAllTracks();
    }
    if (enableAudioRecord) startRecorder();
    if (curPlayMode == PlayMode::BeatMode && enableAudioProcess) AudioProcess::enableRecordStreamCal(1);
}

void MusicPracticeManager::Pause() {
    // The cursor and curPlayTime are kept, which is what lets Play resume.
    IsRun = 0;
    if (hasBackAudioFile) AudioProcess::stopAllTracks();
    // The recorder is only paused and isAudioRecording stays true, so Reset or endOfTrack can
    // still stop it properly afterwards.
    if (isAudioRecording) AudioRecordManager::Instance().pauseAudioRecorder();
    if (curPlayMode == PlayMode::BeatMode && enableAudioProcess) AudioProcess::enableRecordStreamCal(0);
}

void MusicPracticeManager::Reset() {
    // Pausing first stops the tracks and the stream calculation before the state beneath them is
    // cleared.
    if (IsRun == 1) Pause();
    // An attempt given up halfway is not kept: its recording is deleted.
    if (isAudioRecording) stopRecorder(false);
    cursor_.rewind();
    curMeasureIndex = 0;
    nextMeasureIndex = 1;
    isGameEnd = false;
    curPlayTime = 0;
    // The next beat sent to recognition is marked as the first of a run again.
    _isFirstBeat = true;
    // Results are stored by beat or measure index, and the same indexes come back in the next
    // attempt. Anything left here would be graded as part of it.
    beatASRResultDict.clear();
    mearsureAsrResultDict.clear();
    beatPitchResultDict.clear();
    beatTuneResultDict.clear();
    recordStreamFloats.clear();
    recordStreamShorts.clear();
    recordStreamBytes.clear();
    // This is the manager's own copy of the score, so it is cleared apart from the scorer's data.
    _curGameScore.curTotalScore = 0;
    GameScoreClass::resetData();
}

void MusicPracticeManager::onFrame() {
    if (IsRun != 1) return;
    // Time in the score is frame time multiplied by speed: a frame of 0.02 seconds at speed 0.5
    // moves the cursor by 0.01.
    const rhythm::RhythmCursor::Step step =
        cursor_.advance(cursorTrack_, Time::delta() * speedValue, curPlayMode == PlayMode::TempoMode);
    // A negative index means no beat was reached in this frame.
    if (step.reachedBeat >= 0 && step.reachedBeat < beatRenderArrLen && track()) {
        // A reference into musicScoreRender, which must stay unchanged until this block ends; a
        // callback below should therefore not load another score.
        const BeatRender& beat = track()->beatRenderArr[static_cast<std::size_t>(step.reachedBeat)];
        if (onSingIngCurrentCheckCallBack) onSingIngCurrentCheckCallBack(beat.beatRenderIndex);
        // The callback above hears of every beat reached, empty ones included; the collision
        // callback and recognition get only those that are not empty.
        if (beat.isEmpty != 1) {
            Log::i(kTag, "collision beatIndex = " + std::to_string(step.reachedBeat) + " " +
                             std::to_string(beat.beatRenderIndex));
            if (onBeatCollisionCallback) onBeatCollisionCallback(beat.beatRenderIndex);
            if (curPlayMode == PlayMode::BeatMode && enableAudioProcess &&
                recognizeStartIndex <= beat.beatRenderIndex && beat.beatRenderIndex <= recognizeEndIndex)
                dispatchBeat(beat);
        }
    }
    if (step.passedTempo) Log::i(kTag, "collision tempoIndex = " + std::to_string(cursor_.curTempoIndex));
    // Stored before endOfTrack, so the callbacks there see the final time.
    curPlayTime = static_cast<float>(cursor_.time);
    if (step.ended) endOfTrack();
}

void MusicPracticeManager::dispatchBeat(const BeatRender& beat) {
    // Starts from an empty event, so no field of the previous beat carries over.
    audioEvent = {};
    audioEvent.timeStamp = AudioProcess::getTimeStamp();
    audioEvent.duration = beat.beatTime;
    audioEvent.soundArr = beat.soundArr;
    audioEvent.beatIndex = beat.beatRenderIndex;
    if (const TrackRender* t = track()) {
        audioEvent._tuneArr = t->tuneArr;
        audioEvent._adKey = t->_adKey;
    }
    audioEvent.sfftFlag = 1;
    // True for one beat only: the flag is used up here, and only Reset sets it again. Resuming
    // after a pause does not mark a new first beat.
    audioEvent.sfft_isFirst = _isFirstBeat ? 1 : 0;
    _isFirstBeat = false;
    audioEvent.sfft_referFreArr = AudioProcess::convertPitchArrToFreArr(beat.pitchArr);
    audioEvent.sfft_validFreArr = Array<float>::emptyArray();
    // A local copy is sent, apart from the member that the next beat clears.
    const AudioEvent copy = audioEvent;
    AudioProcess::audioDispatch(copy);
}

// Pause leaves isAudioRecording set, so the recording can still be stopped and kept afterwards.
// isGameEnd is set before the callback, so a Play called from there starts over.
void MusicPracticeManager::endOfTrack() {
    Log::i(kTag, "GameOver");
    Pause();
    isGameEnd = true;
    if (isAudioRecording) stopRecorder(true);
    // Grading runs as a routine because answers for the last beats may still be on their way. The
    // game over callback below does not wait for it, and it runs in every mode.
    if (curPlayMode == PlayMode::BeatMode && enableAudioProcess) startRoutine(resultRoutine(), "result");
    if (onTempoTapGameOverCallBack) onTempoTapGameOverCallBack();
}

// ---- Taps.

void MusicPracticeManager::onTempoTap() {
    if (IsRun != 1 || !onTempoTapCallback) return;
    // Judged by where the cursor stands at this moment. A tap that yields no verdict is dropped
    // without telling the game.
    const auto verdict = rhythm::judgeTempoTap(cursorTrack_, cursor_.x, cursor_.curTempoIndex, cursor_.curBeatIndex);
    if (!verdict) return;
    Log::i(kTag, "tempo tap x=" + std::to_string(cursor_.x) + " result=" + std::to_string(verdict->result) +
                     " index=" + std::to_string(verdict->index));
    onTempoTapCallback(verdict->result, verdict->index);
}

void MusicPracticeManager::onBeatTap() {
    if (IsRun != 1 || !onBeatTapCallback) return;
    // Unlike a tempo tap this always yields a verdict, and it is measured from the next beat
    // instead of the current one.
    const rhythm::TapVerdict verdict = rhythm::judgeBeatTap(cursorTrack_, cursor_.x, cursor_.nextBeatIndex);
    Log::i(kTag, "beat tap x=" + std::to_string(cursor_.x) + " result=" + std::to_string(verdict.result) +
                     " index=" + std::to_string(verdict.index));
    onBeatTapCallback(verdict.result, verdict.index);
}

bool MusicPracticeManager::CheckIsBieBeat(int beatIndex) const {
    const TrackRender* t = track();
    // Beats 0 and 1 are never reported as tied, nor is an index past the end. From 2 on, a beat is
    // compared with the one before it.
    if (!t || beatIndex >= t->beatRenderArr.count() || beatIndex < 2) return false;
    return isTieBeat(t->beatRenderArr[static_cast<std::size_t>(beatIndex)],
                     t->beatRenderArr[static_cast<std::size_t>(beatIndex - 1)]);
}

// ---- Recognition results.

void MusicPracticeManager::audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int, int) {
    // The engine may still answer after the manager is gone; such an answer is dropped.
    MusicPracticeManager* engine = _practiceManager.get();
    if (!engine) return;
    const int s = AudioProcess::getNewStatus(status, offsetTime);
    // `reserve` serves as the beat's key, so a later answer for the same beat replaces the earlier
    // one.
    engine->beatPitchResultDict[reserve] = offsetTime;
    if (engine->curPlayMode == PlayMode::BeatMode && engine->onSingIngGameCallBack)
        engine->onSingIngGameCallBack(s, reserve, isExistEndPoint, offsetTime);
    // Scored in every mode, although only BeatMode passes the answer on to the game. _curGameScore
    // is filled by the hook set in onCreated.
    GameScoreClass::update(static_cast<float>(rhythm::scorerValue(s)));
}

// ---- Recording.

void MusicPracticeManager::startRecorder() {
    AudioRecordManager::Instance().startAudioRecorder();
    isAudioRecording = true;
}

// With `keep` the recording is encoded to mp3, and Mp3EncodeSuccess hears when that is done;
// without it the wav file is deleted. Either way the recorder is stopped first, so the file is no
// longer being written.
void MusicPracticeManager::stopRecorder(bool keep) {
    AudioRecordManager& recorder = AudioRecordManager::Instance();
    recorder.stopAudioRecorder();
    isAudioRecording = false;
    if (keep) {
        recorder.encodeAudioWavToMp3();
    } else {
        Log::i(kTag, "___audioRecorder___ deleteAudioRecordFile: " + AudioRecordManager::wavFilePath);
        AudioRecordManager::deleteAudioRecordFile(AudioRecordManager::wavFilePath);
    }
}

void MusicPracticeManager::Mp3EncodeSuccess() {
    Log::i(kTag, "___audioRecorder___ Mp3EncodeSuccess " + AudioRecordManager::mp3FilePath);
    AudioRecordManager::Mp3EncodeSuccess();
}

// ---- The singing result.

Routine MusicPracticeManager::resultRoutine() {
    waitingForResults = true;
    PanelManager::Instance().ShowToast(kWaitingToast, "正在处理结果", &node());
    // Waits in whole steps and does not finish early when answers arrive: a resultWaitSeconds of
    // 2.5 passes the test at 0, 1 and 2 and so waits 3 seconds.
    for (float waited = 0; waited < resultWaitSeconds; waited += kWaitStep) co_await wait::seconds(kWaitStep);
    PanelManager::Instance().HideToast();
    // Cleared before grading, so the game's callback no longer finds the manager waiting.
    waitingForResults = false;
    finishSinging();
}

// Combines three sources: note names from dealASRResult, the running score from the scorer's hook,
// and the offsets stored by audioCallBack. beatASRResultDict is used as it stands, so names not
// yet dealt do not count.
void MusicPracticeManager::finishSinging() {
    const rhythm::SingingGrade grade =
        rhythm::gradeSinging(rhythm::singingShares(beatASRResultDict, _curGameScore, beatPitchResultDict));
    const std::string mp3 = AudioRecordManager::mp3FilePath;
    Log::i(kTag, "===评级" + grade.level + ", 音准" + std::to_string(grade.pitch) + "分,节奏" +
                     std::to_string(grade.rhythm) + "分,唱名" + std::to_string(grade.names) + "分,完整性" +
                     std::to_string(grade.completeness) + "分,录音地址" + mp3);
    if (onSingGameOverCallback)
        onSingGameOverCallback(grade.level, grade.pitch, grade.rhythm, grade.names, grade.completeness, mp3);
}

// ---- The speech check.

void MusicPracticeManager::recordStreamCallback(const void* dataArrPtr, int length) {
    Log::i(kTag, "recordStreamCallback===================length=======" + std::to_string(length));
    MusicPracticeManager* engine = _practiceManager.get();
    // Samples are taken only during a run and between startRecordStream and stopRecordStream; the
    // rest are dropped.
    if (!engine || engine->IsRun != 1 || !engine->canRecordStream || !dataArrPtr || length <= 0) return;
    // Counts samples, not bytes: a length of 4 reads four 16-bit values on Android, which is 8
    // bytes.
    const auto count = static_cast<std::size_t>(length);
    // The sample type depends on the platform first and on useCRecord second. Each type has its
    // own buffer, and handOnSamples deals with each in its own way.
    if (PlatformUtil::isAndroid()) {
        const auto* samples = static_cast<const std::int16_t*>(dataArrPtr);
        engine->recordStreamShorts.insert(engine->recordStreamShorts.end(), samples, samples + count);
    } else if (engine->useCRecord) {
        const auto* samples = static_cast<const float*>(dataArrPtr);
        engine->recordStreamFloats.insert(engine->recordStreamFloats.end(), samples, samples + count);
    } else {
        const auto* bytes = static_cast<const std::uint8_t*>(dataArrPtr);
        engine->recordStreamBytes.insert(engine->recordStreamBytes.end(), bytes, bytes + count);
    }
}

void MusicPracticeManager::startRecordStream() {
    // Only opens the gate for samples; the stream itself was started in setData.
    canRecordStream = true;
    Log::i(kTag, "recordStreamDatas === startRecord " + std::to_string(curMeasureIndex));
}

void MusicPracticeManager::stopRecordStream() {
    // The gate closes before the buffers are emptied, so the block handed on ends here.
    canRecordStream = false;
    handOnSamples();
    Log::i(kTag, "recordStreamDatas === stopRecordStream ");
}

void MusicPracticeManager::handOnSamples() {
    // Every block is filed under the measure current at this moment, so curMeasureIndex should
    // move on only after the samples of a measure are handed over.
    const int key = curMeasureIndex;
    if (!recordStreamShorts.empty()) {
        Log::i(kTag, "recordStreamShorts === processRecordStream index=" + std::to_string(key) +
                         " === length =========== " + std::to_string(recordStreamShorts.size()));
        // The queue takes bytes, so 16-bit samples are converted first; the buffer can then be
        // emptied for the next measure.
        std::vector<std::uint8_t> bytes = UtilTools::shortArr2ByteArr(recordStreamShorts);
        recordStreamShorts.clear();
        sampleBlocks.push(std::move(bytes), key);
        Log::i(kTag, "===asr=== addAudioBytesList count=" + std::to_string(sampleBlocks.size()));
    }
    if (!recordStreamBytes.empty()) {
        Log::i(kTag, "recordStreamBytes === recordStreamBytes index=" + std::to_string(key));
        sampleBlocks.push(std::move(recordStreamBytes), key);
        // A vector that has been moved from may hold anything; clearing it makes it surely empty
        // for the next samples.
        recordStreamBytes.clear();
        Log::i(kTag, "===asr=== addAudioBytesList count=" + std::to_string(sampleBlocks.size()));
    }
    if (!recordStreamFloats.empty()) {
        // Float blocks have no recogniser to go to yet.
        Log::i(kTag, "recordStreamFloats === processRecordStream index=" + std::to_string(key) + " " +
                         std::to_string(recordStreamFloats.size()));
        recordStreamFloats.clear();
    }
}

void MusicPracticeManager::baiduAsrCallback(const std::string& json) {
    Log::i(kTag, "===asr===aiSpeechCallback=== json=" + json);
    MusicPracticeManager* engine = _practiceManager.get();
    if (!engine) return;
    // The answer carries its own index, so codes land on the right measure whatever the order of
    // arrival. An answer that cannot be parsed stores nothing.
    if (const auto answer = rhythm::parseRecognizerAnswer(json))
        engine->mearsureAsrResultDict[answer->index] = answer->codes;
    // Called for unreadable answers too, so one of them does not hold up the blocks still queued.
    engine->sampleBlocks.processAudioBytes(true);
}

void MusicPracticeManager::dealASRResult() {
    // Maps each beat to the degree written in the score, to be compared with what was heard. If
    // two beats share an index the later one counts, and without a track the map stays empty.
    std::map<int, int> degrees;
    if (const TrackRender* t = track())
        for (const BeatRender& beat : t->beatRenderArr) degrees[beat.beatRenderIndex] = beat.numbered;
    // Replaces the earlier results as a whole, built from all measure answers so far, so it can be
    // called again when more have come in.
    beatASRResultDict = rhythm::nameResults(measureIndex2BeatIndexListDict, mearsureAsrResultDict, degrees);
}

} // namespace pellomar
