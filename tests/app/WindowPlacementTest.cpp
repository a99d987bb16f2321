/*
 * Drives LoadWindowSettings and SaveWindowSettings through a fake window with two screens,
 * checking the calls the window receives and the caller's current point. A load that finds a
 * position inside a screen moves the window, sets the manual startup location and stores the point
 * in current. A missing, unreadable or out-of-bounds file, or a failing window, ends with only a
 * centre call and current left as it was, while a literal null does nothing at all. A save writes
 * the recorded point, or the window's own position when the recorded point is exactly (0,0), and
 * it must not throw where it cannot write.
 */
#include "app/WindowPlacement.h"

#include "tests/platform/FileSystemReadOnlyMount.h"
#include "tests/platform/FileSystemTestFolder.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <unistd.h>

using namespace Quorvane;
using Quorvane::Testing::FileSystemReadOnlyMount;
using Quorvane::Testing::FileSystemTestFolder;

namespace {

// A primary 1920x1080 monitor and a 1280x1024 one to its left.
class FakeWindow : public IWindowPlacementTarget {
public:
    QPoint Position() const override { return position; }
    void SetPosition(QPoint physical) override
    {
        // The throw comes before the position or the log changes, so after a failed move the log
        // holds only what the load did next.
        if (failSetPosition)
            throw std::runtime_error("cannot move");
        position = physical;
        log += QString("position %1,%2; ").arg(physical.x()).arg(physical.y()).toStdString();
    }
    void SetWindowStartupLocation(WindowStartupLocation location) override
    {
        log += location == WindowStartupLocation::Manual ? "manual; " : "centre; ";
    }
    std::vector<QRect> ScreenBounds() const override
    {
        if (failScreens)
            throw std::runtime_error("no screens");
        // The primary covers x 0..1919 and y 0..1079. The left monitor covers x -1280..-1 and y
        // 0..1023. A point is accepted only if it lies in one of these.
        return {QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)};
    }

    QPoint position{11, 22};
    std::string log;
    bool failScreens = false;
    bool failSetPosition = false;
};

// Save treats exactly (0,0) as no recorded point and writes the window's position instead, while
// (0,5) is written as given.
const QPoint Unrecorded(0, 0);
const QPoint Untouched(7, 7); // what the caller held before the load
const std::string Name = "window_settings.json";

// Builds the same form the save writes, for example Written(-640, 512) gives "{\r\n  \"X\":
// -640,\r\n  \"Y\": 512\r\n}".
std::string Written(int x, int y)
{
    return "{\r\n  \"X\": " + std::to_string(x) + ",\r\n  \"Y\": " + std::to_string(y) + "\r\n}";
}

} // namespace

TEST(WindowPlacement, LoadPlacesTheWindowFromTheFile)
{
    // "null" leaves both the window and current untouched, while "{}" places at (0,0) because
    // missing members read as 0. X 1920 is one past the primary's last column and lies on no other
    // screen, so it centres. (0,1050) is below the left monitor but inside the primary's 1080
    // rows, so it is accepted. A fraction such as 1.0 is not an integer and centres.
    const struct {
        const char* name;
        std::optional<std::string> file; // none: no file at all
        std::string log;
        QPoint current;
    } cases[] = {
        {"no file", std::nullopt, "centre; ", Untouched},
        {"saved position", R"({"X":100,"Y":200})", "position 100,200; manual; ", {100, 200}},
        {"empty object", "{}", "position 0,0; manual; ", {0, 0}},
        {"null", "null", "", Untouched},
        {"last pixel", R"({"X":1919,"Y":1079})", "position 1919,1079; manual; ", {1919, 1079}},
        {"column left + width", R"({"X":1920,"Y":0})", "centre; ", Untouched},
        {"row top + height", R"({"X":0,"Y":1080})", "centre; ", Untouched},
        {"beyond the last pixel", R"({"X":1920,"Y":1080})", "centre; ", Untouched},
        {"one right of the edge", R"({"X":1921,"Y":0})", "centre; ", Untouched},
        {"one below the edge", R"({"X":0,"Y":1081})", "centre; ", Untouched},
        {"above every screen", R"({"X":100,"Y":-20})", "centre; ", Untouched},
        {"left monitor bottom-left pixel", R"({"X":-1280,"Y":1023})", "position -1280,1023; manual; ", {-1280, 1023}},
        {"left monitor row top + height", R"({"X":-1280,"Y":1024})", "centre; ", Untouched},
        {"left monitor last pixel", R"({"X":-1,"Y":1023})", "position -1,1023; manual; ", {-1, 1023}},
        {"below the left monitor's last pixel", R"({"X":-1,"Y":1024})", "centre; ", Untouched},
        {"left monitor column left + width, on the primary",
         R"({"X":0,"Y":1050})",
         "position 0,1050; manual; ",
         {0, 1050}},
        {"left of the left monitor", R"({"X":-1281,"Y":0})", "centre; ", Untouched},
        {"below the left monitor", R"({"X":-1,"Y":1025})", "centre; ", Untouched},
        {"fraction", R"({"X":1.0,"Y":2})", "centre; ", Untouched},
        {"empty file", "", "centre; ", Untouched},
        {"written form", Written(-640, 512), "position -640,512; manual; ", {-640, 512}},
    };
    for (const auto& c : cases) {
        FileSystemTestFolder folder;
        // With no file nothing is written, so the load sees a path that does not exist.
        if (c.file)
            folder.Write(Name, *c.file);
        FakeWindow window;
        QPoint current = Untouched;
        LoadWindowSettings(folder / Name, window, current);
        EXPECT_EQ(window.log, c.log) << c.name;
        EXPECT_EQ(current, c.current) << c.name;
        if (c.file) {
            EXPECT_EQ(folder.Read(Name), *c.file) << c.name; // reading never touches the file
        }
    }
}

