// The dancing people (type 43): each note of a score stands for a dance move (clap, snap, a kick of the legs or a
// stomp, by its place on the staff). The notes scroll to the judge circle, and the child taps the move's button as
// its note gets there: a right move on time makes the dancer do it, with its sound; a wrong button is heard. Judged,
// counted and graded as a judged-lane game of the game kit, as the taiko game is; five Perfects in a row bring flowers
// and a stage light.
#pragma once

#include "game_kit/helpers/sprite_frame_animation.h"
#include "game_kit/rhythm/judged_lane_game.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/dance/dance_people_rules.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class Sprite;
template <class T>
class Type;

/// The dancer's frames: a move plays two frames after its first, each a tenth of a second, then the rest pose (the
/// list's last frame) comes back.
class DancePeopleGameSpriteAnimation final : public SpriteFrameAnimation {
public:
    static void describe(Type<DancePeopleGameSpriteAnimation>&) {}
};

class DancePeopleGameMain final : public JudgedLaneGame {
public:
    static constexpr int kGameType = 43;
    static constexpr const char* kTemplate = "games/dance/dance_people_game.lua";
    static void describe(Type<DancePeopleGameMain>& type);
    static DancePeopleGameMain* Create();

    DancePeopleGameMain();

    struct DancePeopleGameMainJsonData {
        std::string audioUrl, qvtUrl, canPass, passScore;
    };

    void InitData(const JsonNode& data) override;
    void BranchBack() override {}
    void SetData(const std::string& jsonData);
    void setInLiveMode(int value) { inLiveMode = value; }
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) {
        keepResultCallback(std::move(callback));
    }
    static std::string URLtoLessonPath(const std::string& url, bool isMp4) { return lessonPath(url, isMp4); }

    // Delayed calls by name.
    void ShowEndView();

    // Read-outs for tests and benchmarks.
    int notes() const { return noteDataListLength; }

    // Set with the template.
    std::shared_ptr<Sprite> clapSprite, snapSprite, shootmLegsSprite, stompSprite;
    std::shared_ptr<Sprite> perfectSprite, greatSprite, goodSprite, missSprite;
    std::shared_ptr<Sprite> bSprite, aSprite, sSprite, ssSprite, sssSprite;
    Ref<AudioClip> stompAudioClip, shootmLegsAudioClip, clapAudioClip, snapAudioClip, wrongClip;
    Ref<Node> beatNotePrefab;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    void findNodes() override;
    void placeNote(Node& note, int index) override;
    std::shared_ptr<Sprite> judgementSprite(lane::Judgement judgement) const override;
    std::shared_ptr<Sprite> gradeFill(int level) const override;
    void onPerfectRun() override { SetGrilFlowerPrbPosition(); }

private:
    void _initData(const JsonNode& root);
    bool GetJsonData(const JsonNode& root);
    void InitGameData();
    void GetNoteDataList();
    void InitData();
    void SetPoolObjPosition(Node& note, int positionIndex, float x, int index);
    void BeatDownClick(Node& button);
    void PlayGrilAnim(const std::string& move);
    void SetGrilFlowerPrbPosition();
    Routine OnHideEffectObj();
    void ShowGameEnd();
    void UploadData();
    void ReplayClick(Node& button);
    void NextGameClick(Node& button);

    ZqMusicScoreData scoreData;
    std::vector<ZqMusicNoteData> noteDataList;
    int noteDataListLength = 0;
    DancePeopleGameMainJsonData dancePeopleJsonData;
    Ref<DancePeopleGameSpriteAnimation> spriteAnim;
    Ref<Node> blowFlowerEffectPrb, grilEffectOriPos, grilLightImage;
    std::map<int, std::string> beatNoteTypeDic;
    int gameStatus = 0;
    int missRate = 0;
};

} // namespace pellomar
