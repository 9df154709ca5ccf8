/*
 * Checks installing the packaged Lua scripts through local_assets::update and reading them back
 * with readScripts. The fixture writes two scripts into the packaged folder, clears the install
 * folder and answers the API calls itself. The tests then spoil the archive, garble the reply or
 * change a script, and look at what the update makes of it.
 */
#include "app/launch/local_assets.h"

#include "core/net/api_sender.h"
#include "platform/io/files.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar {
namespace {

class LocalAssetsTest : public ::testing::Test {
protected:
    LocalAssetsTest() {
        fs::create_directories(folders().packaged + "/lua/Panels");
        writeFileAtomic(folders().packaged + "/lua/Main.lua", std::string_view("return 1\n"));
        writeFileAtomic(folders().packaged + "/lua/Panels/Home.lua", std::string_view("return {}\n"));
        // An install left by an earlier test would turn the first start into a later one.
        fs::remove_all(local_assets::installFolder());
        ApiSender::wired() = [](const ApiCall&, ApiReply reply) {
            reply(true, R"({"error":0,"data":{"assetbundle_version":"1","is_open_update":true}})");
        };
    }
    ~LocalAssetsTest() override { ApiSender::wired() = nullptr; }
    bool update(bool force) {
        std::optional<bool> result;
        local_assets::update(
            force, [](float, const std::string&) {}, [&](bool ok) { result = ok; });
        // No answer by the time update returns counts as a failure, so this helper suits replies
        // that arrive during the call.
        return result.value_or(false);
    }
    testing::TestWorld world;
};

TEST_F(LocalAssetsTest, AFirstStartInstallsTheScripts) {
    EXPECT_TRUE(update(false));
    auto scripts = local_assets::readScripts();
    ASSERT_TRUE(scripts);
    EXPECT_EQ(scripts->size(), 2u);
    // The packaged lua/Main.lua is listed in lower case, with assets/ in front.
    EXPECT_EQ(scripts->front().first, "assets/lua/main.lua");
}

TEST_F(LocalAssetsTest, ABrokenArchiveFailsTheUpdateAndRepairMendsIt) {
    ASSERT_TRUE(update(false));
    const std::string archive = local_assets::installFolder() + "lua.ab";
    const auto size = fs::file_size(archive);
    writeFileAtomic(archive, std::string(size, 'x')); // same size, other bytes
    EXPECT_FALSE(update(false));
    // Forcing installs over the spoilt archive, at which the plain update gave up.
    EXPECT_TRUE(update(true));
    EXPECT_TRUE(local_assets::readScripts());
}

TEST_F(LocalAssetsTest, AGarbledIndexReplyIsAskedAgainThenTheScriptsAreInstalledAnyway) {
    int asks = 0;
    ApiSender::wired() = [&](const ApiCall&, ApiReply reply) {
        ++asks;
        reply(true, "<html><body><h1>502 Bad Gateway</h1></body></html>");
    };
    std::optional<bool> result;
    local_assets::update(false, [](float, const std::string&) {}, [&](bool ok) { result = ok; });
    // The answer comes only as frames run; 600 of them bound the wait.
    for (int i = 0; i < 600 && !result; ++i) world.frames();
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    EXPECT_EQ(asks, 3);
    EXPECT_TRUE(local_assets::readScripts());
}

TEST_F(LocalAssetsTest, ChangedPackagedScriptsAreInstalledAgain) {
    ASSERT_TRUE(update(false));
    writeFileAtomic(folders().packaged + "/lua/Main.lua", std::string_view("return 2\n"));
    ASSERT_TRUE(update(false));
    auto scripts = local_assets::readScripts();
    ASSERT_TRUE(scripts);
    EXPECT_EQ(scripts->front().second, "return 2\n");
}

} // namespace
} // namespace pellomar
