/*
 * Checks the light frames made for a ukulele and the Bluetooth link that carries them. The
 * BleFramesTest cases call the frame functions directly and compare the results with frames built
 * here from the layout. The BleLinkTest cases drive the shared BLEHelper against a simulated
 * ukulele, which records the frames it gets and sends key and battery notifications back. Replies
 * and link events are awaited by running engine frames until a condition holds, so each check
 * comes after its wait. The row test takes the link only as far as the scan, then moves one list
 * row through its states by hand.
 */
#include "bridge/ble/ble_helper.h"
#include "bridge/ble/blue_guitar_item.h"
#include "bridge_fixture.h"
#include "core/events/event_manager.h"
#include "core/events/zq_event_type.h"
#include "core/tools/util_tools.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/controls/selectable.h"
#include "standins/host/ukulele.h"

namespace pellomar::testing {
namespace {

using ble_frames::Frame;

// Offsets count from the start of the frame, so 2 is the first bitmap byte and 19 the last. The
// list is applied after the header, and a byte it leaves out stays 0. An empty list therefore
// gives the "all dark" frame that many cases expect.
Frame frameWith(std::initializer_list<std::pair<int, std::uint8_t>> bytes, std::uint8_t kind = 0x55) {
    Frame frame(20, 0);
    frame[0] = 0xAA;
    frame[1] = kind;
    for (auto [at, value] : bytes) frame[static_cast<std::size_t>(at)] = value;
    return frame;
}

/// Every `step`-th position from `first` to `last`.
std::vector<int> everyFrom(int first, int step, int last) {
    // `step` must be positive, or the loop would not end. `last` is included only when a step
    // lands on it: 2, 6, 10 and so on reaches 142 exactly.
    std::vector<int> out;
    for (int p = first; p <= last; p += step) out.push_back(p);
    return out;
}

/// A frame with every one of `positions` lit, set bit by bit from the layout rather than by the code under test.
Frame frameLighting(const std::vector<int>& positions) {
    // Positions count from 1 and must lie in 1 to 144, since 145 would index byte 20, past the end
    // of the frame. Position 10 goes to byte 2 + 9 / 8 = 3, bit 9 % 8 = 1. Bits are joined with
    // OR, so a position named twice changes nothing.
    Frame frame = frameWith({});
    for (int p : positions)
        frame[static_cast<std::size_t>(2 + (p - 1) / 8)] |= static_cast<std::uint8_t>(1u << ((p - 1) % 8));
    return frame;
}

TEST(BleFramesTest, LedDataSetsTheBitOfEachFrettedPairOnce) {
    struct Case {
        const char* what;
        int strings;
        std::vector<int> pairs;
        bool flag;
        Frame expected;
    };
    // Pairs are string, then fret, and the position is (fret - 1) * strings + string. With 4
    // strings, string 4 at fret 2 is 1 * 4 + 4 = 8, the top bit of byte 2; with positions 1 and 2
    // that makes 0x83. String 3 at fret 36 is 35 * 4 + 3 = 143, bit 6 of byte 19. The flag matters
    // only for fret 0: with it the whole string lights, without it nothing does.
    const std::vector<Case> cases = {
        {"first fret of strings 1 and 2, second of 4", 4, {1, 1, 2, 1, 4, 2}, false, frameWith({{2, 0x83}})},
        {"a position named twice is one LED", 4, {3, 3, 3, 3}, false, frameWith({{3, 0x04}})},
        {"position 143 is the last that lights", 4, {3, 36}, false, frameWith({{19, 0x40}})},
        {"position 144 is never lit", 4, {4, 36}, false, frameWith({})},
        {"past the last fret", 4, {1, 37}, false, frameWith({})},
        {"an open string without the flag", 4, {2, 0}, false, frameWith({})},
        {"a negative fret", 4, {2, -1}, true, frameWith({})},
        {"a trailing odd number", 4, {1, 1, 7}, false, frameWith({{2, 0x01}})},
        {"one number", 4, {3}, true, frameWith({})},
        {"no numbers", 4, {}, true, frameWith({})},
        {"an open string with the flag", 4, {2, 0}, true, frameLighting(everyFrom(2, 4, 142))},
        {"string 4 open stops short of 144", 4, {4, 0}, true, frameLighting(everyFrom(4, 4, 140))},
        {"an open string beside a fret",
         4,
         {1, 0, 2, 3},
         true,
         [] {
             // String 1 open lights 1, 5, 9 up to 141, and string 2 at fret 3 adds 2 * 4 + 2 = 10.
             // The fretted pair must not disturb the open string before it.
             std::vector<int> positions = everyFrom(1, 4, 141);
             positions.push_back(10);
             return frameLighting(positions);
         }()},
        {"six strings", 6, {6, 2, 1, 1}, false, frameLighting({12, 1})},
    };
    for (const auto& c : cases) EXPECT_EQ(BLEHelper::calLedData(c.strings, c.pairs, c.flag), c.expected) << c.what;
}

TEST(BleFramesTest, StringLedDataLightsEveryFretOfOneString) {
    // The step between lit positions is the string count, and the run ends at the last position
    // not above 143. With six strings, string 2 gives 2, 8, 14 up to 140, as the next would be
    // 146. A count of zero strings yields a dark frame.
    EXPECT_EQ(BLEHelper::calStringLedData(4, 1), frameLighting(everyFrom(1, 4, 141)));
    EXPECT_EQ(BLEHelper::calStringLedData(4, 3), frameLighting(everyFrom(3, 4, 143)));
    EXPECT_EQ(BLEHelper::calStringLedData(4, 4), frameLighting(everyFrom(4, 4, 140))) << "its 36th would be 144";
    EXPECT_EQ(BLEHelper::calStringLedData(6, 2), frameLighting(everyFrom(2, 6, 140)));
    EXPECT_EQ(BLEHelper::calStringLedData(0, 1), frameWith({}));
    // Ties the two functions together: one whole string must look the same as that string given as
    // an open pair with the flag set.
    EXPECT_EQ(BLEHelper::calStringLedData(4, 1), BLEHelper::calLedData(4, {1, 0}, true));
}

TEST(BleFramesTest, ChordShapesCustomStringsAndLoudness) {
    // The input holds one fret per string and the last argument shifts the shape up the neck.
    // Unshifted, the open string 1 yields no pair. Shifted by 2, frets 0, 2 and 3 become 2, 4 and
    // 5, so string 1 now appears. The -1 is left out either way and is never shifted into a fret.
    EXPECT_EQ(ble_frames::chordPairs(4, {0, 2, 3, -1}, 0), (std::vector<int>{2, 2, 3, 3}));
    EXPECT_EQ(ble_frames::chordPairs(4, {0, 2, 3, -1}, 2), (std::vector<int>{1, 2, 2, 4, 3, 5}));

    // The empty piece before the comma still takes its place as the pair 0, 0, which lights
    // nothing while the flag is off. What remains is string 3 at fret 4, position 15: byte 3, bit
    // 6, hence 0x40. Text without a dash, or with something other than a number beside it, gives
    // no value at all.
    EXPECT_EQ(ble_frames::parseLightString(",3-4").value(), (std::vector<int>{0, 0, 3, 4}));
    EXPECT_EQ(BLEHelper::calLedData(4, *ble_frames::parseLightString(",3-4"), false), frameWith({{3, 0x40}}));
    EXPECT_FALSE(ble_frames::parseLightString("2-x"));
    EXPECT_FALSE(ble_frames::parseLightString("27"));

    // The lower bound stands in for each random draw, which makes the lists repeatable.
    auto fixedRandom = [](int lo, int) { return lo; };
    std::vector<int> quiet = ble_frames::loudnessPairs(-37.5f, fixedRandom);
    EXPECT_EQ(quiet, (std::vector<int>{1, 18, 1, 17, 1, 16, 1, 15, 1, 14, 1, 13, 1, 12, 1, 11, 1, 10}));

    std::vector<int> loud = ble_frames::loudnessPairs(-20, fixedRandom);
    // Grouping by string keeps the order in which the frets were produced, and the comparisons
    // below depend on that order.
    std::map<int, std::vector<int>> byString;
    for (std::size_t i = 0; i + 1 < loud.size(); i += 2) byString[loud[i]].push_back(loud[i + 1]);
    EXPECT_EQ(byString[1].size(), 18u);
    // The random columns (4, 10, 18 from string 2, 14 to 17 from string 1) hold their least here.
    auto without = [](std::vector<int> frets, std::initializer_list<int> drop) {
        std::vector<int> out;
        for (int f : frets)
            if (std::find(drop.begin(), drop.end(), f) == drop.end()) out.push_back(f);
        return out;
    };
    // Strings 3 and 4 are compared whole, because none of their columns is random.
    EXPECT_EQ(without(byString[2], {4, 10, 18}), (std::vector<int>{7, 6, 8, 5, 9, 1, 3, 11, 13, 2, 12}));
    EXPECT_EQ(byString[3], (std::vector<int>{7, 6, 8, 1, 3, 11, 13, 2, 12}));
    EXPECT_EQ(byString[4], (std::vector<int>{7, 1, 3, 11, 13}));
    EXPECT_EQ(ble_frames::toText({0xAA, 0xBB, 0x50}), "0xAABB50");
}

// Puts the simulated ukulele behind the Bluetooth plugin for the length of one test. BLEHelper is
// a single shared instance, so the plugin has to be set before a test touches the link.
class BleLinkTest : public BridgeTest {
protected:
    BleLinkTest() { setBlePlugin(&ukulele); }
    ~BleLinkTest() override {
        // Runs what is still pending while the ukulele exists, then unhooks it. The plugin is held
        // by pointer and the member dies right after this body, so the order matters.
        frames(2);
        setBlePlugin(nullptr);
    }

