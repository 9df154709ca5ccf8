// The app's own music font, "ZqMusicFont": one private-use code point a symbol (clefs, note heads, a stem, note
// tails, dots, rests, the inflexion signs and the dead note), drawn from the music font's glyphs of the same
// symbols. `MusicScoreTextFactory` makes text objects of one glyph each, sized to the glyph; `MusicScoreText` lays
// clefs, note heads, a stem and a tail side by side on a line. `ShowFPS` is a frame-rate label for any scene.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class Text;

class MusicScoreTextFactory {
public:
    static MusicScoreTextFactory& Instance();

    static constexpr const char* kFont = "ZqMusicFont";
    static constexpr float fontSize = 80;

    static constexpr const char* highG2 = "\uE001";
    static constexpr const char* lowF4 = "\uE002";
    static constexpr const char* alto = "\uE003";
    static constexpr const char* noteHeadWhole = "\uE021";
    static constexpr const char* noteHeadHalf = "\uE022";
    static constexpr const char* noteHeadQuarter = "\uE023";
    static constexpr const char* noteStem = "\uE031";
    static constexpr const char* noteTailEighthDown = "\uE041";
    static constexpr const char* noteTailEighthUp = "\uE042";
    static constexpr const char* noteTailSixteenthDown = "\uE043";
    static constexpr const char* noteTailSixteenthUp = "\uE044";
    static constexpr const char* noteTailThirtySecondDown = "\uE045";
    static constexpr const char* noteTailThirtySecondUp = "\uE046";
    static constexpr const char* noteTailSixtyFourthDown = "\uE047";
    static constexpr const char* noteTailSixtyFourthUp = "\uE048";
    static constexpr const char* dotted = "\uE051";
    static constexpr const char* doubleDotted = "\uE052";
    static constexpr const char* pauseWhole = "\uE061";
    static constexpr const char* pauseHalf = "\uE061";
    static constexpr const char* pauseQuarter = "\uE062";
    static constexpr const char* pauseEighth = "\uE063";
    static constexpr const char* pauseSixteenth = "\uE064";
    static constexpr const char* pauseThirtySecond = "\uE065";
    static constexpr const char* pauseSixtyFourth = "\uE066";
    static constexpr const char* inflexionAsc = "\uE071";
    static constexpr const char* inflexionDesc = "\uE072";
    static constexpr const char* inflexionReset = "\uE073";
    static constexpr const char* deadNote = "\uE081";

    /// Tells the text system which music glyph each code point of the font stands for.
    static void addFont();

    /// A new object showing `unicode` at `fSize`, sized to the glyph; it lies in the active scene's root.
    Node& getTextObj(const std::string& unicode, float fSize);

private:
    Ref<Node> textObj;
    Ref<Text> text;
};

class MusicScoreText : public Behaviour {
public:
    static void describe(Type<MusicScoreText>& type);
    void backScene();
    Ref<Text> testText;

protected:
    void onFirstFrame() override;
};

/// The shown rate after an update: 0.4 of the way from the last shown value to the measured one.
float smoothedFps(float lastShown, float measured);

class ShowFPS : public Behaviour {
public:
    static void describe(Type<ShowFPS>& type);
    static void S_SetIsShow(bool isShow);
    /// The label on and off, for a button.
    void switchShow() { S_SetIsShow(!isShow); }

    Ref<Text> text;
    float updateInterval = 0.5f;
    float lastFps = 100;
    bool isShow = false;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    static inline Ref<ShowFPS> instance;
    double lastTime_ = 0;
    int frameNumber_ = 0;
};

} // namespace pellomar
