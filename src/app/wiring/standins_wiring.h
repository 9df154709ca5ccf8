// The host app and the smart ukulele that stand in for the outside, and the bridge's hooks into the app core.
#pragma once

#include <string>
#include <vector>

namespace pellomar::server {
class SampleServer;
}

namespace pellomar::app {

/// Installs the host stand-in (uploads to `serverOrigin`) and the simulated ukulele, points the API client at the
/// server, and connects the bridge to the user, the scene stack, the toasts and the trace. Once, at start-up.
/// `cameraVideo`: a video that the simulated cameras film instead of their test card (empty: the card).
void wireStandins(const std::string& serverOrigin, const std::string& cameraVideo = {});
void unwireStandins();
/// The words scenarios use to reach the outside: host calls and messages, the ukulele, and the embedded server
/// (none when the app uses another).
/// Without an embedded server, the words that count hits and posts read them from `serverLogs`.
void addStandinWords(server::SampleServer* sampleServer, const std::vector<std::string>& serverLogs);

} // namespace pellomar::app
