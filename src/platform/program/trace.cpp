/*
 * Records what a run does as entries in memory and, while a file is open, as JSON lines as well.
 * One static state holds the file, the switch and the entries, and its mutex guards them all.
 * Opening or keeping turns the switch on, and writing then masks and adds entries until closing
 * turns it off. Closing also drops the entries, so a caller must read them first.
 */
#include "platform/program/trace.h"

#include "platform/data/json.h"
#include "platform/data/regex.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace pellomar {

namespace {
struct TraceState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool keeping = false;
    std::vector<TraceEntry> kept;
};
TraceState& state() {
    static TraceState s;
    return s;
}
} // namespace

std::string maskSecrets(std::string_view text) {
    // A value may sit in JSON, in JSON written inside a JSON text (quotes escaped) or in a form or query (quotes
    // and separators percent-encoded).
    static const Regex secret(
        R"(((?i)(?:\\?["']|%22|%27)?[a-z_\-]*(?:token|password|passwd|pwd|secret|authorization|api[_-]?key|session|phone|account|mobile)[a-z_\-]*(?:\\?["']|%22|%27)?\s*(?:[:=]|%3A|%3D)\s*(?:\\?["']|%22|%27)?)([^"'&,;\s}\\%]+))");
    // Group 1 is the key with its separator and opening quote, which stay: `"token":"abc"` becomes
    // `"token":"***"`.
    return secret.replace(text, "${1}***");
}

bool Trace::open(const std::string& path) {
    TraceState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    // Set whatever fopen returned, so entries are still kept in memory when the file cannot be
    // made.
    s.keeping = true;
    return s.file != nullptr;
}

void Trace::keep() {
    std::lock_guard lock(state().mutex);
    state().keeping = true;
}

void Trace::close() {
    TraceState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.keeping = false;
    s.kept.clear();
}

bool Trace::active() {
    std::lock_guard lock(state().mutex);
    return state().keeping;
}

void Trace::write(std::string_view kind, std::string_view name, std::string_view text) {
    TraceState& s = state();
    {
        // The lock is let go before masking and building the JSON, so other threads do not wait on
        // that work.
        std::lock_guard lock(s.mutex);
        if (!s.keeping) return;
    }
    TraceEntry e{Engine::exists() ? Time::unscaledNow() : 0, std::string(kind), maskSecrets(name), maskSecrets(text)};
    JsonNode line = JsonNode::object();
    line.set("t", std::round(e.t * 1000) / 1000).set("kind", e.kind).set("name", e.name).set("text", e.text);
    const std::string json = line.dump();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fprintf(s.file, "%s\n", json.c_str());
        // Flushed line by line, so a run that dies leaves what it had recorded.
        std::fflush(s.file);
    }
    s.kept.push_back(std::move(e));
}

std::vector<TraceEntry> Trace::entries(std::string_view kind) {
    std::lock_guard lock(state().mutex);
    std::vector<TraceEntry> out;
    for (auto& e : state().kept)
        if (kind.empty() || e.kind == kind) out.push_back(e);
    return out;
}

} // namespace pellomar
