// Taiko: the notes of a drum score scroll from the right towards the judge circle while the music plays, and the
// child strikes the drum's centre, its rim or its side (one part, or two at once for a double note) as each note
// reaches the circle. Presses are judged Perfect, Great, Good or Miss as in every judged-lane game of the game kit,
// which also keeps the combo and the grade from D to SSS; at the end a filled result panel offers to play again or go
// on.
#pragma once

#include "game_kit/base/play_marks.h"
#include "game_kit/rhythm/judged_lane_game.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/rhythm/taiko/taiko_notes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class AudioClip;
class Image;
class Sprite;
class Text;
template <class T>
class Type;

class TaikoExpert final : public JudgedLaneGame {
public:
    static constexpr int kGameType = 42;
    static void describe(Type<TaikoExpert>& type);
    static TaikoExpert* Create();

    TaikoExpert();

    /// The game data as it is read.
    struct TaikoExpertJsonStruct {
        std::string bgMusic, qvtUrl, canPass, passScore;
    };

    void InitData(const JsonNode& data) override;
    void BranchBack() override {}
    void leaveFinishedRun() override;
    void BranchStop() {}
    void SetData(const std::string& jsonData);
    void SetInLiveMode(int value) { inLiveMode = value; }
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) {
        keepResultCallback(std::move(callback));
    }

    // Delayed calls by name.
    void JudgeKeys1();
    void JudgeKeys2();
    void ShowEndView();

    static std::string GetGameLevelStr(int level);

    // Read-outs for tests and benchmarks.
    int notes() const { return beatDataListLength; }
    int gradeReached() const { return playerScoreLevel; }
    const std::vector<float>& noteTimes() const { return scroll_.times(); }

    // Set with the template.
    std::shared_ptr<Sprite> spriteBass, spriteTone, spriteSlap, spriteBassTone, spriteBassSlap, spriteToneSlap;
    std::shared_ptr<Sprite> spritePerfect, spriteGreat, spriteGood, spriteMiss;
    std::shared_ptr<Sprite> spriteB, spriteA, spriteS, spriteSS, spriteSSS;
    /// The grade badges of the result panel, D to SSS.
    std::vector<std::shared_ptr<Sprite>> gradeBadges;
    Ref<AudioClip> audioClipSlap, audioClipTone, audioClipBass;
    Ref<Node> beatNotePrefab;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    void findNodes() override;
    void placeNote(Node& note, int index) override;
    std::shared_ptr<Sprite> judgementSprite(lane::Judgement judgement) const override;
    std::shared_ptr<Sprite> gradeFill(int level) const override;
    void onPerfectRun() override;

private:
    void wireInput();
    void _InitData(const JsonNode& root);
    bool GetJsonData(const JsonNode& root);
    void InitGameData();
    void GetNoteDataList();
    void InitData();
    void SetPoolObjPosition(Node& note, const std::vector<int>& pitches, float x, int index);
    void OnDown(Node& part);
    void OnUp(Node& part);
    void pulseDrum();
    /// The drum's sound of a part kind (bass, tone, slap), or none.
    AudioClip* clipOf(std::string_view sound) const;
    /// The kinds of the note due at the judge circle, or none when no note is left.
    const taiko::BeatKinds* dueKinds() const;
    void judgeTarget(bool matches);
    void wrongPress();
    void ShowGameEnd();
    bool passed() const;
    std::string UploadData() const;
    void reportResult(int status, int modeValue);
    void ReplayClick(Node& button);
    void NextGameClick(Node& button);
    void restart();
    std::shared_ptr<Sprite> GetBeatSprite(const taiko::BeatKinds& kinds) const;
    /// The grade a play needs, from the material's grade name; any other text keeps the one before.
    void GetScoreLevel(const std::string& passScore);

    ZqMusicScoreData musicScoreData;
    Array<BeatRender> listBeatRenders;
    std::vector<std::string> listCurKeyName;
    int beatDataListLength = 0;
    TaikoExpertJsonStruct taikoJsonData;
    Ref<Node> transDrum;
    std::map<int, taiko::BeatKinds> beatNoteTypeDic;
    Ref<Text> resultTitleText;
    Ref<Image> gradeBadge;
    int gameStatus = 1;
    /// The lane, the drum and the counters, put away under the result card.
    PlayMarks playMarks;
};

} // namespace pellomar
