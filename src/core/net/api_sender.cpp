#include "core/net/api_sender.h"

#include "core/state/service_settings.h"

namespace pellomar {

ApiSender::Send& ApiSender::wired() {
    static Send send;
    return send;
}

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

void ApiSender::send(HttpMethod method, const std::string& base, const std::string& path, const ApiFields& fields,
                     ApiReply reply) {
    if (wired()) {
        wired()(method, base, path, fields, std::move(reply));
        return;
    }
    const bool full = path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0;
    std::string url = full ? path : (base.empty() ? ServiceSettings::apiBase : base) + path;
    if (method == HttpMethod::Get && !fields.empty()) {
        url += url.find('?') == std::string::npos ? "?" : "&";
        for (std::size_t i = 0; i < fields.size(); ++i)
            url += (i ? "&" : "") + formEncode(fields[i].first) + "=" + formEncode(fields[i].second);
    }
    auto request = HttpRequest::create(method, url);
    if (method != HttpMethod::Get)
        for (auto& [name, value] : fields) request->field(name, value);
    request->timeout(10);
    request->send(detached([reply](const HttpResponse& r) { reply(r.ok(), r.body); }));
}

} // namespace pellomar
