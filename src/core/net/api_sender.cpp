/*
 * Passes API calls to the sender function wired in, and encodes text for forms.
 */
#include "core/net/api_sender.h"

#include "platform/base/log.h"

namespace pellomar {

ApiSender::Send& ApiSender::wired() {
    static Send send;
    return send;
}

// "a b/c" becomes "a+b%2Fc". Bytes are read as unsigned, which keeps the digit lookup within 0 to
// 15.
std::string formEncode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') out += static_cast<char>(c);
        else if (c == ' ') out += '+';
        else out += '%', out += digits[c >> 4], out += digits[c & 15];
    }
    return out;
}

void ApiSender::send(const ApiCall& call, ApiReply reply) {
    if (wired()) {
        wired()(call, std::move(reply));
        return;
    }
    // The caller still gets its reply, a failure, before `send` returns.
    logError("no API client to send {} to", call.path);
    reply(false, "");
}

} // namespace pellomar
