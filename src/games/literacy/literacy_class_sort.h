// The literacy sorting quiz (type 26): the child puts a row of pictures in order. Each picture starts in its own
// slot and is dragged onto one of as many targets; a target holds one picture, and a picture dropped on a held target
// swaps with the one there, or sends it home when it came from its slot. A tap on a picture shakes it and plays its
// sound. When every picture lies on a target a tip shows and a sound plays; OK then ends the game, reports the
// target each picture lies on and, for a material, sends the order to the server.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "game_kit/drag/pillar_board.h"
#include "games/literacy/literacy_records.h"
#include "platform/ui/rect_transform.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class Button;
class Image;
class Text;
class Toggle;

/// Where a carriage takes a dropped picture, on the screen: a box of the carriage's size centred a quarter of its
/// width left of the carriage's pivot, at the pivot's height. The template sets the pivot three quarters of the way
/// along, so that the box is the drawn carriage.
Rect sortTargetHitBox(const Rect& carriage, glm::vec2 pivot);

class LiteracyClassSort : public LittleGameBase {
public:
    static void describe(Type<LiteracyClassSort>& type);

    struct ChoiceItem {
        std::string id;
        std::string imgUrl;
        std::string audio_url;
        Ref<Node> item;
        Ref<Image> itemImg;
    };

    // ---- Set by the template.
    Ref<Text> title;
    Ref<Toggle> audioToggle;
    Ref<Node> audioBtn;
    Ref<Node> choicePosTransParent;
    Ref<Button> okBtn;
    Ref<Node> itemPrefab;
    Ref<Node> targetParent;
    Ref<Node> itemParent;
    Ref<Node> startTrainTipObj;
    Ref<AudioClip> resultAudioClip;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchBack() override {}
    void BranchPause() override;

    void setData(const std::string& data, int type = 0);
    void registerGameResultCallback(MusicalBasisGameResultCallback cak) { keepResultCallback(std::move(cak)); }
    /// The result record; the empty text while a picture lies on no target.
    std::string GetResultData() const;
    /// A hidden copy of the template, for a caller of its own.
    static LiteracyClassSort* Create();
    static std::string ConvertLessionUrl(const std::string& url);

    // ---- Read by tests.
    const PillarBoard& board() const { return board_; }
    int mode = 0;
    int materialId = -1;
    std::string gameId;
    float totalTime = 0;
    bool playing() const { return isPlaying; }

protected:
    void onFrame() override;

private:
    bool readData(const JsonNode& root);
    void build();
    void refuse(const std::string& why);
    int pictureOf(const DropDrag& piece) const;
    Node* target(int index) const;
    bool canDrag(DropDrag& piece);
    DropVerdict onDrop(DropDrag& piece, Node* over, glm::vec2 point);
    void onSettled(DropDrag& piece, DropEnd end);
    void moveTo(int picture, int to);
    void onPictureClick(int picture);
    void onSoundClick(Node&);
    void onFinish(Node&);
    void sendOrder();

    std::vector<LiteracyGroup> groups;
    std::vector<ChoiceItem> items;
    PillarBoard board_;
    bool isPlaying = false;
    bool titleAudioIsPlay = false;
    bool finished = false;
};

} // namespace pellomar
