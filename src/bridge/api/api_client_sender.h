// The app core's sends (`ApiSender`) made through the API client; the start-up wiring sets it as the core's sender.
#pragma once

#include "core/net/api_sender.h"

namespace pellomar {

/// One `APIRequest` for the call: its base, method, fields and time-out. A quiet call has its own failure handler
/// that gives up at once, so that it is neither resent nor toasted.
void sendThroughApiClient(const ApiCall& call, ApiReply reply);

} // namespace pellomar
