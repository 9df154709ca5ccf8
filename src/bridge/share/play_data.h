// The one record of what was practised and how it went, filled by the score and game screens and posted to the
// statistics endpoint when a play ends.
#pragma once

#include "utils/engine/singletons.h"

#include <string>
#include <vector>

namespace pellomar {

class PlayData : public Singleton<PlayData> {
public:
    PlayData();

    /// Every field back to its empty value; `type` keeps its value.
    void clearAll();
    /// Only the outcome of a play.
    void resetPlayInfo();
    /// The size of the score about to be played: its measures, its beats and its seconds, whole.
    void setScoreSize(int measures, int beats, float seconds);
    std::string toJson() const;
    /// The end of a play: fills the outcome and posts the record when someone is signed in, then empties the
    /// beat statuses.
    void postPlay(int playType, int score, const std::string& level);

    int type = 0;
    std::string id, title, qvt_src;
    int diff = 0, tempo = 0, measures_count = 0, beats_count = 0, instrument = -1, total_time = 0, track_index = 0;
    int game_mode = -1;
    bool game_repeat_on = false;
    float game_speed = 1;
    bool game_music_on = false, game_metronome_on = false;
    int play_duration = 0, play_score = 0;
    std::string play_level;
    int play_measure_start_index = 0, play_beat_in_measure_index = 0, play_beat_start = 0, play_beat_end = 0;
    int play_beats_count = 0;
    std::vector<int> play_beats_status_arr;
};

} // namespace pellomar
