/*
 * Gathers the key nodes under the two holders into one list sorted by the number in each name, on
 * creation and again whenever `InitPiano` is called, which rebuilds the list from the start.
 */
#include "game_kit/piano/piano_script.h"

#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace pellomar {

namespace {
// The whole name must parse: "12" gives 12, while "12a", an empty name or a number too large for
// the type gives the largest value.
long long keyNumber(const Node& key) {
    const std::string& name = key.name();
    long long value = 0;
    auto [at, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    return error == std::errc{} && at == name.data() + name.size() ? value : std::numeric_limits<long long>::max();
}
} // namespace

std::vector<Node*> keysByNumber(std::vector<Node*> keys) {
    // Stable, so keys with equal numbers keep their gathered order.
    std::stable_sort(keys.begin(), keys.end(), [](const Node* a, const Node* b) { return keyNumber(*a) < keyNumber(*b); });
    return keys;
}

void PianoScript::describe(Type<PianoScript>& type) {
    type.field("listKeys", &PianoScript::listKeys).method("InitPiano", &PianoScript::InitPiano);
}

void PianoScript::onCreated() {
    if (!Instance) Instance = Ref<PianoScript>(this);
    Node& root = node();
    if (root.childCount() > 0) whiteKeys = Ref<Node>(&root.child(0));
    if (root.childCount() > 1) blackKeys = Ref<Node>(&root.child(1));
    InitPiano();
}

void PianoScript::onDestroyed() {
    // A piano that never became the shared one must not clear the reference when it goes.
    if (Instance.get() == this) Instance.reset();
}

void PianoScript::InitPiano() {
    std::vector<Node*> keys;
    for (const char* group : {"WhiteKeys", "BlackKeys"})
        if (Node* holder = node().find(group))
            for (const auto& key : holder->children()) keys.push_back(key.get());
    listKeys.clear();
    for (Node* key : keysByNumber(std::move(keys))) listKeys.emplace_back(key);
}

} // namespace pellomar
