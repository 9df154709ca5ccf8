// The host stand-in: what the native host app does, on a desktop. It answers every host call of the bridge, sends
// the host's messages back, plays and records what a desktop can (uploads reach the server with progress, the album
// is a folder, the clipboard and memory figures are real) and only records what it cannot (chat, push, shop,
// share targets). Scenarios can make any call fail and inject any message.
#pragma once

#include "platform/host/host.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pellomar::standin {

struct HostSettings {
    /// "http://127.0.0.1:PORT/": where uploads go.
    std::string serverOrigin;
    /// The photo album, a plain folder.
    std::string albumFolder;
    /// Where the host keeps its own files (the crash log).
    std::string dataFolder;
    /// The header set the host hands the app, as JSON; empty: none.
    std::string requestHeadersJson;
    std::string channel = "pellomar";
    /// A video that the cameras film instead of their test card; empty: the card.
    std::string cameraVideo;
    /// The audio engine's record file: the sound of the camera's captures.
    std::string recordSoundFile;
    float dpi = 160;
};

class SimulatedCamera;

struct HostCallRecord {
    std::string object, method, args;
};

class StandinHost final : public HostApp {
public:
    explicit StandinHost(HostSettings settings);
    ~StandinHost() override;

    Value call(std::string_view object, std::string_view method, const ValueList& args) override;

    /// The next `count` calls of a method throw, as a failing host would (count < 0: all of them).
    void failCall(const std::string& method, int count = 1);
    /// The media volume (in steps of the maximum, 15) and the headset, as the user changes them; the app hears of it
    /// while it has asked to.
    void setVolume(int volume);
    void setHeadset(bool plugged);
    /// Whether the user grants a permission (4 the microphone, 5 the camera) when the app asks.
    void setPermission(int mode, bool granted);
    /// The device's cameras.
    SimulatedCamera& camera();
    /// A message from the host, as if it had sent it.
    void inject(const std::string& object, const std::string& method, const std::string& text);

    /// Every call so far, oldest first; values of credentials masked.
    std::vector<HostCallRecord> calls() const;
    int count(const std::string& method) const;
    std::string clipboard() const;

    /// Who shows the host's native dialogs; without one a dialog waits for an injected answer.
    std::function<void(const std::string& title, const std::string& message, const std::string& ok,
                       const std::string& cancel)>
        showDialog;
    /// Who shows a web page the app asks the host to open (a help page); without one the call is only recorded.
    std::function<void(const std::string& url)> showPage;
    /// Receives every call and message, for the trace.
    std::function<void(std::string_view kind, std::string_view name, std::string_view text)> trace;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar::standin
