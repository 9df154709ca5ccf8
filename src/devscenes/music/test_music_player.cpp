/*
 * Serialises fixed song data to JSON, creates the audio player with it on the first frame, and
 * maps page buttons to static ZqAudioPlayer calls. Buttons that take an argument go through
 * number(), which stops bad text before it reaches the player, and queries go through say(). Both
 * leave their message in said_, which the page shows at the bottom. TestVoice is independent of
 * the player and keeps a flag and a speaker icon in step.
 */
#include "devscenes/music/test_music_player.h"

#include "bridge/music/zq_audio_player.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/service_settings.h"
#include "game_kit/helpers/play_feedback.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"

#include <array>
#include <charconv>

namespace pellomar {

namespace {

/// Where the songs' files lie on the content server; several songs share a recording.
constexpr const char* kSongFolder = "files/devscenes/player/";
constexpr std::array<const char*, 4> kRecordings = {"twinkle.mp3", "two_tigers.mp3", "birthday.mp3", "lamb.mp3"};

// Holds the values that differ between songs; musicPlayerSongs fills in the rest with constants.
// The creation time also serves as the update time.
struct Song {
    int id, sort;
    const char* title;
    std::int64_t createdAt;
};

// Position in this array decides both the order in the list and the recording. The sort values
// restart at 0 with id 84 and a title occurs twice (ids 74 and 85), so the id is the field that
// tells songs apart.
constexpr std::array<Song, 17> kSongs = {{
    {74, 0, "小星星", 1583235207},          {75, 1, "卡农-尤克里里", 1583235208},
    {76, 2, "生日歌-单簧管双簧管大管", 1583235208}, {77, 3, "萨克斯", 1583235208},
    {78, 4, "彼得与狼-长笛", 1583235209},    {79, 5, "凯旋进行曲-小号", 1583235209},
    {80, 6, "非洲鼓", 1583235209},          {81, 7, "木琴钟琴", 1583235210},
    {82, 8, "小狗圆舞曲-钢琴", 1583235210},  {83, 9, "小步舞曲-乐器合奏", 1583235210},
    {84, 0, "小白兔", 1583235530},          {85, 1, "小星星", 1583235530},
    {86, 2, "大和小", 1583235531},          {87, 3, "咏鹅", 1583235531},
    {88, 4, "爱睡觉的小狗", 1583235531},     {89, 5, "两只老虎", 1583235531},
    {90, 6, "春晓", 1583235532},
}};

// The index wraps over the four recordings: song 5 gets 5 % 4 = 1, "two_tigers.mp3". The folder
// has no leading slash, so serverOrigin must end with one.
std::string songUrl(std::size_t i) { return ServiceSettings::serverOrigin + kSongFolder + kRecordings[i % kRecordings.size()]; }

} // namespace

std::string musicPlayerSongs() {
    JsonNode list = JsonNode::array();
    for (std::size_t i = 0; i < kSongs.size(); ++i) {
        const Song& s = kSongs[i];
        JsonNode song = JsonNode::object();
        song.set("artist", "Pellomar老师").set("click_count", 0).set("cover", "").set("created_at", s.createdAt);
        song.set("duration", 0).set("id", s.id).set("list_type", 0).set("online", true);
        song.set("songs", JsonNode::array()).set("sort", s.sort).set("title", s.title);
        song.set("updated_at", s.createdAt).set("url", songUrl(i));
        list.add(std::move(song));
    }
    return list.dump();
}

std::string musicPlayerSongs2() {
    JsonNode list = JsonNode::array();
    // Counts from 1 for the visible names and subtracts 1 for the recording, so the entries use
    // recordings 0, 1 and 2. All three carry id 75; the title, artist and url are what differ.
    for (int i = 1; i <= 3; ++i) {
        const std::int64_t created = 1583235207;
        JsonNode song = JsonNode::object();
        song.set("sort", 0).set("artist", "Pellomar老师" + std::to_string(i));
        // The first shares the first song's file.
        song.set("url", songUrl(static_cast<std::size_t>(i - 1))).set("created_at", created);
        song.set("title", "01-小星星" + std::to_string(i) + ".mp3").set("cover", "").set("updated_at", created);
        song.set("online", true).set("list_type", 0).set("click_count", 0).set("duration", 0).set("id", 75);
        song.set("songs", JsonNode::array());
        list.add(std::move(song));
    }
    return list.dump();
}

void TestMusicPlayer::describe(Type<TestMusicPlayer>& type) {
    type.field("input", &TestMusicPlayer::input).method("backScene", &TestMusicPlayer::backScene);
}

void TestMusicPlayer::backScene() { ZqSceneManager::Instance()->BackScene(); }

void TestMusicPlayer::onCreated() {
    // The orientation is set before the resolution is chosen, and both happen ahead of the first
    // frame.
    ScreenResolution::setOrientation(ScreenOrientation::Portrait, false);
    ScreenResolution::SetAppropriateResolution();
}

void TestMusicPlayer::onFirstFrame() { ZqAudioPlayer::Create(musicPlayerSongs()); }

std::optional<int> TestMusicPlayer::number() {
    int value = 0;
    const char* end = input.data() + input.size();
    auto [ptr, ec] = std::from_chars(input.data(), end, value);
    // from_chars stops at the first character it can't use, so ptr must have reached the end:
    // "12a" stops at the "a" and is refused. "-3" passes, while a leading space or plus sign does
    // not, and a value too large for int is reported through ec.
    if (input.empty() || ec != std::errc() || ptr != end) {
        said_ = "不是整数：" + input;
        logError("TestMusicPlayer: the input is not a whole number: \"{}\"", input);
        return std::nullopt;
    }
    return value;
}

void TestMusicPlayer::say(const std::string& answer) {
    said_ = answer;
    // Answers are logged at error level, the same as a refused number, so an error line from this
    // page may be an ordinary query result.
    logError("{}", answer);
}

void TestMusicPlayer::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("音乐播放测试 Music player", {.height = 64, .name = "Title"});
    gui.setFontSize(26);
    gui.beginRow();
    gui.label("数字");
    // Read before the buttons are drawn, so a press works with the text of the current pass.
    input = gui.textField("Input", input, {.width = 220});
    gui.endRow();
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("播放")) ZqAudioPlayer::Play();
    if (gui.button("暂停")) ZqAudioPlayer::Pause();
    if (gui.button("停止")) ZqAudioPlayer::Stop();
    if (gui.button("下一首")) ZqAudioPlayer::PlayNext();
    if (gui.button("上一首")) ZqAudioPlayer::PlayPrevious();
    gui.setFill(palette::sun);
    if (gui.button("换列表")) ZqAudioPlayer::SetList(musicPlayerSongs2());
    if (gui.button("播放方式")) {
        // No else branch is needed: number() has already set the page message and logged when it
        // returns nothing. Seek and play by index rely on the same behaviour.
        if (auto n = number()) ZqAudioPlayer::SetPlayType(*n);
    }
    if (gui.button("跳到秒")) {
        if (auto n = number()) ZqAudioPlayer::Seek(static_cast<float>(*n));
    }
    if (gui.button("播放第几首")) {
        if (auto n = number()) ZqAudioPlayer::PlayWithIndex(*n);
    }
    gui.setFill(palette::coral);
    if (gui.button("释放")) ZqAudioPlayer::Free();
    gui.setFill(palette::berry);
    if (gui.button("时长")) say("duration = " + std::to_string(ZqAudioPlayer::GetDuration()));
    if (gui.button("播放时间")) say("GetCurrentTimePlayed = " + std::to_string(ZqAudioPlayer::GetCurrentTimePlayed()));
    if (gui.button("第几首")) say("GetCurrentIndex = " + std::to_string(ZqAudioPlayer::GetCurrentIndex()));
    if (gui.button("在播放吗")) say(std::string("IsPlaying = ") + (ZqAudioPlayer::IsPlaying() ? "True" : "False"));
    gui.setFill(palette::sky);
    gui.endRow();
    // The dash stands until there is a first message. After that the latest one remains, since
    // player commands do not clear it.
    gui.label(said_.empty() ? "—" : said_, {.name = "Said"});
}

void TestVoice::describe(Type<TestVoice>& type) {
    type.field("btn", &TestVoice::btn).field("type", &TestVoice::type).method("toggle", &TestVoice::toggle);
}

void TestVoice::onFirstFrame() {
    Button* b = btn.get();
    // Without a button there is nothing to bind, and ani stays empty.
    if (!b) return;
    ani.reset(b->node().get<PlayBtnVoice>());
    // Handlers already on the button are dropped, so that one click leads to one toggle and
    // nothing else.
    b->onClick.clear();
    b->onClick.add(bind(this, &TestVoice::toggle));
}

void TestVoice::toggle() {
    // The old state decides the action because type is flipped first: from false, the first call
    // sets it to true and plays. The flag changes even when the button has no PlayBtnVoice.
    const bool was = type;
    type = !type;
    if (PlayBtnVoice* voice = ani.get()) {
        if (was) voice->Stop();
        else voice->Play();
    }
}

} // namespace pellomar