    // Takes the link from start to connected, waiting after each step because the next one needs
    // its result: a scan needs the initialized link, and connecting needs a listed device. The
    // last wait also covers the first frame sent, so callers can read frames()[0].
    BLEHelper& connect() {
        BLEHelper& link = BLEHelper::instance();
        link.Initialize();
        EXPECT_TRUE(until([&] { return link.isInitialized; }));
        link.StartScan();
        EXPECT_TRUE(until([&] { return !link.devices().empty(); }));
        EXPECT_EQ(link.devices().size(), 1u) << "only the ukulele is listed";
        link.ConnectToDevice(link.devices()[0]);
        EXPECT_TRUE(until([&] { return link.isConnected && ukulele.frames().size() >= 1; }));
        return link;
    }

    standin::SimulatedUkulele ukulele;
};

TEST_F(BleLinkTest, AChordLightsTheUkuleleAndItsKeyAndBatteryArrive) {
    BLEHelper& link = connect();
    EXPECT_EQ(ukulele.frames()[0], (Frame{0xAA, 0xCC})) << "the battery is asked at once";

    std::vector<int> levels;
    int presses = 0;
    std::vector<std::string> texts;
    // The handlers are added before more frames run, so that they catch the answer to the battery
    // request already sent.
    link.onBatteryLevelUpdate.add(detached([&levels](int level) { levels.push_back(level); }));
    link.onDevicePlayButtonPressed.add(detached([&presses] { ++presses; }));
    link.onGetDeviceMessage.add(detached([&texts](const std::string& t) { texts.push_back(t); }));
    ASSERT_TRUE(until([&] { return !levels.empty(); }));
    EXPECT_EQ(levels[0], 80);
    EXPECT_EQ(link.connectedDevice.BatteryLevel, 80);

    // C major on the ukulele: 0 0 0 3.
    link.TurnOnLight(4, std::vector<std::int8_t>{0, 0, 0, 3}, false, 0);
    ASSERT_GE(ukulele.frames().size(), 2u);
    EXPECT_EQ(ukulele.frames().back(), frameWith({{3, 0x08}})) << "string 4, fret 3: position 12";
    EXPECT_TRUE(ukulele.lit(12));
    EXPECT_EQ(link.GetCurrentTurnOnLight(), (std::vector<int>{4, 3}));
    link.TurnOnLight(4, std::vector<int>{1, 1, 2, 0}, true, true);
    // Position 1 lights for the fretted pair and 2, 6 up to 142 for the open string. Only the
    // second byte tells flashing from steady light: 0x56 against 0x55.
    Frame flashing = BLEHelper::calLedData(4, {1, 1, 2, 0}, true);
    flashing[1] = 0x56;
    EXPECT_EQ(ukulele.frames().back(), flashing) << "the same bitmap, flashing";

    ukulele.pressPlayKey();
    ukulele.setBattery(200);
    ukulele.notify({0xAA, 0x70, 0x00});
    ASSERT_TRUE(until([&] { return texts.size() >= 4; }));
    EXPECT_EQ(presses, 1) << "a frame of another length is only text";
    // 200 travels as the byte 0xC8 and must come out unsigned, not as a negative level.
    EXPECT_EQ(levels.back(), 200);
    EXPECT_EQ(texts, (std::vector<std::string>{"0xAABB50", "0xAA70", "0xAABBC8", "0xAA7000"}));
}

TEST_F(BleLinkTest, FramesWithoutALinkAreDroppedAndTheHeartbeatKeepsTime) {
    LogRecorder log;
    BLEHelper& link = BLEHelper::instance();
    link.TurnOnAllLight();
    EXPECT_TRUE(log.contains("Bluetooth not connected"));
    connect();
    // Counting starts after the connection's own battery request, so only the heartbeat's are
    // seen.
    const std::size_t before = ukulele.frames().size();
    world.seconds(601);
    int batteryRequests = 0;
    for (std::size_t i = before; i < ukulele.frames().size(); ++i)
        if (ukulele.frames()[i] == Frame{0xAA, 0xCC}) ++batteryRequests;
    EXPECT_EQ(batteryRequests, 2) << "at 300 and 600 seconds";

    bool lost = false;
    link.onDeviceConnectFailed.add(detached([&lost] { lost = true; }));
    ukulele.powerOff();
    ASSERT_TRUE(until([&] { return lost; }));
    EXPECT_FALSE(link.isConnected);
    const std::size_t sent = ukulele.frames().size();
    link.SendCaombination("1-1,2-7");
    EXPECT_EQ(ukulele.frames().size(), sent);
}

TEST_F(BleLinkTest, QuietSpellsCostOneFrame) {
    BLEHelper& link = connect();
    const std::size_t before = ukulele.frames().size();
    // Both levels are quiet enough for a dark frame, and the second sends nothing as the lights
    // are already out. The louder -37.5 must get through again.
    link.doLedBlink(-41);
    link.doLedBlink(-45);
    EXPECT_EQ(ukulele.frames().size(), before + 1);
    EXPECT_EQ(ukulele.frames().back(), frameWith({}));
    link.doLedBlink(-37.5f);
    EXPECT_EQ(ukulele.frames().size(), before + 2);
}

TEST_F(BleLinkTest, DeviceRowsDrawTheirRecordsStateAndAnnounceAConnectionOnce) {
    BLEHelper& link = BLEHelper::instance();
    link.Initialize();
    ASSERT_TRUE(until([&] { return link.isInitialized; }));
    link.StartScan();
    ASSERT_TRUE(until([&] { return !link.devices().empty(); }));
    const std::string address = link.devices()[0].Address;
    Ref<GuitarItemData> record = link.guitarItem(address);
    ASSERT_TRUE(record);
    EXPECT_EQ(record.get(), link.guitarItem(address).get()) << "one record a device";
    EXPECT_FALSE(link.guitarItem("no such address"));
    EXPECT_EQ(record->GetItemPath(), "Prefabs/UIBuild/BlueItem");

    // A row as its template lays it out: the button "Image" with the name and the two marks inside.
    Node& row = pellomar::createNode("BlueItem");
    Node& image = row.addChild("Image");
    image.add<Image>();
    image.add<Button>();
    Text& name = image.addChild("Name").add<Text>();
    Node& ing = image.addChild("ing");
    Node& succeed = image.addChild("succeed");
    BlueGuitarItem& item = row.add<BlueGuitarItem>();
    item.sp_white = Sprite::create(std::make_shared<Texture>(4, 4, palette::white));
    item.sp1_line = Sprite::create(std::make_shared<Texture>(4, 4, palette::clear));
    int announced = 0;
    EventManager::Instance().Register(ZqEventType::ConnectSucceed,
                                      detached([&announced](const ValueList&) { ++announced; }));

    // A record fresh from the scan is idle: line sprite, idle name colour and neither mark shown.
    item.Refresh(record);
    EXPECT_EQ(name.text(), record->guitarnameStr);
    EXPECT_EQ(name.color(), UtilTools::hexToColor("FFB654"));
    EXPECT_EQ(image.get<Image>()->sprite(), item.sp1_line.get());
    EXPECT_FALSE(ing.activeSelf());
    EXPECT_FALSE(succeed.activeSelf());

    item.Connecting();
    EXPECT_EQ(record->conectState, 1);
    EXPECT_TRUE(ing.activeSelf());
    EXPECT_EQ(name.color(), BlueGuitarItem::kConnectingNameColor);
    const float before = ing.transform().localEulerAngles().z;
    frames(2);
    EXPECT_NE(ing.transform().localEulerAngles().z, before) << "the connecting mark spins";

    item.Succeed(false);
    item.Succeed(false);
    EXPECT_EQ(announced, 2) << "once a call";
    EXPECT_EQ(record->conectState, 2);
    EXPECT_TRUE(succeed.activeSelf());
    EXPECT_FALSE(ing.activeSelf());
    EXPECT_EQ(name.color(), BlueGuitarItem::kConnectingNameColor) << "the name keeps its colour";

    // Redrawing a connected record announces nothing and spins nothing; a fresh record is idle again.
    item.Refresh(record);
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(item.isconnect);
    item.Refresh(link.resetGuitarItem(address));
    EXPECT_EQ(item.GuitarData->conectState, 0);
    EXPECT_FALSE(succeed.activeSelf());
    EXPECT_EQ(name.color(), UtilTools::hexToColor("FFB654"));
    // The handler refers to the local counter, so it has to go before the test returns.
    EventManager::Instance().UnRegister(std::string("ConnectSucceed"));
}

} // namespace
} // namespace pellomar::testing
