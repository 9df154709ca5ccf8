/*
 * Checks that a request for a picture or a sound answers exactly once, with a null pointer on
 * failure, and that a media address resolves to the lesson's local copy once that file exists. The
 * fixture's callback counts the answers and keeps the latest outcome, so a test resets the count
 * between requests.
 */
#include "content/lessons/lesson_data.h"
#include "game_kit/media/material_media.h"
#include "platform/audio/audio_clip.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"
#include "pellomar_dirs.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pellomar {
namespace {

class MaterialMediaTest : public ::testing::Test {
protected:
    MaterialMedia::PictureDone countPicture() {
        return bind(&owner, [this](std::shared_ptr<Sprite> picture) {
            ++answers;
            got = picture != nullptr;
        });
    }
    testing::TestWorld world;
    Trackable owner;
    int answers = 0;
    bool got = false;
};

TEST_F(MaterialMediaTest, APictureOrItsFailureAnswersOnce) {
    MaterialMedia::picture(std::string(PELLOMAR_SOURCE_DIR) + "/assets/kit/art/mascot.svg", countPicture());
    world.frames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(got);
    answers = 0;
    MaterialMedia::picture("/no/such/picture.png", countPicture());
    world.frames(3);
    EXPECT_EQ(answers, 1) << "a failure answers too";
    EXPECT_FALSE(got);
    answers = 0;
    // Adds 1 only for a null clip, so the count shows both that the call answered before returning
    // and that it brought no sound.
    MaterialMedia::sound("", bind(&owner, [this](std::shared_ptr<AudioClip> clip) { answers += !clip; }));
    EXPECT_EQ(answers, 1) << "nothing to fetch answers at once";
}

TEST_F(MaterialMediaTest, TheLessonsCopyIsReadWhenItIsThere) {
    LessonData& lesson = LessonData::Instance();
    lesson.type = 0;
    lesson.lessonId = "7";
    const std::string url = "http://example.invalid/media/cat.svg";
    // The spaces around the address are trimmed off. This check has to come before the file is
    // written, because the same address then gives the local path.
    EXPECT_EQ(MaterialMedia::source(" " + url + " "), url) << "no copy yet: the address itself";
    const std::string local = MaterialMedia::lessonPath(url);
    ASSERT_TRUE(local.ends_with("/cat.svg"));
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    ASSERT_TRUE(writeFileAtomic(local, std::string_view("<svg/>")));
    EXPECT_EQ(MaterialMedia::source(url), local);
    EXPECT_EQ(MaterialMedia::source(""), "");
}

} // namespace
} // namespace pellomar
