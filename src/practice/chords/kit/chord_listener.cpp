/*
 * Wraps the audio engine's static calls for the chord screens: start and stop, tuning, result
 * handlers, the expected chord and the analysis switch. It keeps no state of its own, so the
 * settings live in the engine and the order of calls matters.
 */
#include "practice/chords/kit/chord_listener.h"

#include "engines/audio/audio_process.h"

namespace pellomar {

void ChordListener::startEngine(ChordEngineUse use) {
    AudioProcess::resetAudioSession(12);
    AudioProcess::create(32000, 19, 0);
    AudioProcess::audioInit();
    switch (use) {
    case ChordEngineUse::ChordJudging:
        AudioProcess::enableES(0);
        AudioProcess::enableChordCal(0);
        AudioProcess::enableTuneCal(0);
        AudioProcess::enableCal(1);
        AudioProcess::start();
        AudioProcess::startChordTune();
        AudioProcess::debugFree(1);
        break;
    case ChordEngineUse::Strumming:
    case ChordEngineUse::SongPath:
        AudioProcess::enableCal(1);
        AudioProcess::setPlayType(1);
        AudioProcess::start();
        AudioProcess::startChordTune();
        AudioProcess::debugFree(1);
        // The one difference between the two uses: SongPath leaves the chord analysis switch
        // untouched here.
        if (use == ChordEngineUse::Strumming) AudioProcess::enableChordCal(0);
        AudioProcess::enableRecognize(1);
        break;
    }
}

void ChordListener::freeEngine() {
    AudioProcess::pause();
    AudioProcess::free();
}

void ChordListener::setTuning(const std::vector<int>& tuning, int capo, int key) {
    AudioProcess::setChordInfor(Array<int>(tuning), capo, key);
    // Switches analysis off on each call, so setRecognize(true) must come after setTuning, not
    // before it.
    AudioProcess::enableChordCal(0);
}

void ChordListener::listen(const ChordCallBackDelegateLocal& handler) {
    AudioProcess::audioCallBackWith(handler, kChordResults);
}

void ChordListener::listenBeats(const CallBackDelegate& handler) {
    AudioProcess::audioCallBackWith(handler, kBeatResults);
}

// Switching off leaves single-pitch analysis as it was; it is not turned back on. The engine's
// enableRecognize switch is set only in startEngine.
void ChordListener::setRecognize(bool on) {
    if (on) AudioProcess::enableTuneCal(0);
    AudioProcess::enableChordCal(on ? 1 : 0);
}

std::vector<float> ChordListener::expectChord(const std::vector<int>& fretArr, bool ukulele) {
    const Array<int> pairs = AudioProcess::fretArrToDataArr(Array<int>(fretArr), 0, -1);
    return AudioProcess::setChordFreArr(pairs, ukulele).vector();
}

} // namespace pellomar
