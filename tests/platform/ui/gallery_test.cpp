/*
 * Drives the gallery screen through injected pointer input. The fixture builds a fresh gallery
 * from its template, and the tests tap or drag where a node is found on screen, run frames so that
 * the input takes effect, and then read the controls. Input, frames and checks have to stay in
 * that order. Orientation, the type registry, the template library and the back callback outlive a
 * single test, so they are guarded or reset here.
 */
#include "platform/ui/gallery.h"

#include "../../support/source_assets.h"
#include "../render/fixture.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/scene_back.h"
#include "platform/window/scenario_devices.h"

#include <cstdlib>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

class GalleryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pellomar::testing::useSourceAssets();
        if (!Registry::global().find("RectTransform")) registerUiTypes(Registry::global());
        // The global library outlives the fixture, so this flag lets only the first test set up in
        // a process declare the elements.
        static bool declared = false;
        if (!declared) declareUiElements(TemplateLibrary::global());
        declared = true;
        // The gallery brings its own root, so the canvas made by the base fixture goes first. From
        // here on nodes are reached through root, not canvasNode.
        destroyNow(*canvasNode);
        root = &TemplateLibrary::global().get(Gallery::kTemplate).instantiate();
        gallery = root->get<Gallery>();
        for (int i = 0; i < 3; ++i) {
            if (std::getenv("GALLERY_DEBUG")) {
                auto* c = RectTransform::of(*root->find("cards/songs/list/content"));
                auto* sr = root->find("cards/songs/list")->get<ScrollRect>();
                std::printf("frame %d: content pos %f size %f pivot %f anchors %f %f vel %f view %f\n", i,
                            c->anchoredPosition().y, c->size().y, c->pivot().y, c->anchorMin().y, c->anchorMax().y,
                            sr->velocity().y, RectTransform::of(sr->node())->size().y);
            }
            frames(1);
        }
    }
    void TearDown() override {
        // Orientation is static state, so a portrait test would otherwise hand a portrait screen
        // to the test that runs next.
        Screen::setOrientation(Orientation::Landscape);
        ScreenTest::TearDown();
    }
    // Captures the display even when PELLOMAR_SHOTS is unset, so a failing capture fails the test
    // either way; only the PNG depends on the variable. The ASSERT leaves this helper alone, and
    // the calling test goes on.
    void shoot(const char* name) {
        auto shot = display->capture();
        ASSERT_TRUE(shot);
        if (const char* dir = std::getenv("PELLOMAR_SHOTS")) shot->savePng(std::string(dir) + "/" + name);
    }
    // Gives the point at which a pointer can reach the node. A missing or unreachable node records
    // a failure with the reason and yields (-1, -1), so the test carries on with a tap at that
    // point instead of stopping.
    glm::vec2 where(const char* path) {
        Node* n = root->find(path);
        EXPECT_TRUE(n) << path;
        std::string why;
        auto at = n ? devices.locate(*n, why) : std::nullopt;
        EXPECT_TRUE(at) << why;
        return at.value_or(glm::vec2(-1));
    }
    /// Every card lies wholly on screen.
    void expectCardsOnScreen() {
        // The far edges get half a unit of slack for rounding, the near edges none: on a screen
        // 750 high a card may end at 750.5 but may not start at -0.1.
        for (const char* card : {"cards/buttons", "cards/choices", "cards/words", "cards/songs"}) {
            Rect r = screenRectOf(*root->find(card));
            EXPECT_GE(r.x, 0) << card;
            EXPECT_GE(r.y, 0) << card;
            EXPECT_LE(r.x + r.width, Screen::width() + 0.5f) << card;
            EXPECT_LE(r.y + r.height, Screen::height() + 0.5f) << card;
        }
    }

    Node* root = nullptr;
    Gallery* gallery = nullptr;
    ScreenDevices devices;
};

