// How the app core reaches its servers without seeing the API client. The start-up wiring hands every send to that
// client, so a send gets what every request of the app gets: the common headers, HTTP DNS, the sign-out when the
// server says the session is gone, two resends and the failure toast. Replies come back on the main thread.
//
//   ApiSender::send({.method = HttpMethod::Get, .path = "asset_boudle_info", .fields = {{"platform", "1"}},
//                    .timeout = 5},
//                   bind(this, &Launch::onIndex));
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

/// One request to a server of the app.
struct ApiCall {
    HttpMethod method = HttpMethod::Get;
    /// An empty base is the edition's API server; a path that is a whole URL needs none.
    std::string base;
    std::string path;
    /// GET fields go into the query, the others' are form fields.
    ApiFields fields;
    /// Seconds before the request gives up; 0 keeps the API client's own.
    double timeout = 0;
    /// Gives up at the first failure, with no resend and no toast: for checks the child did not ask for.
    bool quiet = false;
};

struct ApiSender {
    using Send = std::function<void(const ApiCall& call, ApiReply reply)>;
    /// Where sends go; the start-up wiring sets it. A send before that fails at once, with an error line.
    static Send& wired();
    static void send(const ApiCall& call, ApiReply reply);
    static void send(HttpMethod method, const std::string& base, const std::string& path, const ApiFields& fields,
                     ApiReply reply) {
        send(ApiCall{method, base, path, fields}, std::move(reply));
    }
};

/// "a b&c" as "a+b%26c": UTF-8 bytes as %XX, a space as "+".
std::string formEncode(std::string_view text);

} // namespace pellomar
