// The device's location service as the engine sees it: whether the user allows it, a start and a stop, its state
// while it starts, and the last fix it had. The answers come from a back end that the program installs; without one
// the user has not enabled the service, and nothing starts.
//
//   if (location::isEnabledByUser()) location::start();
//   while (location::status() == location::Status::Initializing) co_await wait::seconds(1);
//   if (location::status() == location::Status::Running) use(location::lastData());
//   location::stop();
#pragma once

namespace pellomar::location {

enum class Status { Stopped, Initializing, Running, Failed };

struct Fix {
    float latitude = 0, longitude = 0, altitude = 0;
    float horizontalAccuracy = 0, verticalAccuracy = 0;
    /// Seconds since 1970 when the fix was taken.
    double timestamp = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool isEnabledByUser() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual Status status() = 0;
    virtual Fix lastData() = 0;
};

/// The back end in use, or null. The caller keeps it alive while installed.
Backend* backend();
void setBackend(Backend* backend);

bool isEnabledByUser();
void start();
void stop();
Status status();
Fix lastData();

} // namespace pellomar::location
