// The native host app that the engine runs inside. The engine calls out by object and method name with plain values
// and gets a plain value back; the host answers later with messages: the name of a scene object, a method of one of
// its described components, and one text. Messages may be sent from any thread and are delivered on the main thread,
// at the start of a frame.
//
//   Value headers = hostCall("activity", "getRequestHeaderDictStr");
//   sendHostMessage("NativeBridgeHelper", "onQiniuUploadComplete", "1");
#pragma once

#include "platform/script/value.h"

#include <functional>
#include <string>
#include <string_view>

namespace pellomar {

class HostApp {
public:
    virtual ~HostApp() = default;
    /// A call on one of the host's objects ("activity", a player, a driver class). Runs on the caller's thread.
    /// An unknown method, or a call the host refuses, throws `ScriptError`.
    virtual Value call(std::string_view object, std::string_view method, const ValueList& args) = 0;
};

/// The host in use, or null when the engine runs without one.
HostApp* hostApp();
/// Installs the host (null removes it). The caller keeps it alive while installed.
void setHostApp(HostApp* host);

/// Calls the installed host; throws `ScriptError` when there is none.
Value hostCall(std::string_view object, std::string_view method, const ValueList& args = {});

/// Queues a message from the host. Thread-safe; dropped with a log line when no engine runs.
void sendHostMessage(std::string object, std::string method, std::string text);
/// Delivers one message now (main thread): the first component of the first node named `object`, in the kept scene
/// or any loaded scene, whose type describes `method`, gets the text. A missing node or method, or a handler that
/// fails, is logged and the message dropped. Returns whether a handler ran.
bool deliverHostMessage(const std::string& object, const std::string& method, const std::string& text);

/// Something the bridge layer can be told about every message, for the trace.
using HostMessageWatcher =
    std::function<void(const std::string& object, const std::string& method, const std::string& text)>;
void setHostMessageWatcher(HostMessageWatcher watcher);

} // namespace pellomar
