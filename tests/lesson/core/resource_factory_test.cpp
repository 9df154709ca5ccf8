/*
 * Checks how BITResourceObjectFactory gets from a resource type to a view: viewTypeOf first folds
 * the type into its family, then the creator registered for that family is called. The
 * registrations belong to the class and not to an object, so a test that adds some has to clear
 * them again.
 */
#include "lesson/resources/bit_resource_object_factory.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace ZIR;

TEST(ResourceFactoryTest, TypesShareTheViewOfTheirFamily) {
    struct Case {
        ResourceType type, view;
    } cases[] = {
        {Resourcetype_ImageAndAudio, ResourceType_Image},
        {ResourceType_ChordNew, ResourceType_Chord},
        {ResourceType_VideoStaveExternal, ResourceType_Stave},
        {ResourceType_NumberedScoreVideo, ResourceType_NumberedScore},
        {ResourceType_MusicalNotationVideo, ResourceType_MusicalNotation},
        {ResourceType_DrumStavePractice, ResourceType_DrumStave},
        {ResourceType_Null, ResourceType_Quiz},
        {ResourceType_Marker, ResourceType_Quiz},
        {ResourceType_BranchTimeline, ResourceType_Quiz},
        {ResourceType_ZqGamePractice, ResourceType_Quiz},
        {ResourceType_GuideGame, ResourceType_Quiz},
        {static_cast<ResourceType>(30), ResourceType_Quiz},
        {ResourceType_Video, ResourceType_Video},
        {ResourceType_MusicalBasisGame, ResourceType_MusicalBasisGame},
    };
    // The type is printed on failure because the loop gives all rows the same line.
    for (auto c : cases) EXPECT_EQ(BITResourceObjectFactory::viewTypeOf(c.type), c.view) << c.type;
}

TEST(ResourceFactoryTest, UnregisteredTypesGiveNothingAndSubTypeReachesOnlyTheGameHost) {
    // Starts from an empty registry, whatever ran before in the same program.
    BITResourceObjectFactory::clearViews();
    EXPECT_EQ(BITResourceObjectFactory::CreateObject(ResourceType_Tuner), nullptr);
    std::vector<int> asked;
    BITResourceObjectFactory::registerView(ResourceType_MusicalBasisGame, [&](int sub) -> IBITResourceObject* {
        asked.push_back(sub);
        return nullptr;
    });
    BITResourceObjectFactory::registerView(ResourceType_Quiz, [&](int sub) -> IBITResourceObject* {
        asked.push_back(sub);
        return nullptr;
    });
    BITResourceObjectFactory::CreateObject(ResourceType_MusicalBasisGame, 63);
    // Marker folds into Quiz, so the quiz creator answers. The 63 is dropped on the way and
    // arrives as -1.
    BITResourceObjectFactory::CreateObject(ResourceType_Marker, 63);
    EXPECT_EQ(asked, (std::vector<int>{63, -1}));
    // hasView folds the type too: GuideGame finds the quiz creator, while Chord's family has none.
    EXPECT_TRUE(BITResourceObjectFactory::hasView(ResourceType_GuideGame));
    EXPECT_FALSE(BITResourceObjectFactory::hasView(ResourceType_Chord));
    // The creators hold a reference to the local vector asked, so they must be gone before it is.
    BITResourceObjectFactory::clearViews();
}

} // namespace
} // namespace pellomar
