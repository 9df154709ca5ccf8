// A pause or a resume has HTTP DNS resolve the servers' host names, once each, and only while the switch is on.
#include "app/main/main_ui_scene.h"
#include "bridge/api/api_request.h"
#include "bridge/api/http_dns_tool.h"
#include "platform/net/http.h"
#include "standins/server/sample_server.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar {
namespace {

// The DNS tool is one instance for the whole process, so its state is cleared both before and
// after a test.
class HttpDnsWarmUp : public ::testing::Test {
protected:
    HttpDnsWarmUp() {
        HttpClient::setReachability(Reachability::ViaLocalArea);
        // The process id keeps test programs running side by side out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("pellomar-dns-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "samples");
        server = std::make_unique<server::SampleServer>(server::ServerSettings{root / "samples", root / "data"});
        EXPECT_TRUE(server->start());
        APIRequest::useServer(server->baseUrl());
        // Built once `useServer` has been given the local server's address, so that lookups go
        // there and not out to the network.
        dns.DNSUrlList = {APIRequest::kWebOrigin + "d?dn=", APIRequest::kWebOrigin + "d?dn="};
        dns.cachedDomainIp.clear();
        dns.testedDomainTime.clear();
        dns.queryTimes = 0;
    }
    // The order matters: the switch goes off first, two frames let pending work run, and HTTP is
    // shut down before the server and its folder go.
    ~HttpDnsWarmUp() override {
        APIRequest::bUseHttpDNS = false;
        dns.cachedDomainIp.clear();
        dns.queryTimes = 0;
        world.frames(2);
        HttpClient::shutdownGlobal();
        server.reset();
        std::filesystem::remove_all(root);
    }

    // Declared first and so destroyed last, after the server.
    testing::TestWorld world;
    HttpDNSTool& dns = HttpDNSTool::Instance();
    std::filesystem::path root;
    std::unique_ptr<server::SampleServer> server;
};

TEST_F(HttpDnsWarmUp, ResolvesTheServersHostOnceAndOnlyWhileTheSwitchIsOn) {
    const std::string host = HttpDNSTool::getHostName(APIRequest::kAPIBaseUrl);
    EXPECT_EQ(MainUIScene::httpDnsHosts(), std::vector<std::string>{host}) << "API and web origin: one server";

    MainUIScene::warmUpHttpDns();
    EXPECT_EQ(dns.queryTimes, 0) << "the switch is off";

    APIRequest::bUseHttpDNS = true;
    MainUIScene::warmUpHttpDns();
    // The query is counted at once, but its answer comes later, hence the wait for an address
    // below.
    EXPECT_EQ(dns.queryTimes, 1);
    ASSERT_TRUE(world.until([&] { return dns.getIp(host).has_value(); }));
    EXPECT_EQ(*dns.getIp(host), "127.0.0.1");

    // The address is in the cache now, so the count has to stay at 1.
    MainUIScene::warmUpHttpDns();
    EXPECT_EQ(dns.queryTimes, 1) << "a host with an address is not asked for again";
}

} // namespace
} // namespace pellomar
