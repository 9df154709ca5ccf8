// The one way a screen hears a sung or played pitch.
//
// The engine has a single tuner result slot and a switch-on sequence of half a dozen calls. `PitchListener` owns both:
// it registers itself in that slot once, switches the engine's pitch analysis on while anyone listens and off when the
// last one leaves, and hands every reading to each of its subscribers in the order they subscribed.
//
//   class BirdGame : public Behaviour {
//       void startListening() {
//           listening = PitchListener::shared().subscribe(bind(this, &BirdGame::onPitch));
//       }
//       void stopListening() { listening.cancel(); }
//       void onPitch(float fre, float amp) {
//           float steady = filter.filter(SteadyPitchFilter::reading(fre, amp)).fre;
//           // ...
//       }
//       PitchSubscription listening; // cancelled when the game is destroyed
//       SteadyPitchFilter filter{SteadyPitchSettings::singing()};
//   };
//
// The contract:
// - A subscriber's callbacks are bound to their owner (`bind(this, ...)`): once the owner is gone they are never
//   called, and the subscription drops out at the next reading. The `PitchSubscription` a subscriber keeps cancels
//   itself when it is destroyed, so an owner that holds it as a field is unsubscribed with it.
// - Readings are the engine's raw ones: 0 Hz for silence and readings the engine is unsure of. Each subscriber runs
//   its own `SteadyPitchFilter`, with the settings that suit it.
// - A subscriber may subscribe, cancel or destroy itself or others from inside its callback. A subscription made
//   during delivery hears from the next reading on.
// - What the engine analyses (`TuneType`) is the newest subscriber's choice; the input level is measured while any
//   subscriber asked for it (`ListenOptions::volume`). Subscribing again re-runs the switch-on, which claims the slot
//   back from a screen that registered another result mode meanwhile. When the last subscriber leaves, the mode that
//   held the slot before listening began (a score practice under a tuner laid over it) is given back, unless another
//   screen registered since.
// - Main thread only, as results arrive as host messages.
#pragma once

#include "engines/audio/audio_types.h"
#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <deque>
#include <optional>

namespace pellomar {

/// The kind of tuning analysis the engine runs (its tune type).
enum class TuneType { General = 0, Kalimba = 1 };

/// Which results the engine sends to the scene (the mode of `AudioProcess::audioCallBackWith`).
enum class AudioResultMode { Stave = 1, Tuner = 2, Chord = 16 };

/// How one subscriber wants the engine to listen.
struct ListenOptions {
    TuneType tuneType = TuneType::General;
    bool volume = false;            // also measure the input level and hand it to the subscriber's volume callback
    bool freshSession = false;      // reset the audio session before switching on
    bool generalCalculation = true; // switch the engine's general calculation on as well
};

class PitchListener;

/// A live subscription; move-only. Cancelling twice, or after the listener is gone, does nothing.
class PitchSubscription {
public:
    PitchSubscription() = default;
    PitchSubscription(PitchSubscription&& other) noexcept;
    PitchSubscription& operator=(PitchSubscription&& other) noexcept;
    PitchSubscription(const PitchSubscription&) = delete;
    PitchSubscription& operator=(const PitchSubscription&) = delete;
    ~PitchSubscription() { cancel(); }

    void cancel();
    bool active() const;

private:
    friend class PitchListener;
    PitchSubscription(PitchListener& listener, int id);

    Ref<PitchListener> listener_;
    int id_ = 0;
};

class PitchListener : public Trackable {
public:
    using PitchCallback = TuneCallBackDelegate;  // (fre in Hz, amplitude in dB)
    using VolumeCallback = RecordVolumeDelegate; // (input level in dB)

    /// The one listener of the process.
    static PitchListener& shared();

    /// Starts delivering readings to `onPitch` and, with `options.volume`, input levels to `onVolume`; switches
    /// listening on. A callback without a live owner subscribes nothing.
    [[nodiscard]] PitchSubscription subscribe(PitchCallback onPitch, ListenOptions options = {},
                                              VolumeCallback onVolume = {});

    /// Whether the engine's pitch analysis is switched on by this listener.
    bool listening() const { return listening_; }
    /// Live subscriptions (owners gone are counted until the next reading or change).
    int subscriberCount() const { return static_cast<int>(subscribers_.size()); }

    /// The engine's tuner result: handed to every live subscriber. The host-message receiver calls it.
    void onReading(float fre, float amp);
    /// The engine's input level: handed to every live subscriber that asked for it.
    void onVolume(float db);

private:
    friend class PitchSubscription;
    struct Subscriber {
        int id;
        PitchCallback onPitch;
        VolumeCallback onVolume;
        ListenOptions options;
    };

    void cancel(int id);
    bool has(int id) const;
    /// Drops cancelled subscribers and those whose owner is gone, unless a delivery is walking the list.
    void prune();
    /// After a change: off when nobody is left, the input level off when nobody left wants it.
    void settle();
    void switchOn(const ListenOptions& joining);
    void switchOff();
    bool anyWantsVolume() const;
    /// The tuner handler this listener registers in the engine's result slot.
    TuneCallBackDelegate slotHandler();

    // A deque, so that a subscription made during delivery moves no callback that is running; a cancelled one is
    // marked with id 0 until the delivery is over.
    std::deque<Subscriber> subscribers_;
    int delivering_ = 0;
    int nextId_ = 1;
    bool listening_ = false;
    bool measuringVolume_ = false;
    // The result mode another screen held when listening switched on (stave, chord or none), given back at the
    // switch-off.
    std::optional<int> modeBefore_;
};

} // namespace pellomar
