#pragma once
// A throw-away /proc- and /sys-like directory for the Linux counter sources, and a clock the
// test steps by hand.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace QuorvaneTest {

class ProcRoot {
public:
    ProcRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-proc-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~ProcRoot() { std::filesystem::remove_all(_path); }
    ProcRoot(const ProcRoot&) = delete;
    ProcRoot& operator=(const ProcRoot&) = delete;

    const std::string& Path() const { return _path; }

    void Write(const std::string& relative, const std::string& content) const
    {
        const std::filesystem::path file = _path + "/" + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content;
    }

    void Remove(const std::string& relative) const { std::filesystem::remove_all(_path + "/" + relative); }

    // A /sys/block entry as the kernel makes it for a disk with a device behind it.
    void AddBlockDevice(const std::string& name) const
    {
        std::filesystem::create_directories(_path + "/sys/block/" + name);
        std::filesystem::create_symlink("../../devices/" + name, _path + "/sys/block/" + name + "/device");
    }

private:
    std::string _path;
};

struct ManualClock {
    std::chrono::nanoseconds now{std::chrono::seconds(1000)};
    auto Function()
    {
        return [this] { return now; };
    }
};

} // namespace QuorvaneTest
