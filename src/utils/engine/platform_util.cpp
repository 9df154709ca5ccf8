/*
 * Answers platform and device questions from one process-wide profile that is read afresh on each
 * call, so a change of profile or screen size shows in the next answer. The predicates overlap: an
 * OSXEditor profile counts as iOS, editor and macOS at once.
 */
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {
PlatformProfile& current() {
    static PlatformProfile profile;
    return profile;
}
bool is(RuntimePlatform platform) { return current().platform == platform; }
} // namespace

const PlatformProfile& PlatformUtil::profile() { return current(); }
// Replaces the whole profile, screen size included, so a size set earlier is lost unless the new
// profile carries it.
void PlatformUtil::setProfile(PlatformProfile profile) { current() = std::move(profile); }
void PlatformUtil::setScreenSize(int width, int height) {
    current().screenWidth = width;
    current().screenHeight = height;
}

bool PlatformUtil::isAndroid() { return is(RuntimePlatform::Android); }
bool PlatformUtil::isIOS() { return is(RuntimePlatform::IPhonePlayer) || is(RuntimePlatform::OSXEditor); }
bool PlatformUtil::isEditor() { return is(RuntimePlatform::WindowsEditor) || is(RuntimePlatform::OSXEditor); }
bool PlatformUtil::isWin() { return is(RuntimePlatform::WindowsEditor) || is(RuntimePlatform::WindowsPlayer); }
bool PlatformUtil::isWinEditor() { return is(RuntimePlatform::WindowsEditor); }
bool PlatformUtil::isMacOS() { return is(RuntimePlatform::OSXPlayer) || is(RuntimePlatform::OSXEditor); }
bool PlatformUtil::isiPhoneX() { return !isAndroid() && isIOS() && current().hostSaysIPhoneX; }
bool PlatformUtil::isiPhoneXScreen() { return current().screenWidth == 1624 || current().screenHeight == 1624; }
bool PlatformUtil::isLearningMachine() {
    // The height test prevents a division by zero. An Android screen of 1024x768 gives 1.33 and
    // passes; 1200x800 gives exactly 1.5 and does not.
    if (!isAndroid() || current().screenHeight <= 0) return false;
    return static_cast<float>(current().screenWidth) / static_cast<float>(current().screenHeight) < 1.5f;
}
bool PlatformUtil::isKirrow() { return current().deviceModel.find("Droidlogic") != std::string::npos; }

} // namespace pellomar
