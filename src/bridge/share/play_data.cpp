/*
 * Keeps one practice record, turns it into JSON and sends it off. The score's size has to be set
 * before postPlay, which derives the duration and the beat range from it. The beat statuses gather
 * in the record until postPlay has sent them.
 */
#include "bridge/share/play_data.h"

#include "bridge/api/api_request.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "platform/data/json.h"

namespace pellomar {

PlayData::PlayData() { clearAll(); }

void PlayData::clearAll() {
    id.clear();
    title.clear();
    qvt_src.clear();
    diff = tempo = measures_count = beats_count = total_time = track_index = 0;
    // The empty value here is -1, not 0, matching the initial values in the class.
    instrument = -1;
    game_mode = -1;
    game_repeat_on = game_music_on = game_metronome_on = false;
    game_speed = 1;
    // The outcome fields are cleared only there, so a new field belongs in one of these two
    // methods.
    resetPlayInfo();
}

void PlayData::resetPlayInfo() {
    play_duration = play_score = play_beats_count = 0;
    play_measure_start_index = play_beat_in_measure_index = play_beat_start = play_beat_end = 0;
    play_level.clear();
    play_beats_status_arr.clear();
}

void PlayData::setScoreSize(int measures, int beats, float seconds) {
    measures_count = measures;
    beats_count = beats;
    // The fraction is cut off, not rounded: 95.8 seconds are kept as 95.
    total_time = static_cast<int>(seconds);
}

std::string PlayData::toJson() const {
    JsonNode j = JsonNode::object();
    j.set("type", type).set("id", id).set("title", title).set("qvt_src", qvt_src).set("diff", diff);
    j.set("tempo", tempo).set("measures_count", measures_count).set("beats_count", beats_count);
    j.set("instrument", instrument).set("total_time", total_time).set("track_index", track_index);
    j.set("game_mode", game_mode).set("game_repeat_on", game_repeat_on);
    j.set("game_speed", static_cast<double>(game_speed)).set("game_music_on", game_music_on);
    j.set("game_metronome_on", game_metronome_on).set("play_duration", play_duration).set("play_score", play_score);
    j.set("play_level", play_level).set("play_measure_start_index", play_measure_start_index);
    j.set("play_beat_in_measure_index", play_beat_in_measure_index).set("play_beat_start", play_beat_start);
    j.set("play_beat_end", play_beat_end).set("play_beats_count", play_beats_count);
    // Read from the application state at the moment of the call; the record has no field for it.
    j.set("instrument_type", ApplicationData::Instance().instrumentTypeInt());
    // With no statuses the key is left out altogether instead of being sent as an empty array.
    if (!play_beats_status_arr.empty()) {
        JsonNode statuses = JsonNode::array();
        for (int s : play_beats_status_arr) statuses.add(s);
        j.set("play_beats_status_arr", std::move(statuses));
    }
    return j.dump();
}

void PlayData::postPlay(int playType, int score, const std::string& level) {
    // With nobody signed in, the method returns before it changes any field.
    if (!UserHelper::Instance().isLogin()) return;
    type = playType;
    // The outcome is taken to cover the whole score: its full length becomes the duration, and a
    // score of 64 beats gives the range 0 to 63.
    play_duration = total_time;
    play_score = score;
    play_level = level;
    play_beat_start = 0;
    play_beat_end = beats_count - 1;
    play_beats_count = static_cast<int>(play_beats_status_arr.size());
    // toJson builds its string before the clear below, so the posted text still holds the
    // statuses.
    APIRequest::Create()->SendRawData("data_statistics", toJson());
    play_beats_status_arr.clear();
}

} // namespace pellomar
