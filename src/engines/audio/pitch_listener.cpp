#include "engines/audio/pitch_listener.h"

#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "platform/base/fault.h"

#include <algorithm>

namespace pellomar {

namespace {
/// The audio session mode the engine is reset to for listening.
constexpr int kListeningSession = 12;
} // namespace

// ---- Subscription ----

PitchSubscription::PitchSubscription(PitchListener& listener, int id) : listener_(&listener), id_(id) {}

PitchSubscription::PitchSubscription(PitchSubscription&& other) noexcept
    : listener_(std::move(other.listener_)), id_(other.id_) {
    other.listener_ = {};
    other.id_ = 0;
}

PitchSubscription& PitchSubscription::operator=(PitchSubscription&& other) noexcept {
    if (this == &other) return *this;
    cancel();
    listener_ = std::move(other.listener_);
    id_ = other.id_;
    other.listener_ = {};
    other.id_ = 0;
    return *this;
}

void PitchSubscription::cancel() {
    if (PitchListener* listener = listener_.get()) listener->cancel(id_);
    listener_ = {};
    id_ = 0;
}

bool PitchSubscription::active() const {
    const PitchListener* listener = listener_.get();
    return listener && listener->has(id_);
}

// ---- Listener ----

PitchListener& PitchListener::shared() {
    static auto* listener = new PitchListener; // never destroyed: subscriptions may outlive static destruction
    return *listener;
}

PitchSubscription PitchListener::subscribe(PitchCallback onPitch, ListenOptions options, VolumeCallback onVolume) {
    if (!onPitch) return {};
    const int id = nextId_++;
    subscribers_.push_back({id, std::move(onPitch), std::move(onVolume), options});
    prune();
    switchOn(options);
    return PitchSubscription(*this, id);
}

void PitchListener::cancel(int id) {
    if (id == 0) return;
    for (Subscriber& s : subscribers_)
        if (s.id == id) s.id = 0;
    prune();
    settle();
}

bool PitchListener::has(int id) const {
    return id != 0 &&
           std::any_of(subscribers_.begin(), subscribers_.end(), [id](const Subscriber& s) { return s.id == id; });
}

void PitchListener::prune() {
    if (delivering_) return;
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.id == 0 || !s.onPitch; });
}

void PitchListener::settle() {
    if (delivering_) return;
    if (subscribers_.empty()) switchOff();
    else if (measuringVolume_ && !anyWantsVolume()) {
        AudioProcess::enableRecordVolumeCal(0);
        measuringVolume_ = false;
    }
}

bool PitchListener::anyWantsVolume() const {
    return std::any_of(subscribers_.begin(), subscribers_.end(),
                       [](const Subscriber& s) { return s.id != 0 && s.options.volume; });
}

TuneCallBackDelegate PitchListener::slotHandler() {
    return TuneCallBackDelegate(bind(this, &PitchListener::onReading));
}

void PitchListener::switchOn(const ListenOptions& joining) {
    if (joining.freshSession) AudioProcess::resetAudioSession(kListeningSession);
    // The screen that held the results before (a score under a tuner laid over it) gets them back when the
    // listening stops; its own callback stays registered meanwhile, only the mode is taken.
    const AndroidCallbackHelper* helper = AndroidCallbackHelper::existing();
    const int held = helper ? helper->audioMode : AndroidCallbackHelper::NoneMode;
    if (held != AndroidCallbackHelper::TunerMode) modeBefore_ = held;
    else if (!listening_) modeBefore_.reset();
    AudioProcess::audioCallBackWith(slotHandler(), static_cast<int>(AudioResultMode::Tuner));
    AudioProcess::startTune();
    AudioProcess::enableChordCal(0);
    AudioProcess::enableTuneCal(1);
    if (joining.generalCalculation) AudioProcess::enableCal(1);
    AudioProcess::setTuneType(static_cast<int>(joining.tuneType));
    AudioProcess::enableES(0);
    if (anyWantsVolume()) {
        AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate(bind(this, &PitchListener::onVolume)));
        AudioProcess::startRecordVolume();
        AudioProcess::enableRecordVolumeCal(1);
        measuringVolume_ = true;
    }
    listening_ = true;
}

void PitchListener::switchOff() {
    if (!listening_) return;
    AudioProcess::enableTuneCal(0);
    if (measuringVolume_) AudioProcess::enableRecordVolumeCal(0);
    measuringVolume_ = false;
    listening_ = false;
    // Only while the slot is still this listener's: a screen that registered since keeps what it chose.
    AndroidCallbackHelper* helper = AndroidCallbackHelper::existing();
    if (helper && modeBefore_ && helper->audioMode == AndroidCallbackHelper::TunerMode &&
        helper->tunerCallback == slotHandler())
        helper->setAudioMode(*modeBefore_);
    modeBefore_.reset();
}

void PitchListener::onReading(float fre, float amp) {
    const std::size_t count = subscribers_.size(); // those who join now hear from the next reading on
    ++delivering_;
    for (std::size_t i = 0; i < count; ++i) {
        const Subscriber& s = subscribers_[i];
        // A fault ends that subscriber's handling of this reading, not the others'.
        if (s.id != 0) guard("pitch listener", [&] { s.onPitch(fre, amp); }); // the callback skips a dead owner
    }
    --delivering_;
    const bool hadAny = count > 0;
    prune();
    if (hadAny) settle();
}

void PitchListener::onVolume(float db) {
    const std::size_t count = subscribers_.size();
    ++delivering_;
    for (std::size_t i = 0; i < count; ++i) {
        const Subscriber& s = subscribers_[i];
        if (s.id != 0 && s.options.volume) guard("pitch listener volume", [&] { s.onVolume(db); });
    }
    --delivering_;
    prune();
    if (count > 0) settle();
}

} // namespace pellomar
