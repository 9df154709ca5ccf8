/*
 * Turns chord results into log and display text, and builds the fixed recognition event that the
 * demo page dispatches, without touching page state.
 */
#include "devscenes/audio/audio_demo_rules.h"

#include "engines/audio/audio_process.h"

namespace pellomar::devscenes {

ChordSummary chordSummary(const Array<ToneData>& tones) {
    ChordSummary s;
    if (tones.empty()) {
        s.logLine = "chordTuneCallback 失败 没有结果";
        s.result = "没有结果";
        return s;
    }
    const ToneData& first = tones[0];
    const std::string list = arrToString(first.chord_freArr);
    // Both conditions must hold: status 1 with validStatus 2 still counts as failed, while result
    // keeps both raw numbers.
    s.matched = first.chord_status == 1 && first.chord_validStatus == 0;
    s.logLine = s.matched ? "chordTuneCallback 成功 status=1  freArr=" + list
                          : "chordTuneCallback 失败 status=0  freArr=" + list;
    s.result = fmt::format("status={} valid={} freArr={}", first.chord_status, first.chord_validStatus, list);
    return s;
}

Array<uint8_t> ukuleleTuning() { return Array<uint8_t>(std::vector<uint8_t>{69, 64, 60, 67}); }

AudioEvent demoAudioEvent(int beatIndex, uint64_t timeStamp) {
    AudioEvent e;
    e.timeStamp = timeStamp;
    e.duration = 1.0f;
    // String and fret in pairs: 1,3 is string 1 at fret 3, then strings 2, 3 and 4 open.
    e.soundArr = Array<int>(std::vector<int>{1, 3, 2, 0, 3, 0, 4, 0});
    e.beatIndex = beatIndex;
    e._tuneArr = ukuleleTuning();
    e.sfftFlag = 1;
    e.sfft_isFirst = beatIndex == 1 ? 1 : 0;
    e.sfft_referFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, e.soundArr, 0);
    e.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, Array<int>(), 0);
    // Takes the two frequency arrays filled in above, so it must stay after them.
    e.sfft_validFreArr =
        AudioProcess::validFreArr(e._tuneArr, e.soundArr, 4, 0, e.sfft_referFreArr, e.sfft_tieFreArr);
    return e;
}

} // namespace pellomar::devscenes
