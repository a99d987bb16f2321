#if defined(__linux__)
// The resolver's files as something else may stand in their place: a FIFO, a device, a folder or
// a file far larger than any real one gives no servers and one warning, and never holds the read.
#include "platform/linux/ResolverConf.h"
#include "ProcRootFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace Quorvane::Platform {
namespace {

using namespace std::chrono_literals;

const std::string Servers = "nameserver 192.0.2.53\nnameserver 198.51.100.53\n";

enum class Kind { Text, Missing, Fifo, Device, Folder, OverTheLimit };

struct Case {
    const char* name;
    Kind resolvConf;
    Kind upstream;
    std::vector<std::string> servers;
    std::size_t warnings;
};

// Puts a file of the given kind at <root>/<name> and returns its path.
std::string Make(const QuorvaneTest::ProcRoot& root, const std::string& name, Kind kind, const std::string& text)
{
    const std::string path = root.Path() + "/" + name;
    switch (kind) {
    case Kind::Text: root.Write(name, text); break;
    case Kind::Missing: break;
    case Kind::Fifo: ::mkfifo(path.c_str(), 0600); break;
    case Kind::Device: return "/dev/null";
    case Kind::Folder: root.Write(name + "/inside", text); break;
    case Kind::OverTheLimit:
        // Servers after 2 MiB of blank lines: readable text, but beyond any real resolv.conf.
        root.Write(name, std::string(2 * 1024 * 1024, '\n') + text);
        break;
    }
    return path;
}

class ResolverFilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ResolverFilesTest, OnlyRegularFilesWithinTheLimitGiveServers)
{
    const Case& c = GetParam();
    QuorvaneTest::ProcRoot root;
    std::vector<std::string> warnings;
    ResolverFiles files{
        Make(root, "resolv.conf", c.resolvConf, c.upstream == Kind::Missing ? Servers : "nameserver 127.0.0.53\n"),
        Make(root, "upstream.conf", c.upstream, Servers)};
    auto reading = std::async(std::launch::async, [&] {
        return ReadNameServers(files, [&warnings](const std::string& line) { warnings.push_back(line); });
    });
    if (reading.wait_for(10s) != std::future_status::ready) {
        // Let a read held by a FIFO end, so that the test can report and clean up.
        for (const std::string& path : {files.ResolvConf, files.UpstreamResolvConf})
            if (const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
                ::close(writer);
        ADD_FAILURE() << "the read was still waiting after 10 s";
    }
    std::vector<std::string> texts;
    for (const IpAddress& server : reading.get())
        texts.push_back(server.Text);
    EXPECT_EQ(texts, c.servers);
    EXPECT_EQ(warnings.size(), c.warnings) << (warnings.empty() ? "" : warnings.front());
}

const std::vector<std::string> Both{"192.0.2.53", "198.51.100.53"};
const std::vector<std::string> Stub{"127.0.0.53"};

INSTANTIATE_TEST_SUITE_P(Cases, ResolverFilesTest,
                         ::testing::Values(Case{"RegularFile", Kind::Text, Kind::Missing, Both, 0},
                                           Case{"MissingFile", Kind::Missing, Kind::Missing, {}, 0},
                                           Case{"Fifo", Kind::Fifo, Kind::Missing, {}, 1},
                                           Case{"Device", Kind::Device, Kind::Missing, {}, 1},
                                           Case{"Folder", Kind::Folder, Kind::Missing, {}, 1},
                                           Case{"OverTheLimit", Kind::OverTheLimit, Kind::Missing, {}, 1},
                                           Case{"StubWithUpstream", Kind::Text, Kind::Text, Both, 0},
                                           Case{"StubWithFifoUpstream", Kind::Text, Kind::Fifo, Stub, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Quorvane::Platform
#endif
