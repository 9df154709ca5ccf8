/*
 * Feeds a sound to the engine through the fake host and dispatches each expected event once the
 * sound up to its due time has been handed over, or all of them after the whole sound. Each event
 * carries a number made from its index, and the answers are matched to events by turning that
 * number back. Events should be in order of time, because sound already heard cannot be taken
 * back.
 */
#include "performance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar::testing {

std::map<int, Answer> perform(FakeHost& host, void* engine, const std::vector<float>& sound,
                              const std::vector<Expected>& events, int recognizeType, Dispatch dispatch) {
    audioProcess_setRecognizeType(engine, &recognizeType);
    audioProcess_enableRecognize(engine, 1);
    uint64_t start = host.now();
    size_t heard = 0;
    if (dispatch == Dispatch::AfterHearing) {
        host.hear(sound);
        heard = sound.size();
    }
    // A scene dispatches when the beat reaches its judgement point; here that is the time the note is due.
    for (size_t i = 0; i < events.size(); ++i) {
        // An event due after the end is clamped to it and dispatched once all the sound is heard.
        // `hear` passes on whole blocks only, so the engine may be up to 511 samples short of this
        // point.
        size_t due = std::min(sound.size(), size_t(events[i].atSeconds * host.micRate));
        if (due > heard) {
            host.hear(std::vector<float>(sound.begin() + long(heard), sound.begin() + long(due)));
            heard = due;
        }
        std::vector<int32_t> pairs;
        for (int pitch : events[i].pitches) {
            pairs.push_back(0);
            pairs.push_back(pitch);
        }
        AudioProcess_Internal::AudioEvent event{};
        // Declared outside the `if` because the event keeps raw pointers into them, which must
        // stay valid through the dispatch.
        std::vector<float> hear, reject;
        if (!events[i].mustNotSound.empty()) {
            // Equal temperament from A4: pitch 69 gives 440 Hz and pitch 57, an octave lower, 220
            // Hz.
            auto hz = [](int pitch) { return float(440.0 * std::pow(2.0, (pitch - 69) / 12.0)); };
            for (int pitch : events[i].pitches) hear.push_back(hz(pitch));
            for (int pitch : events[i].mustNotSound) reject.push_back(hz(pitch));
            event.sfftFlag = 1;
            event.sfft_referFreArr = hear.data();
            event.sfft_referLength = int32_t(hear.size());
            event.sfft_validFreArr = reject.data();
            event.sfft_validFreLength = int32_t(reject.size());
        }
        event.timeStamp = start + uint64_t(events[i].atSeconds * 1000);
        event.duration = 0.5f;
        event.soundArr = pairs.data();
        // Counts integers, not pitches: a chord of three gives 6.
        event.soundLength = int32_t(pairs.size());
        event.beatIndex = 1000 + int32_t(i) * 37; // a pixel position, as score layers pass
        audioProcess_audioDispatch(engine, &event);
    }
    if (heard < sound.size()) host.hear(std::vector<float>(sound.begin() + long(heard), sound.end()));
    // Pushes out the last part block and gives late answers another second to arrive.
    host.silence(1.0);
    std::map<int, Answer> answers;
    for (auto& message : host.take("staveCallFromJava")) {
        int status, reserve, end, offset, length, collision;
        if (std::sscanf(message.text.c_str(), "%d*%d*%d*%d*%d*%d", &status, &reserve, &end, &offset, &length,
                        &collision) != 6)
            continue;
        // Undoes the `beatIndex` formula: event 2 is sent as 1074, and (1074 - 1000) / 37 gives 2.
        int index = (reserve - 1000) / 37;
        Answer& answer = answers[index];
        answer.status = status;
        answer.offset = offset;
        answer.soundBegan = end;
        // A repeated answer overwrites the earlier one and only the count shows it. An event
        // without an answer has no entry in the map.
        ++answer.count;
        // An index outside `events` has no due time, so its answer keeps `afterMs` at 0.
        if (index >= 0 && size_t(index) < events.size())
            answer.afterMs = message.atMs - double(start) - events[size_t(index)].atSeconds * 1000;
    }
    return answers;
}

} // namespace pellomar::testing
