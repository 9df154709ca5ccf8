// Score practice: a score on the game notation layer that follows what the microphone hears. The child plays along;
// each note is coloured by its judgement, and the end grades the run and shows it on the result panel.
// Its layout is the template "notation/notation_practice.lua".
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

class MusicalNotationGamePractice;
class Node;
class Text;
struct BeatRender;
struct GameScore;
template <class T>
class Type;

class NotationPractice final : public Behaviour {
public:
    static void describe(Type<NotationPractice>& type);
    static constexpr const char* kTemplate = "notation/notation_practice.lua";
    static constexpr const char* kScene = "NotationPractice";

    Ref<MusicalNotationGamePractice> practice;
    Ref<Text> caption, right, timing, wrong, playLabel;
    std::string scorePath = "notation/scores/practice.qvt";
    /// Lead-in measures before the first note.
    int headMeasures = 1;

    void playOrPause();
    void again();
    void back();
    /// Green on time, amber early or late, red wrong.
    static Color verdictColor(int status);

protected:
    void onFirstFrame() override;

private:
    void colourBeat(int status, Node& beat, const BeatRender& record);
    void showPlaying(bool running);
    void showTally();
    void showResult(const GameScore& score);
};

} // namespace pellomar
