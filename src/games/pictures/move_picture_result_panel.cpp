/*
 * Fills in and runs the end card of a play. ShowResultPanel puts the card up, lights the four rows
 * and keeps the recording's path, which the hear button reads at the moment it is clicked.
 * InitButton, run from onFirstFrame, wires the buttons; a click changes what is on screen and, for
 * three of them, goes out through onButtonClickCallback.
 */
#include "games/pictures/move_picture_result_panel.h"

#include "core/audio/audio_manager.h"

#include <algorithm>
#include "platform/base/log.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"

namespace pellomar::pictures {

namespace {
constexpr std::size_t kRows = 4, kCompleteness = 3;
constexpr int kFullRow = 5;
} // namespace

int litStars(std::size_t row, int value, int starsInRow) {
    const int wanted = row == kCompleteness && value == 1 ? kFullRow : value;
    // The upper bound is kept at 0 or more because std::clamp is undefined when its bounds are
    // reversed. In a row of five stars, a value of 1 lights one star in row 0 but five in row 3,
    // and a value of 9 lights five.
    return std::clamp(wanted, 0, std::max(starsInRow, 0));
}

void MovePictureResultPanel::describe(Type<MovePictureResultPanel>& type) {
    type.field("playBackHear", &MovePictureResultPanel::playBackHear)
        .field("replay", &MovePictureResultPanel::replay)
        .field("next", &MovePictureResultPanel::next)
        .field("share", &MovePictureResultPanel::share)
        .field("back", &MovePictureResultPanel::back)
        .field("hear", &MovePictureResultPanel::hear)
        .field("playBackHearPanel", &MovePictureResultPanel::playBackHearPanel)
        .field("starContentTran", &MovePictureResultPanel::starContentTran)
        .field("rhythnmStarTran", &MovePictureResultPanel::rhythnmStarTran)
        .field("pitchStarTran", &MovePictureResultPanel::pitchStarTran)
        .field("completeneStarTran", &MovePictureResultPanel::completeneStarTran)
        .field("brightStar", &MovePictureResultPanel::brightStar)
        .field("darkStar", &MovePictureResultPanel::darkStar)
        .field("scoreText", &MovePictureResultPanel::scoreText);
}

void MovePictureResultPanel::ShowResultPanel(std::vector<int> starNumArr, int totalScore, const std::string& mp3Path) {
    node().setActive(true);
    // Pads a short list with zeros so that the loop below can read four entries; entries past the
    // fourth are kept in brightStarNumArr but light nothing.
    starNumArr.resize(std::max(starNumArr.size(), kRows), 0);
    brightStarNumArr = starNumArr;
    if (scoreText) scoreText->setText(std::to_string(totalScore));
    mp3FilePath = mp3Path;
    // The order has to match that of starNumArr, with completeness at index 3, where litStars
    // treats a 1 differently.
    Node* rows[kRows] = {starContentTran.get(), rhythnmStarTran.get(), pitchStarTran.get(), completeneStarTran.get()};
    for (std::size_t r = 0; r < kRows; ++r)
        if (rows[r]) ChangeStarStatus(rows[r], litStars(r, starNumArr[r], static_cast<int>(rows[r]->childCount())));
}

void MovePictureResultPanel::ChangeStarStatus(Node* parent, int lightNum) {
    if (!parent) return;
    // The index counts children without an Image too, so such a child uses up one of the lit
    // places.
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (Image* img = parent->child(i).get<Image>()) img->setSprite(static_cast<int>(i) < lightNum ? brightStar : darkStar);
}

void MovePictureResultPanel::report(ButtonType button) {
    // The second argument, the score, goes out as 0 whichever button was clicked.
    if (onButtonClickCallback) onButtonClickCallback(static_cast<int>(button), 0);
}

void MovePictureResultPanel::InitButton() {
    auto on = [](Ref<Node>& button, Callback<void()> action) {
        if (Node* b = button.get()) ClickListener::Get(*b, 0).onClickAction = std::move(action);
    };
    on(playBackHear, bind(this, [this] {
        node().setActive(false);
        if (Node* p = playBackHearPanel.get()) p->setActive(true);
        report(ButtonType::backHear);
    }));
    // Unlike next, this leaves the card active.
    on(replay, bind(this, [this] { report(ButtonType::PlayAgain); }));
    on(next, bind(this, [this] {
        node().setActive(false);
        report(ButtonType::GoNext);
    }));
    on(back, bind(this, [this] {
        // Undoes what playBackHear did and reports nothing, since the child is still at the end
        // card.
        node().setActive(true);
        if (Node* p = playBackHearPanel.get()) p->setActive(false);
        // Without this the recording would sound on after its page has closed.
        if (AudioManager::Instance()->isPlaying()) AudioManager::Instance()->StopMp3();
    }));
    on(hear, bind(this, [this] {
        logInfo("播放录音");
        if (!mp3FilePath.empty()) AudioManager::Instance()->PlayMp3(mp3FilePath, {}, {}, 1);
    }));
}

} // namespace pellomar::pictures
