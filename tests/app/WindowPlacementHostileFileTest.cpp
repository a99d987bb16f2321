// The position file as a link or a special file: the load reads through a link, the save
// writes through nothing and says why.
#include "app/WindowPlacement.h"

#include "tests/platform/FileSystemTestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Quorvane;
using Quorvane::Testing::FileSystemTestFolder;
namespace fs = std::filesystem;

namespace {

// Fake target with one 1920x1080 screen at the origin that only stores what it is given. Position
// starts at (11,22) and location at Manual, so a test can tell whether the load moved or centred
// it.
class OneScreenWindow : public IWindowPlacementTarget {
public:
    QPoint Position() const override { return position; }
    void SetPosition(QPoint physical) override { position = physical; }
    void SetWindowStartupLocation(WindowStartupLocation where) override { location = where; }
    std::vector<QRect> ScreenBounds() const override { return {QRect(0, 0, 1920, 1080)}; }

    QPoint position{11, 22};
    WindowStartupLocation location = WindowStartupLocation::Manual;
};

const std::string Name = "window_settings.json";
// The exact text a save of (300,180) produces, with CRLF line ends and a two-space indent. The
// last test compares the saved file to it byte for byte.
const std::string Written = "{\r\n  \"X\": 300,\r\n  \"Y\": 180\r\n}";

} // namespace

TEST(WindowPlacementHostileFile, LoadReadsThroughALink)
{
    FileSystemTestFolder folder;
    FileSystemTestFolder elsewhere;
    elsewhere.Write("position", Written);
    // The settings name in folder is a link to a file in another folder, so the expected (300,180)
    // can only come from reading through the link.
    fs::create_symlink(elsewhere / "position", folder / Name);
    OneScreenWindow window;
    QPoint current;
    LoadWindowSettings(folder / Name, window, current);
    EXPECT_EQ(window.position, QPoint(300, 180));
    EXPECT_EQ(window.location, WindowStartupLocation::Manual);
}

TEST(WindowPlacementHostileFile, LoadCentresForAFileBeyondTheReadLimit)
{
    FileSystemTestFolder folder;
    // A valid position followed by whitespace past 1 MiB.
    folder.Write(Name, Written + std::string(std::size_t{1024} * 1024, ' '));
    OneScreenWindow window;
    QPoint current;
    // The text before the padding is a valid position, so centring and current staying at (0,0)
    // can only come from the size.
    LoadWindowSettings(folder / Name, window, current);
    EXPECT_EQ(window.location, WindowStartupLocation::CenterScreen);
    EXPECT_EQ(current, QPoint(0, 0));
}

TEST(WindowPlacementHostileFile, SaveRefusesLinksAndSpecialFilesAndSaysWhy)
{
    FileSystemTestFolder folder;
    FileSystemTestFolder elsewhere;
    elsewhere.Write("target", "kept");
    fs::create_symlink(elsewhere / "target", folder / "link.json");
    // A named pipe under a settings name, made with mode 0644; the test stops here if it cannot be
    // made.
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0644), 0);
    const OneScreenWindow window;
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"link.json", "is a symbolic link; not written"}, {"fifo.json", "is not a regular file; not written"}};
    for (const auto& c : cases) {
        const std::optional<std::string> failure = SaveWindowSettings(folder / c.name, window, {300, 180});
        ASSERT_TRUE(failure) << c.name;
        // The message must hold the full path, one space and the reason, as in "<folder>/link.json
        // is a symbolic link; not written".
        EXPECT_NE(failure->find((folder / c.name).string() + " " + c.why), std::string::npos) << *failure;
    }
    // After both refusals the link and the pipe still exist and the link's target still reads
    // "kept", so nothing was written through either.
    EXPECT_TRUE(fs::is_symlink(folder / "link.json"));
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.json"));
    EXPECT_EQ(elsewhere.Read("target"), "kept");

    // A plain name in the same folder saves with no failure, so the refusals come from the kind of
    // file and not from the folder.
    EXPECT_EQ(SaveWindowSettings(folder / Name, window, {300, 180}), std::nullopt);
    EXPECT_EQ(folder.Read(Name), Written);
}
