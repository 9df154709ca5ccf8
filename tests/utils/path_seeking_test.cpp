/*
 * Tests the path-seeking adapter with an agent that answers on demand. The adapter asks the agent
 * for a path, receives it through the stored callback, and moves the role along it on each update,
 * raising events that the test collects in order.
 */
#include "utils/geometry/path_seeking.h"

#include "log_capture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "support/test_world.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace Module::SeekPath;

/// A path-finding stand-in: the straight line, answered when the test says so.
class LineAgent : public I_RoleSeekPathAgent {
public:
    std::shared_ptr<I_RoleSeekPathAgent> S_GetNewObj() override { return std::make_shared<LineAgent>(); }
    void S_SetRoleRoot(Node&) override {}
    void S_StartSeekPath(glm::vec3 start, glm::vec3 target) override {
        // Remembers which agent was asked, since the test creates only the prototype itself. The
        // pointer owns nothing and is valid only as long as the adapter's agent lives.
        ++requests;
        pending = {start, target};
        last = this;
    }
    glm::vec3 S_GetWallReboundOffect(glm::vec3, glm::vec3, float, float) override { return glm::vec3(1, 2, 3); }
    void S_GetPathCallback(std::function<void(std::vector<glm::vec3>)> callback) override {
        answer = std::move(callback);
    }
    void S_Romove() override {}
    // Needs a callback set beforehand; calling an empty std::function throws.
    void reply() { answer(pending); }

    std::function<void(std::vector<glm::vec3>)> answer;
    std::vector<glm::vec3> pending;
    int requests = 0;
    static inline LineAgent* last = nullptr;
};

struct Events : Trackable {
    std::vector<std::string> seen;
};

TEST(PathSeekingTest, StagesEventsAndSpeed) {
    testing::TestWorld world;
    Path_RoleSeekPathAdapter::seekPathAgent = std::make_shared<LineAgent>();
    auto adapter = Path_RoleSeekPathAdapter::S_GetNewObj();
    Node& role = world.scene().addRoot("Role");
    adapter->S_SetRoleRoot(role);
    Events events;
    adapter->parameter.d_ReachedTarget.add(bind(&events, [&events] { events.seen.push_back("reached"); }));
    adapter->parameter.d_PathCalculationComplate.add(bind(
        &events, [&events](std::vector<glm::vec3>, int i) { events.seen.push_back("stage" + std::to_string(i)); }));

    adapter->S_StartSeekPath({8, 0, 0});
    // A request made while the first is unanswered isn't passed on, so the role heads for x = 8,
    // not 9.
    adapter->S_StartSeekPath({9, 0, 0});
    EXPECT_EQ(LineAgent::last->requests, 1);
    LineAgent::last->reply();
    EXPECT_TRUE(adapter->IsRuning());
    // The adapter isn't updated by the world's frames, so each frame is followed by a manual
    // update.
    auto run = [&](float seconds) {
        double until = Time::now() + seconds;
        while (Time::now() < until) {
            world.frames(1);
            adapter->S_Update();
        }
    };
    run(1.0f);
    EXPECT_NEAR(role.transform().position().x, 4, 0.2f);
    adapter->parameter.setMoveSpeed(8);
    // One second brought the role to about x = 4. The remaining 4 units at speed 8 take 0.5 s:
    // still running after 0.45 s, finished after 0.55 s.
    run(0.45f);
    EXPECT_TRUE(adapter->IsRuning());
    run(0.1f);
    EXPECT_FALSE(adapter->IsRuning());
    EXPECT_EQ(events.seen, (std::vector<std::string>{"stage0", "reached", "stage1"}));
    EXPECT_EQ(adapter->S_GetWallReboundOffect({}, {}, 1, 1), glm::vec3(1, 2, 3));

    events.seen.clear();
    // A path of one point counts as reached within the call, with no stage event.
    adapter->S_StartRun({{0, 0, 0}});
    EXPECT_EQ(events.seen, std::vector<std::string>{"reached"});
    EXPECT_FALSE(adapter->IsRuning());

    testing::CapturedLog log;
    Path_SeekPathObstacle::obstacleObj = nullptr;
    EXPECT_EQ(Path_SeekPathObstacle::S_GetNewObj(role, E_ObcType::Circle, {}, {}), nullptr);
    EXPECT_EQ(log.count("寻路障碍物无法创建"), 1);
    // The prototype is static, so it is cleared here and doesn't reach other tests.
    Path_RoleSeekPathAdapter::seekPathAgent = nullptr;
}

} // namespace
} // namespace pellomar
