/*
 * Checks the pools by counting what they create, retire and destroy. Objects go from a batch to
 * the caller, back to a free list, and out again through the size limit or through age, which
 * advances only with the times passed to the update.
 */
#include "log_capture.h"
#include "platform/scene/node.h"
#include "support/test_world.h"
#include "utils/collections/object_pools.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using Pool = CObjectPool<std::string, std::shared_ptr<int>>;

struct Counts {
    int made = 0, died = 0, destroyed = 0;
};

// The callbacks keep a reference to the counts, so the counts must outlive the pool.
Pool countingPool(Counts& counts) {
    Pool pool;
    pool.d_ObjCreateEvent = [&counts](const std::string&) { return std::make_shared<int>(++counts.made); };
    pool.d_ObjDeathEvent = [&counts](const std::string&, std::shared_ptr<int>&) { ++counts.died; };
    pool.d_ObjDestroyEvent = [&counts](const std::string&, std::shared_ptr<int>&) { ++counts.destroyed; };
    return pool;
}

TEST(ObjectPoolTest, BatchesLimitsAndRepeats) {
    testing::CapturedLog log;
    Counts counts;
    Pool pool = countingPool(counts);
    auto first = pool.S_GetObj("bird");
    EXPECT_EQ(counts.made, 5);
    for (int n = 0; n < 4; ++n) pool.S_GetObj("bird");
    EXPECT_EQ(counts.made, 5);
    // A count of −2 makes three objects here, one to return and two spare, which takes the total
    // from 5 to 8.
    pool.S_GetObj("fish", -2);
    EXPECT_EQ(counts.made, 8);

    pool.S_SetToDeathList("bird", first);
    // Returning the same object twice runs the death event again and logs a warning, but the free
    // list keeps one entry.
    pool.S_SetToDeathList("bird", first);
    EXPECT_EQ(counts.died, 2);
    EXPECT_EQ(log.count("元素重复死亡"), 1);
    EXPECT_EQ(pool.o_poolDic["bird"].deathList.size(), 1u);

    pool.S_SetInfo("ant", 20, 160);
    std::vector<std::shared_ptr<int>> many;
    // All 21 are taken before one is returned, since a returned object could be handed out again.
    // The limit of 20 then destroys the last one.
    for (int n = 0; n < 21; ++n) many.push_back(pool.S_GetObj("ant", 1));
    for (auto& obj : many) pool.S_SetToDeathList("ant", obj);
    EXPECT_EQ(pool.o_poolDic["ant"].deathList.size(), 20u);
    EXPECT_EQ(counts.destroyed, 1);
}

TEST(ObjectPoolTest, IdleFreeObjectsExpire) {
    Counts counts;
    Pool pool = countingPool(counts);
    pool.S_Update(100);
    auto obj = pool.S_GetObj("bird", 1);
    pool.S_SetToDeathList("bird", obj);
    // An age of exactly 160 still survives; 161 does not. The step from 260 to 261 is also just
    // long enough for a refresh, which needs a full second since the last.
    pool.S_Update(260);
    EXPECT_EQ(counts.destroyed, 0);
    pool.S_Update(261);
    EXPECT_EQ(counts.destroyed, 1);
    EXPECT_FALSE(pool.o_poolDic.contains("bird"));

    Pool timing = countingPool(counts);
    timing.S_Update(10.0f);
    EXPECT_EQ(timing.last_refreshTime, 10.0f);
    timing.S_Update(10.5f);
    EXPECT_EQ(timing.last_refreshTime, 10.0f);
    timing.S_Update(11.0f);
    EXPECT_EQ(timing.last_refreshTime, 11.0f);
}

struct Note : I_WeObjectPool<int> {
    // Starts at a value no key here uses, so the 7 can only come from the init call.
    int id = -1;
    void S_Init(const int& onlyId) override { id = onlyId; }
};

TEST(ObjectPoolTest, SelfInitialisingElementsAndSceneParents) {
    CWeObjectPool<int, I_WeObjectPool<int>> pool;
    auto note = pool.S_GetObj<Note>(7, 0);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->id, 7);
    EXPECT_EQ(pool.deathDic[7].size(), 2u);
    pool.S_SetToDeathList(7, note);
    EXPECT_EQ(pool.deathDic[7].size(), 3u);

    testing::TestWorld world;
    OpxObjectPool<std::string, std::shared_ptr<int>> scenePool;
    Node& father = scenePool.ObjectPoolFather();
    EXPECT_EQ(&father, &scenePool.ObjectPoolFather());
    EXPECT_TRUE(father.name().ends_with(".OpxObjectPool.Father"));
    scenePool.Clear();
    EXPECT_FALSE(scenePool.objectPoolFather);
}

} // namespace
} // namespace pellomar
