/*
 * Measures the connection by timing a chain of HEAD requests and grading each reply. start()
 * reports the measuring value and sends the first request; answered() grades it, reports it and
 * sets a one-second timer that calls probe() again until the count runs out. A round number,
 * raised by every stop(), separates the current run from replies still under way from an earlier
 * one.
 */
#include "recording/multivideo/network_quality.h"

#include "bridge/api/api_request.h"
#include "core/timing/timer.h"
#include "platform/net/http.h"

#include <array>
#include <string>

namespace pellomar {

namespace {
/// The slowest round trip (ms) of each usable quality, best first.
constexpr std::array<double, 4> kRoundTripLimits = {100, 200, 400, 800};
} // namespace

int networkQualityOf(bool answered, double roundTripMs) {
    if (!answered) return NetworkQuality::kDisconnected;
    // Written as a negated comparison so that NaN, which fails every comparison, ends here
    // together with negative times.
    if (!(roundTripMs >= 0)) return NetworkQuality::kUnknown;
    // Limits are exclusive and the index is offset by kExcellent: 99 ms gives 1, 100 ms gives 2,
    // and 800 ms passes them all.
    for (std::size_t i = 0; i < kRoundTripLimits.size(); ++i)
        if (roundTripMs < kRoundTripLimits[i]) return static_cast<int>(i) + NetworkQuality::kExcellent;
    return NetworkQuality::kVeryPoor;
}

NetworkQualityProbe::NetworkQualityProbe() = default;
NetworkQualityProbe::~NetworkQualityProbe() { stop(); }

void NetworkQualityProbe::start(Callback<void(int)> report, int probes) {
    // Ends any earlier run first, which drops its timer and makes its pending reply stale.
    stop();
    report_ = std::move(report);
    left_ = std::max(1, probes);
    running_ = true;
    report_(NetworkQuality::kMeasuring);
    probe();
}

void NetworkQualityProbe::stop() {
    running_ = false;
    // A request already sent is not cancelled here; its reply no longer matches this number and is
    // ignored.
    ++round_;
    if (next_) Timer::DelTimer(next_);
    next_.reset();
}

void NetworkQualityProbe::probe() {
    if (!running_) return;
    const auto sent = std::chrono::steady_clock::now();
    if (HttpClient::reachability() == Reachability::NotReachable) {
        // With no network the result is reported at once, without a request, and still uses up one
        // probe.
        answered(false, sent);
        return;
    }
    // Any answer of the API server counts, whatever its status: the round trip is what is measured.
    auto request = HttpRequest::create(HttpMethod::Head, APIRequest::Create()->_baseURL);
    request->timeout(kTimeout);
    const std::uint64_t round = round_;
    request->send(bind(this, [this, sent, round](const HttpResponse& r) {
        if (round == round_) answered(r.status > 0, sent);
    }));
}

void NetworkQualityProbe::answered(bool reached, std::chrono::steady_clock::time_point sent) {
    if (!running_) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    --left_;
    const bool more = left_ > 0;
    // Cleared before the last report, so the callback already sees running() as false.
    if (!more) running_ = false;
    // The report may stop the probe or start another.
    Callback<void(int)> report = report_;
    // Called through the copy because a start() inside the callback replaces report_ while it
    // would be executing.
    report(networkQualityOf(reached, ms));
    if (more && running_) {
        next_ = Timer::AddTimer(1);
        next_->OnCompleted(bind(this, [this] { probe(); }));
    }
}

} // namespace pellomar
