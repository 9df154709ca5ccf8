/*
 * Points the sound loader and the picture loader at a server that keeps sending, and checks that
 * each stops near its own size bound and answers once, with an error and no media. Each case wraps
 * its loader so that both answer with a flag and an error text, which lets one loop check them
 * alike.
 */
#include "content/images/image_loader.h"
#include "game_kit/media/web_audio.h"
#include "game_kit/media/web_picture.h"
#include "platform/audio/audio_decode.h"
#include "platform/render/texture.h"
#include "support/endless_server.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace pellomar {
namespace {

TEST(WebMediaTest, AFileWithoutEndIsStoppedAtItsKindsBound) {
    testing::TestWorld world;
    // The loaders' callbacks are bound to this object, so it has to outlive both loads.
    Trackable owner;
    struct Case {
        const char* what;
        std::int64_t bound;
        std::function<void(const std::string& url, std::function<void(bool got, std::string error)>)> load;
    };
    const Case cases[] = {
        {"a sound", kMaxSoundFileBytes,
         [&](const std::string& url, std::function<void(bool, std::string)> done) {
             WebAudio::load(url, bind(&owner, [done](std::shared_ptr<AudioClip> clip, std::string error) {
                                done(clip != nullptr, std::move(error));
                            }));
         }},
        {"a picture", ImageLoader::kMaxPictureBytes,
         [&](const std::string& url, std::function<void(bool, std::string)> done) {
             WebPicture::load(url, bind(&owner, [done](std::shared_ptr<Sprite> sprite, std::string error) {
                                  done(sprite != nullptr, std::move(error));
                              }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::EndlessServer server;
        int answers = 0;
        // Starts as true so that the check below passes only if the answer really set it to false.
        bool got = true;
        std::string error;
        c.load(server.url("/file"), [&](bool loaded, std::string why) {
            ++answers;
            got = loaded;
            error = std::move(why);
        });
        ASSERT_TRUE(world.until([&] { return answers > 0; }, 30));
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(got);
        // Looks for the wording of the size limit, so that a failed connection or an undecodable
        // file cannot pass for it.
        EXPECT_NE(error.find("allowed"), std::string::npos) << error;
        // What the line's buffers held when it was stopped may come on top.
        EXPECT_LT(server.sent(), c.bound + c.bound / 2);
    }
}

} // namespace
} // namespace pellomar
