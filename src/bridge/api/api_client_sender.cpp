/*
 * Turns the core's `ApiCall` into one `APIRequest`: maps the method to a request code, sets the
 * time-out and sends with the reply wrapped as callback.
 */
#include "bridge/api/api_client_sender.h"

#include "bridge/api/api_request.h"

#include <memory>

namespace pellomar {

namespace {
int methodCode(HttpMethod method) {
    switch (method) {
    case HttpMethod::Head: return APIRequest::kHttpMethodHEAD;
    case HttpMethod::Post: return APIRequest::kHttpMethodPOST;
    case HttpMethod::Put: return APIRequest::kHttpMethodPUT;
    case HttpMethod::Delete: return APIRequest::kHttpMethodDELETE;
    case HttpMethod::Patch: return APIRequest::kHttpMethodPath;
    case HttpMethod::Get: break;
    }
    return APIRequest::kHttpMethodGET;
}
} // namespace

void sendThroughApiClient(const ApiCall& call, ApiReply reply) {
    auto request = APIRequest::Create(call.base);
    // Zero or less keeps the request's default of 30 seconds.
    if (call.timeout > 0) request->SetTimeOut(call.timeout);
    // Left empty, `Send` makes its own handle, which resends twice and then toasts.
    std::shared_ptr<HttpReqFailHandle> handle;
    if (call.quiet) {
        handle = std::make_shared<HttpReqFailHandle>();
        handle->silent = true;
    }
    request->Send(methodCode(call.method), call.path, call.fields,
                  detached([reply](APIRequest&, bool ok, const std::string& text) { reply(ok, text); }), "",
                  std::move(handle));
}

} // namespace pellomar