TEST(WindowPlacement, LoadFailuresCentreTheWindow)
{
    FileSystemTestFolder folder;
    folder.Write(Name, R"({"X":5,"Y":6})");
    FakeWindow noScreens;
    noScreens.failScreens = true;
    FakeWindow immovable;
    immovable.failSetPosition = true;
    // A throw from ScreenBounds or from SetPosition both end in just "centre; " with current
    // unchanged. For the immovable window, the throw happens before anything is logged.
    for (FakeWindow* window : {&noScreens, &immovable}) {
        QPoint current = Untouched;
        LoadWindowSettings(folder / Name, *window, current);
        EXPECT_EQ(window->log, "centre; ");
        EXPECT_EQ(current, Untouched);
    }
    // A directory under the settings name is a read failure and also centres.
    std::filesystem::create_directory(folder / "folder.json");
    FakeWindow window;
    QPoint current = Untouched;
    LoadWindowSettings(folder / "folder.json", window, current);
    EXPECT_EQ(window.log, "centre; ");
}

TEST(WindowPlacement, SaveWritesTheRecordedPositionOrElseTheWindows)
{
    const struct {
        QPoint current;
        QPoint window;
        std::string file;
    } cases[] = {
        {{300, 400}, {1, 1}, Written(300, 400)},
        {Unrecorded, {-50, 60}, Written(-50, 60)},
        {{0, 5}, {1, 1}, Written(0, 5)},
    };
    for (const auto& c : cases) {
        FileSystemTestFolder folder;
        // The earlier text is longer than any written form, so the exact comparison fails if the
        // save leaves any of its tail behind.
        folder.Write(Name, "a longer earlier text that must go entirely");
        FakeWindow window;
        window.position = c.window;
        SaveWindowSettings(folder / Name, window, c.current);
        EXPECT_EQ(folder.Read(Name), c.file);
    }
}

TEST(WindowPlacement, SavedPositionComesBack)
{
    FileSystemTestFolder folder;
    FakeWindow closing;
    SaveWindowSettings(folder / Name, closing, {-700, 30});
    FakeWindow starting;
    QPoint current = Unrecorded;
    LoadWindowSettings(folder / Name, starting, current);
    EXPECT_EQ(starting.position, QPoint(-700, 30));
    EXPECT_EQ(current, QPoint(-700, 30));
}

TEST(WindowPlacement, SaveIntoAnUnwritablePlaceIsIgnored)
{
    FileSystemTestFolder folder;
    // "file" is a regular file, so folder/file/Name has a parent that is not a folder, and
    // "missing" has no parent at all. Neither save may throw.
    folder.Write("file", "");
    FakeWindow window;
    EXPECT_NO_THROW(SaveWindowSettings(folder / "file" / Name, window, {1, 2}));
    EXPECT_NO_THROW(SaveWindowSettings(folder / "missing" / Name, window, {1, 2}));
}

TEST(WindowPlacement, ReadOnlyFolderKeepsItsFileAndStartStillWorks)
{
    FileSystemTestFolder withFile;
    withFile.Write(Name, Written(10, 20));
    FileSystemTestFolder empty;
    FileSystemReadOnlyMount lockedWithFile(withFile.Path());
    FileSystemReadOnlyMount lockedEmpty(empty.Path());
    const bool locked = lockedWithFile.Active() && lockedEmpty.Active();
    // Only an unprivileged run may skip. As root, the read-only mounts must work, so failing to
    // make them is a test failure.
    if (!locked && ::geteuid() != 0)
        GTEST_SKIP() << "cannot make a read-only folder without root: " << lockedWithFile.Problem();
    ASSERT_TRUE(locked) << "as root, cannot make a read-only folder: " << lockedWithFile.Problem()
                        << lockedEmpty.Problem();

    FakeWindow window;
    SaveWindowSettings(withFile / Name, window, {500, 600});
    SaveWindowSettings(empty / Name, window, {500, 600});
    // Saves into read-only folders leave the old text in place, add no other name next to it and
    // create nothing in the empty folder.
    EXPECT_EQ(withFile.Read(Name), Written(10, 20));
    EXPECT_EQ(withFile.Names(), std::set<std::string>{Name});
    EXPECT_TRUE(empty.Names().empty());

    QPoint current = Unrecorded;
    // Loading still works from a read-only folder, and a missing file there centres as usual.
    LoadWindowSettings(withFile / Name, window, current);
    EXPECT_EQ(current, QPoint(10, 20));
    FakeWindow fresh;
    LoadWindowSettings(empty / Name, fresh, current);
    EXPECT_EQ(fresh.log, "centre; ");
}
