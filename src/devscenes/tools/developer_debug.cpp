/*
 * Reads a typed command and applies it to the process-wide log settings. `SetCmd` is the entry
 * that scripts call: it logs the text, has `parseDeveloperCommand` sort it into a kind, and acts
 * on that kind. The parser touches no state, so it can be used without changing the logging.
 */
#include "devscenes/tools/developer_debug.h"

#include "platform/base/log.h"
#include "platform/script/type.h"

#include <algorithm>
#include <cctype>

namespace pellomar {

DeveloperCommand parseDeveloperCommand(const std::string& cmd) {
    std::string lower = cmd;
    // `tolower` is undefined for negative values, which a plain `char` can hold for non-ASCII
    // bytes, hence the unsigned parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> parts;
    std::string part;
    // The added space closes the last part, so no extra push is needed after the loop. "DEBUG = 1"
    // gives "debug" and "1"; the empty pieces between separators are dropped.
    for (char c : lower + " ") {
        if (c == '=' || c == ' ') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    DeveloperCommand out;
    // A command is a word and a value, so "debug" alone stays `Unknown`.
    if (parts.size() < 2) return out;
    if (parts[0] == "debug") {
        out.kind = DeveloperCommand::Kind::Debug;
        out.allLevels = parts[1] == "1";
    } else if (parts[0] == "test02") {
        out.kind = DeveloperCommand::Kind::Test02;
    }
    return out;
}

void DeveloperDebug::describe(Type<DeveloperDebug>& type) { type.staticMethod("SetCmd", &DeveloperDebug::SetCmd); }

bool DeveloperDebug::SetCmd(const std::string& cmd) {
    // Logged as an error so that the line still passes after "debug=0" has narrowed the filter.
    logError("开始命令......000....{}", cmd);
    if (cmd.empty()) return false;
    try {
        logError("开始命令..........{}", cmd);
        const DeveloperCommand command = parseDeveloperCommand(cmd);
        switch (command.kind) {
        case DeveloperCommand::Kind::Debug:
            // Either value turns logging on; the value only chooses the filter, so "debug=0"
            // doesn't silence the log.
            setLogEnabled(true);
            setLogFilter(command.allLevels ? LogLevel::Info : LogLevel::Error);
            return true;
        case DeveloperCommand::Kind::Test02: return true;
        // Unknown commands go on to the log line below and return false.
        case DeveloperCommand::Kind::Unknown: break;
        }
        std::string lower = cmd;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        logError("开始命令.......33...{}", lower);
    } catch (const std::exception& e) {
        logError("DeveloperDebug: {}", e.what());
    }
    return false;
}

} // namespace pellomar
