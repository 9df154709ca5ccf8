// The live-classroom and script test page ("testg", opened from the developer panel): opens a lesson in preview,
// enters the live-classroom rooms as teacher or student with a typed channel and user, switches the API test server,
// wipes the stored settings, moves a button about, and on its first frame runs self-checks of the script bridge,
// the JSON writers and the live-class drawing command, whose results go to the log.
#pragma once

#include "devscenes/classroom/testg_rules.h"
#include "platform/ui/immediate_gui.h"

#include <cstdint>
#include <map>
#include <string>

namespace pellomar {

template <class T>
class Type;

class testg : public GuiPage {
public:
    static void describe(Type<testg>& type);

    void backScene();
    void testZEZErizuz();
    void ontestMove();
    void testStudent();
    void testTeacher();
    void clearPreferf();
    void onTestServer(bool on);
    void testTunePath();
    void openUrl();
    void testJson();
    void test();
    void replace();
    static std::string list2String(const std::vector<int>& values) { return devscenes::list2String(values); }

    /// The last channel typed for a room, for the rest of the process.
    static inline std::string mChannelId;
    static inline std::uint32_t mUid = 0;
    static inline std::map<std::uint32_t, int> mChannelUserList;
    /// The live-channel service's app id (32 lower-case hexadecimal characters), from the settings.
    static std::string appId();

    /// The typed fields, as the page holds them.
    std::string lessonId, userId, channel, tuneOffset, url;
    bool bTestMove = false;
    float lastFreOff = 0;
    devscenes::TuneState lastTuneState = devscenes::TuneState::None;
    devscenes::TuneTipsState lastTuneTipsState = devscenes::TuneTipsState::None;

protected:
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;

private:
    void testArrArr2Json();
    void testKalimba(int keys, int interval);
    void testSort();
    void testLua();
    void testDraw();
    /// Typed text for a room's parameters; a toast and false when it holds "&" or "=".
    bool spliceable(const std::string& typed);
    void field(ImmediateGui& gui, const std::string& words, const std::string& name, std::string& text, float width);

    std::string tip_;
};

} // namespace pellomar
