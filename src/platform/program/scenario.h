// Scenarios: Lua files that play the real program as a child would, through the screen and the microphone.
//
//   waitUntil "Home/Canvas/Games"
//   tap "Home/Canvas/Games"
//   sing "C4 D4 E4:1"
//   expectText("Game/Canvas/Score", "3")
//
// A failed step stops the run; the report names the line and the step, and shows the visible node tree.
#pragma once

#include "platform/script/value.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace pellomar {

class Node;

class ScenarioRunner {
public:
    enum class State { Running, Passed, Failed };

    explicit ScenarioRunner(std::string file);
    ~ScenarioRunner();

    /// Reads and compiles the file; false (with `report()`) when it cannot.
    bool start();
    /// Lets the scenario go on for one frame.
    State step();
    State state() const { return state_; }
    /// After a failure: the line, the step, the message and the visible node tree.
    const std::string& report() const { return report_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string file_;
    std::string report_;
    State state_ = State::Running;
};

/// A word that the stand-ins of the outside world offer scenarios (make a host call fail, send a host message, press
/// a device's key). `app/` adds them before a run; they are globals of every scenario.
using ScenarioWord = std::function<Value(std::span<const Value>)>;
void addScenarioWord(std::string name, ScenarioWord word);

/// The nodes a person could see now (active in the hierarchy), one a line, indented, with their components.
std::string visibleTree();
/// A node by path ("Root/Child"), tried in every scene from the front one back, or by name when it has no "/".
Node* findNodeAnywhere(const std::string& path);

} // namespace pellomar
