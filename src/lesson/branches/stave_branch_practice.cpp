/*
 * Keeps one maker function for the whole program: installMaker replaces it, and Create calls
 * whichever one is there at that moment.
 */
#include "lesson/branches/stave_branch_practice.h"

namespace pellomar {

namespace {
std::function<IStaveBranchPractice*(Node&)>& maker() {
    // Built on the first call, so a maker can be installed even during static initialisation.
    static std::function<IStaveBranchPractice*(Node&)> m;
    return m;
}
} // namespace

IStaveBranchPractice* IStaveBranchPractice::Create(Node& parent) { return maker() ? maker()(parent) : nullptr; }

void IStaveBranchPractice::installMaker(std::function<IStaveBranchPractice*(Node& parent)> m) {
    maker() = std::move(m);
}

} // namespace pellomar
