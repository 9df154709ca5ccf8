// Two small services of the score practice scenes: the count-in before play (the beat numbers counting down on a
// label, one click a beat on the MIDI tool box, then the done action) and the spoken tips, which the settings can
// turn off.
#pragma once

#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <functional>

namespace pellomar {

template <class T>
class Type;
class Text;

class ZqCountDownUtil final : public OplexNormalSingleton<ZqCountDownUtil> {
public:
    using CountDownDelegate = std::function<void(int count, float tempoTime)>;

    static void describe(Type<ZqCountDownUtil>& type);

    /// Counts in at a tempo and time signature, then runs `doneCallback`. A count-in that runs is started over; a
    /// tempo or denominator of 0 or less counts nothing and runs the done action at once.
    void Begin(int tempo, int numerator, int denominator, std::function<void()> doneCallback,
               CountDownDelegate updateCallback, bool isSpeak);
    /// Stops a count-in and hides the display; the done action never runs.
    void Cancel();
    /// Stops a count-in and leaves the display shown.
    void Pause();
    /// Starts the stopped count-in again from its first beat.
    void Resume();
    bool running() const { return running_; }
    int beats() const { return _countDownTimes; }
    float beatSeconds() const { return _perTempoTime; }

    Ref<Text> countDownText;

private:
    Routine count();

    int _countDownTimes = 6;
    float _perTempoTime = 0;
    std::function<void()> _doneCallback;
    CountDownDelegate _updateCallback;
    bool _isSpeak = true;
    bool running_ = false;
};

/// Spoken tips by type; each plays its packaged recording unless tips are turned off.
class TTSPlayUtil {
public:
    enum class PlayType {
        xk_endTip_A = 0, xk_endTip_C, xk_endTip_F, xk_enter, xk_enter_pingce, xk_enter_shipu, xk_enter_tisheng,
        xk_tip_pingce, xk_tip_shipu, xk_tip_tisheng, xk_tip_warning
    };
    static const char* nameOf(PlayType type);
    /// The file a tip plays.
    static std::string pathOf(PlayType type);
    /// Plays a tip; `endCallback` runs when it ends, or at once when tips are off.
    static void Play(PlayType type, std::function<void()> endCallback = {});
};

} // namespace pellomar
