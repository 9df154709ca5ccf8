/*
 * Swaps members of a JSON reply for values of another type, to try out how a client copes. One
 * entry point changes a random share of members at all depths, the other each direct member of the
 * payload. Both return text that isn't a JSON object or array unchanged, and both draw from the
 * caller's generator, so its state decides the outcome.
 */
#include "standins/server/retype.h"

#include "standins/server/routes.h"

#include <vector>

namespace pellomar::server {

namespace {
// The chance for each member visited, so about one in four is changed.
constexpr double kRetypedShare = 0.25;

// On loopback, where nothing listens: an app that follows it meets a refused connection, not the wide network.
Json longAddress() { return "http://127.0.0.1:9/" + std::string(5000, 'a') + ".png"; }

/// What may stand where a member of this type was due.
std::vector<Json> wrongFor(const Json& value) {
    if (value.is_string()) return {7, true, Json::array({"a", 1}), Json::object(), longAddress()};
    if (value.is_number()) return {"12 apples", false, Json::array({1}), Json::object(), nullptr};
    if (value.is_boolean()) return {"yes", 1, Json::array(), Json::object()};
    if (value.is_array()) return {Json::object(), "list", 3, true};
    if (value.is_object()) return {Json::array(), "object", 3, false};
    return {"null", 0, Json::array()};
}

class Retyper {
public:
    Retyper(std::mt19937_64& chance, double share) : chance_(chance), share_(share) {}

    void walk(Json& node, bool top) {
        if (node.is_object()) {
            // The top "data" member is never replaced itself, but the walk goes on into it, so the
            // reply keeps its outer shape.
            for (auto& [key, value] : node.items()) visit(value, top && key == "data");
        } else if (node.is_array()) {
            for (auto& item : node) visit(item, false);
        }
    }
    int changed() const { return changed_; }
    void change(Json& value) {
        auto choices = wrongFor(value);
        value = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(chance_)];
        ++changed_;
    }
    // Depth first; an empty object or array has no leaf, so the result may be null. The pointer
    // leads into the tree and holds only until that part is changed.
    Json* firstLeaf(Json& node) {
        if (node.is_object())
            for (auto& [key, value] : node.items())
                if (Json* leaf = firstLeaf(value)) return leaf;
        if (node.is_array())
            for (auto& item : node)
                if (Json* leaf = firstLeaf(item)) return leaf;
        return node.is_primitive() ? &node : nullptr;
    }

private:
    void visit(Json& value, bool keep) {
        // A replaced member isn't walked into. The draw is below 1, so a share of 1 replaces each
        // member that isn't kept.
        if (!keep && std::uniform_real_distribution<double>(0, 1)(chance_) < share_) return change(value);
        walk(value, false);
    }

    std::mt19937_64& chance_;
    double share_;
    int changed_ = 0;
};
} // namespace

std::string retypeMembers(const std::string& json, std::mt19937_64& chance) {
    Json reply = Json::parse(json, nullptr, false);
    if (reply.is_discarded() || !reply.is_structured()) return json;
    Retyper retyper(chance, kRetypedShare);
    retyper.walk(reply, true);
    // Small replies often escape the draw; changing the first leaf then makes sure that something
    // is wrong, unless there is no leaf.
    if (retyper.changed() == 0) {
        Json* leaf = retyper.firstLeaf(reply.contains("data") ? reply["data"] : reply);
        if (leaf && leaf != &reply) retyper.change(*leaf);
    }
    return reply.dump();
}

std::string retypeEveryMember(const std::string& json, std::mt19937_64& chance) {
    Json reply = Json::parse(json, nullptr, false);
    if (reply.is_discarded() || !reply.is_structured()) return json;
    // The object test comes first because looking up a key by name in an array throws.
    const bool hasData = reply.is_object() && reply.contains("data") && reply["data"].is_structured();
    Retyper retyper(chance, 1);
    retyper.walk(hasData ? reply["data"] : reply, false);
    return reply.dump();
}

} // namespace pellomar::server
