/*
 * Turns a chord's frets into a timed event and hands it to the audio engine. SendBeatEvent reads
 * the instrument and spectral flag from the app state, makeChordBeatEvent fills the event, and
 * fretArrToSoundArr supplies its string and fret pairs.
 */
#include "practice/chords/kit/beat_event.h"

#include "core/state/application_data.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"

#include <algorithm>

namespace pellomar {

std::vector<int> fretArrToSoundArr(int stringNum, const std::vector<int>& fretArr, int stringBegin, int capo) {
    std::vector<int> pairs;
    // A negative stringNum becomes 0 before the cast, which would otherwise turn it into a huge
    // count.
    const std::size_t n = std::min(fretArr.size(), static_cast<std::size_t>(std::max(stringNum, 0)));
    // Frets {-1, 3, 2, 0, 1, 0} with strings from 1 and capo 0 give 2,3, 3,2, 4,0, 5,1, 6,0: the
    // muted string is dropped, but the others keep their numbers.
    for (std::size_t j = 0; j < n; ++j)
        if (fretArr[j] >= 0) pairs.insert(pairs.end(), {stringBegin + static_cast<int>(j), fretArr[j] + capo});
    return pairs;
}

AudioEvent makeChordBeatEvent(const std::vector<int>& fretArr, int stringNum, int beatIndex, float duration,
                              const BeatEventSetup& setup) {
    AudioEvent e;
    e.timeStamp = AudioProcess::getTimeStamp();
    e.duration = duration;
    // Capo 0 here: the pairs stay relative to the capo, which goes to the frequency calls
    // separately.
    const std::vector<int> pairs = fretArrToSoundArr(stringNum, fretArr, 1, 0);
    e.soundArr = Array<int>(pairs);
    e.beatIndex = beatIndex;
    e._tuneArr = Array<uint8_t>(UtilTools::intArrToByteArr(setup.tuning));
    e.sfftFlag = setup.spectral ? 1 : 0;
    e.sfft_enableDetectEndPoint = e.sfftFlag;
    if (setup.spectral) {
        const int c = std::max(setup.capo, 0);
        e.sfft_referFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, e.soundArr, c);
        e.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(e._tuneArr, Array<int>::emptyArray(), c);
        // Comes last because it takes both arrays computed above.
        e.sfft_validFreArr =
            AudioProcess::validFreArr(e._tuneArr, e.soundArr, stringNum, c, e.sfft_referFreArr, e.sfft_tieFreArr);
    }
    return e;
}

void SendBeatEvent(const std::vector<int>& fretArr, int beatIndex, float beatTime, const std::vector<int>& tuning,
                   int capo) {
    const int strings = ApplicationData::isGuitar() ? 6 : 4;
    const BeatEventSetup setup{tuning, capo, ApplicationData::Instance().sfftFlag};
    AudioProcess::audioDispatch(makeChordBeatEvent(fretArr, strings, beatIndex, beatTime, setup));
}

} // namespace pellomar
