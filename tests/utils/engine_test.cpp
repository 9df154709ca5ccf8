/*
 * Checks that singletons are made on request and then shared, that platform predicates follow the
 * profile in force, and that a few engine helpers return exact records and paths. Component
 * singletons live on scene nodes, so those tests build a TestWorld first and run a frame after a
 * destroy before looking at the result. The platform profile is static state that outlives a
 * single test.
 */
#include "log_capture.h"
#include "support/test_world.h"
#include "utils/engine/platform_util.h"
#include "utils/engine/singletons.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

struct Counter : Singleton<Counter> {
    int value = 0;
};
class Keeper : public OplexSingleton<Keeper> {};
class Local : public OplexNormalSingleton<Local> {};
class Mono : public CMonoSingleBase<Mono> {};

TEST(SingletonTest, PlainSingletonIsMadeOnce) {
    Counter::Instance().value = 3;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    // Direct construction stays possible. Its 0 beside the shared 3 shows that the state belongs
    // to the object behind Instance(), not to the type.
    Counter separate;
    EXPECT_EQ(separate.value, 0);
    EXPECT_EQ(Counter::Instance().value, 3);
}

TEST(SingletonTest, KeptComponentIsFoundOrMadeAndRemade) {
    testing::TestWorld world;
    Node& existing = world.scene().addRoot("Holder");
    Keeper& placed = existing.add<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &placed);
    EXPECT_TRUE(existing.keptAcrossScenes());
    // The raw reference dangles once the component is gone, so a Ref, which then turns false, does
    // the watching.
    Ref<Keeper> old(&placed);
    Keeper::Instance()->Destroy();
    world.frames(1);
    EXPECT_FALSE(old);
    Keeper* made = Keeper::Instance();
    ASSERT_TRUE(made);
    // A node made on demand takes the qualified type name with dots in place of `::`.
    EXPECT_EQ(made->node().name(), "pellomar.(anonymous namespace).Keeper");
}

TEST(SingletonTest, SceneComponentDiesWithAnyOfItsKind) {
    testing::TestWorld world;
    Ref<Local> first(Local::Instance());
    Local& extra = world.scene().addRoot("Extra").add<Local>();
    extra.destroy();
    world.frames(1);
    EXPECT_FALSE(first); // the registered one went with the extra one
    EXPECT_NE(Local::Instance(), nullptr);
}

TEST(SingletonTest, MonoSingleBaseMakesOneNamedNode) {
    testing::TestWorld world;
    testing::CapturedLog log;
    Mono* a = Mono::Instance();
    Mono* b = Mono::GetInstance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->node().name(), "pellomar.(anonymous namespace).Mono.mono");
    EXPECT_EQ(log.count("单例初始化"), 1);
}

TEST(PlatformUtilTest, ProfilesDecideThePredicates) {
    // Put back by the last line. A failed EXPECT does not leave the function, so that line is
    // still reached.
    PlatformProfile saved = PlatformUtil::profile();
    EXPECT_TRUE(PlatformUtil::isAndroid());
    EXPECT_FALSE(PlatformUtil::isEditor());
    EXPECT_EQ(PlatformUtil::PlatformName(), "Android");
    PlatformUtil::setProfile({RuntimePlatform::OSXEditor});
    EXPECT_TRUE(PlatformUtil::isIOS() && PlatformUtil::isEditor() && PlatformUtil::isMacOS());
    EXPECT_FALSE(PlatformUtil::isAndroid());
    EXPECT_EQ(PlatformUtil::PlatformName(), "Android");

    struct Case {
        int width, height;
        bool learning;
    };
    // Width over height is 1.6, 1.33, 1.5 and 0.56, so 1.5 itself is already too wide. The
    // portrait case shows that the sides are not swapped: 1334 / 750 would be 1.78.
    for (Case c : {Case{1920, 1200, false}, Case{1024, 768, true}, Case{1500, 1000, false}, Case{750, 1334, true}}) {
        PlatformUtil::setProfile({RuntimePlatform::Android, "x", c.width, c.height});
        EXPECT_EQ(PlatformUtil::isLearningMachine(), c.learning) << c.width << "x" << c.height;
    }
    PlatformUtil::setProfile({RuntimePlatform::Android, "rk3288 Droidlogic box", 1624, 750});
    EXPECT_TRUE(PlatformUtil::isKirrow());
    EXPECT_TRUE(PlatformUtil::isiPhoneXScreen());
    EXPECT_FALSE(PlatformUtil::isiPhoneX());
    // One pixel more than the accepted 1624 is enough to fail.
    PlatformUtil::setScreenSize(1625, 750);
    EXPECT_FALSE(PlatformUtil::isiPhoneXScreen());
    PlatformUtil::setProfile(saved);
}

} // namespace
} // namespace pellomar

#include "utils/engine/engine_tools.h"
#include "utils/geometry/vector_geometry.h"

namespace pellomar {
namespace {

TEST(EngineToolsTest, DialogRecordsAndPaths) {
    CWindowsView esld = CWindowsView::Init();
    EXPECT_EQ(esld.defExt, ".esld");
    EXPECT_EQ(esld.flags, 530952);
    CWindowsView png = CWindowsView::Init2("png", "t");
    EXPECT_EQ(png.defExt, "png");
    EXPECT_EQ(png.filter, "png文件(*.png)|*.png");
    EXPECT_EQ(png.maxFile, 256);
    EXPECT_THROW(CWindowsView::OpenPath("png"), std::runtime_error);

    testing::TestWorld world;
    Node& root = world.scene().addRoot("Root");
    Node& leaf = root.addChild("A").addChild("B");
    // The path starts below the given ancestor, so "Root" is not part of it; a node outside that
    // subtree gives an empty path.
    EXPECT_EQ(CTransform::GetParentPath(root, leaf), "A/B");
    Node& other = world.scene().addRoot("Other");
    EXPECT_EQ(CTransform::GetParentPath(root, other), "");
}

} // namespace
} // namespace pellomar
