// How good the network is, measured as the exam check's network step reads it: round trips to the API server, each
// turned into a quality value, fed to the caller one after another.
//
// Values: 1 excellent, 2 good, 3 fair, 4 poor (all usable), 5 very poor, 6 disconnected, 0 unknown, 8 still
// measuring. The first report is 8; each probe then reports its own value.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace pellomar {

class Timer;

namespace NetworkQuality {
constexpr int kUnknown = 0, kExcellent = 1, kGood = 2, kFair = 3, kPoor = 4, kVeryPoor = 5, kDisconnected = 6,
              kMeasuring = 8;
}

/// The quality of one probe: whether the server answered at all, and the round trip in milliseconds.
int networkQualityOf(bool answered, double roundTripMs);

class NetworkQualityProbe : public Trackable {
public:
    static constexpr int kProbes = 5;
    static constexpr double kTimeout = 3;

    NetworkQualityProbe();
    ~NetworkQualityProbe() override;

    /// Starts measuring: `report` hears 8 at once, then one value a probe, `probes` probes a second apart. A probe
    /// runs again only once the one before has answered or timed out.
    void start(Callback<void(int quality)> report, int probes = kProbes);
    void stop();
    bool running() const { return running_; }

private:
    void probe();
    void answered(bool reached, std::chrono::steady_clock::time_point sent);

    Callback<void(int)> report_;
    int left_ = 0;
    bool running_ = false;
    std::uint64_t round_ = 0;
    std::shared_ptr<Timer> next_;
};

} // namespace pellomar
