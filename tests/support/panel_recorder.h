// The script panels a test's code asks to show, recorded in place of the panel scripts: each panel's name, and the
// data handed to the last one. Toasts and the stack's pops are taken and dropped.
#pragma once

#include "core/lua/panel_manager.h"

#include <string>
#include <vector>

namespace pellomar::testing {

struct PanelRecorder {
    std::vector<std::string> panels;
    Value lastData;

    /// Hands the panel manager this recorder's front ends; `release` hands it none again.
    void install() {
        auto shown = scriptCallable(
            [this](std::span<const Value> args) {
                panels.push_back(args.empty() ? "" : args[0].asText());
                if (args.size() > 2) lastData = args[2];
                return Value();
            },
            "ShowPanel");
        auto quiet = scriptCallable([](std::span<const Value>) { return Value(); }, "Quiet");
        PanelManager::Instance().Init(Value(ValueEntries{{"ShowPanel", Value(shown)},
                                                         {"ShowToast", Value(quiet)},
                                                         {"HideToast", Value(quiet)},
                                                         {"PopStackLayer", Value(quiet)}}));
    }
    static void release() { PanelManager::Instance().Init(Value(ValueEntries{})); }
};

} // namespace pellomar::testing