TEST_F(GalleryTest, ShowsEveryPartAndAnswersTaps) {
    ASSERT_TRUE(gallery);
    if (std::getenv("GALLERY_DEBUG")) {
        auto* c = RectTransform::of(*root->find("cards/songs/list/content"));
        auto* v = RectTransform::of(*root->find("cards/songs/list"));
        std::printf("content pos %f %f size %f %f ; view rect %f %f %f %f\n", c->anchoredPosition().x,
                    c->anchoredPosition().y, c->size().x, c->size().y, screenRectOf(v->node()).x,
                    screenRectOf(v->node()).y, screenRectOf(v->node()).width, screenRectOf(v->node()).height);
        auto r = screenRectOf(c->node());
        std::printf("content screen %f %f %f %f\n", r.x, r.y, r.width, r.height);
        for (const char* p :
             {"cards/buttons/items/sound", "cards/buttons/items/sound/face", "cards/buttons/items/sound/face/check"}) {
            auto r3 = screenRectOf(*root->find(p));
            std::printf("%s %f %f %f %f\n", p, r3.x, r3.y, r3.width, r3.height);
        }
        auto r2 = screenRectOf(*root->find("cards/songs/list/content/song1"));
        std::printf("song1 screen %f %f %f %f\n", r2.x, r2.y, r2.width, r2.height);
    }
    expectCardsOnScreen();
    shoot("gallery-landscape.png");
    PointerInjector::tap(where("cards/buttons/items/play"));
    // The injector works across frames, so the count is read only after a few have run.
    frames(3);
    EXPECT_EQ(gallery->taps, 1);
    // The sound toggle starts on; a tap turns it off.
    auto* sound = root->find("cards/buttons/items/sound")->get<Toggle>();
    EXPECT_TRUE(sound->isOn());
    PointerInjector::tap(where("cards/buttons/items/sound"));
    frames(3);
    EXPECT_FALSE(sound->isOn());
    // Songs scroll; a song further down is covered until then.
    auto* list = root->find("cards/songs/list")->get<ScrollRect>();
    ASSERT_TRUE(list);
    const glm::vec2 middle = where("cards/songs/list");
    // The drag goes 250 units up from the middle of the list and takes 0.3 seconds, so frames must
    // run until the injector is idle. The further 30 let the list coast on its velocity before its
    // position is read.
    PointerInjector::drag(middle, middle + glm::vec2(0, 250), 0.3f);
    while (PointerInjector::busy()) frames(1);
    frames(30);
    EXPECT_LT(list->normalizedPosition().y, 0.9f);
    shoot("gallery-scrolled.png");
    PointerInjector::tap(where("cards/buttons/items/open"));
    frames(20);
    EXPECT_TRUE(root->find("dialog")->activeInHierarchy());
    std::string why;
    // Asks the devices directly because where() would record a failure, and here failure is the
    // wanted answer: the open dialog must make the play button unreachable, with being covered as
    // the reason.
    EXPECT_FALSE(devices.locate(*root->find("cards/buttons/items/play"), why));
    EXPECT_NE(why.find("covered"), std::string::npos) << why;
    shoot("gallery-dialog.png");
    PointerInjector::tap(where("dialog/close"));
    frames(3);
    EXPECT_FALSE(root->find("dialog")->activeInHierarchy());
    // Read last, so that faults caught during the earlier steps count too.
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(GalleryTest, FitsInPortraitToo) {
    Screen::setOrientation(Orientation::Portrait);
    frames(3);
    EXPECT_EQ(display->capture()->width(), 750);
    expectCardsOnScreen();
    shoot("gallery-portrait.png");
    auto* note = root->find("cards/choices/items/note")->get<Dropdown>();
    PointerInjector::tap(where("cards/choices/items/note"));
    frames(3);
    // An ASSERT, so that no picture named for the dropdown is taken while its list is closed.
    ASSERT_TRUE(note->isShown());
    shoot("gallery-dropdown.png");
}

TEST_F(GalleryTest, TheBackButtonAsksTheAppToGoBackInEitherOrientation) {
    int backs = 0;
    // The callback holds a reference to the local counter, so it must be cleared before the test
    // returns. The checks in between are EXPECTs, which lets a failing one still reach the reset
    // at the end.
    SceneBack::leave() = [&backs] { ++backs; };
    PointerInjector::tap(where("back"));
    frames(3);
    EXPECT_EQ(backs, 1);
    Screen::setOrientation(Orientation::Portrait);
    frames(3);
    // The button is located again because turning the screen may have moved it.
    PointerInjector::tap(where("back"));
    frames(3);
    EXPECT_EQ(backs, 2);
    SceneBack::leave() = nullptr;
}

} // namespace
