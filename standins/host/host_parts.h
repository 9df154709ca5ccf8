// The host's music player and its USB MIDI driver, as the stand-in host runs them.
#pragma once

#include "platform/script/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar::standin {

class StandinHost;

/// Plays a play list of tracks (JSON objects with `url`, `id`, `title`, `duration`) through the mixer, and tells
/// the listener object about completion, errors, state and index changes by method name.
class MusicPlayer {
public:
    MusicPlayer();
    ~MusicPlayer();
    Value call(StandinHost& host, const std::string& method, const ValueList& args);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

/// Opens the first MIDI input and output ports of the machine, where there are any, and hands notes to the scene
/// object named when the driver was opened.
class MidiDriver {
public:
    MidiDriver();
    ~MidiDriver();
    Value call(StandinHost& host, const std::string& method, const ValueList& args);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar::standin
