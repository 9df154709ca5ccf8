// How the app core reaches its servers. `app/` hands it to the API client (request headers, HTTP DNS, failure
// handling); until then requests go out plainly through the HTTP client. Replies come back on the main thread.
#pragma once

#include "platform/base/callback.h"
#include "platform/net/http.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

using ApiFields = std::vector<std::pair<std::string, std::string>>;
/// Success (a 2xx answer) and the reply's text.
using ApiReply = Callback<void(bool ok, const std::string& text)>;

struct ApiSender {
    /// Sends to `base` + `path` (an empty base is the API server's): GET fields go into the query, POST fields are
    /// form fields.
    using Send = std::function<void(HttpMethod method, const std::string& base, const std::string& path,
                                    const ApiFields& fields, ApiReply reply)>;
    static Send& wired();
    static void send(HttpMethod method, const std::string& base, const std::string& path, const ApiFields& fields,
                     ApiReply reply);
};

/// "a b&c" as "a+b%26c": UTF-8 bytes as %XX, a space as "+".
std::string formEncode(std::string_view text);

} // namespace pellomar
