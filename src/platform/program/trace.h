// The trace: one JSON object a line (`t`, `kind`, `name`, `text`) for what a run did that a test may check:
// scenes, panels, toasts, requests, host calls and messages, sounds, the answers games judge and errors. Secrets are
// masked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

struct TraceEntry {
    double t = 0;
    std::string kind;
    std::string name;
    std::string text;
};

class Trace {
public:
    /// Starts writing to a file (and keeping entries for scenarios); false when the file cannot be made.
    static bool open(const std::string& path);
    /// Keeps entries in memory without a file.
    static void keep();
    static void close();
    static bool active();

    /// Records one entry at the current app time; does nothing when no trace is open.
    static void write(std::string_view kind, std::string_view name, std::string_view text = {});
    /// The entries kept so far, of one kind or all.
    static std::vector<TraceEntry> entries(std::string_view kind = {});
};

/// Replaces the values of tokens, passwords, keys and secrets in a text by "***".
std::string maskSecrets(std::string_view text);

} // namespace pellomar
