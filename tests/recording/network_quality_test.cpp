/*
 * Checks how a round trip is graded into a quality number, and how a timed probe reports such
 * grades to its handler. The handler hears kMeasuring inside start() itself and then one grade for
 * each probe, until the count given to start() is used up or stop() is called. The probe tests
 * move the world's time on to let answers arrive.
 */
#include "platform/net/http.h"
#include "recording/multivideo/network_quality.h"
#include "recording_fixture.h"

namespace pellomar::testing {
namespace {

TEST(NetworkQualityRule, ARoundTripGivesItsQuality) {
    struct Case {
        bool answered;
        double ms;
        int quality;
    };
    // The lower end of a grade belongs to it: 99.9 is still 1 and 100 is already 2. Without an
    // answer the time is ignored and the grade is 6; a negative time or NaN measures nothing and
    // gives 0.
    for (const Case& c : std::vector<Case>{{true, 0, 1},
                                           {true, 99.9, 1},
                                           {true, 100, 2},
                                           {true, 250, 3},
                                           {true, 799, 4},
                                           {true, 800, 5},
                                           {true, 5000, 5},
                                           {false, 10, 6},
                                           {true, -1, 0},
                                           {true, std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(networkQualityOf(c.answered, c.ms), c.quality) << c.answered << " " << c.ms;
}

using NetworkQualityTest = RecordingTest;

TEST_F(NetworkQualityTest, ProbesTheServerOnceASecondAfterSayingItMeasures) {
    NetworkQualityProbe probe;
    std::vector<int> heard;
    Trackable owner;
    probe.start(bind(&owner, [&](int q) { heard.push_back(q); }), 3);
    ASSERT_EQ(heard, std::vector<int>{NetworkQuality::kMeasuring});
    ASSERT_TRUE(until([&] { return heard.size() == 2; }));
    world.seconds(0.5f);
    EXPECT_EQ(heard.size(), 2u) << "the next probe waits a second";
    // Three probes and the first notice make four entries.
    ASSERT_TRUE(until([&] { return heard.size() == 4; }));
    // Starts at 1 to skip kMeasuring. The real round trip varies, so a range is checked and not
    // one grade.
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_TRUE(heard[i] >= NetworkQuality::kExcellent && heard[i] <= NetworkQuality::kPoor) << heard[i];
    EXPECT_FALSE(probe.running());
    world.seconds(2);
    EXPECT_EQ(heard.size(), 4u) << "three probes and no more";
}

TEST_F(NetworkQualityTest, WithoutANetworkEveryProbeIsDisconnectedAndAStoppedProbeIsSilent) {
    HttpClient::setReachability(Reachability::NotReachable);
    NetworkQualityProbe probe;
    std::vector<int> heard;
    Trackable owner;
    probe.start(bind(&owner, [&](int q) { heard.push_back(q); }), 2);
    world.seconds(1.5f);
    EXPECT_EQ(heard, (std::vector<int>{NetworkQuality::kMeasuring, NetworkQuality::kDisconnected,
                                       NetworkQuality::kDisconnected}));
    // Reachability is set on the class and not on a probe, so it has to be put back here; the
    // silence below then comes from stop() alone.
    HttpClient::setReachability(Reachability::ViaLocalArea);

    heard.clear();
    probe.start(bind(&owner, [&](int q) { heard.push_back(q); }), 5);
    probe.stop();
    world.seconds(2);
    EXPECT_EQ(heard, std::vector<int>{NetworkQuality::kMeasuring}) << "an answer after the stop is not reported";
}

} // namespace
} // namespace pellomar::testing
