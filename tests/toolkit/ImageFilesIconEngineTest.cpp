// The icon over one image file per size: which sizes it lists, which file answers a size and
// how, and that it decodes a file when asked rather than holding what it once read.
#include "toolkit/ImageFilesIconEngine.h"

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace Quorvane {
namespace {

class ImageFilesIconEngineTest : public ::testing::Test {
protected:
    // Writes a square PNG of one colour and returns its path.
    QString WriteImage(int size, Qt::GlobalColor color)
    {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = _dir.filePath(QStringLiteral("icon-%1.png").arg(size));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QIcon MakeIcon()
    {
        return QIcon(new ImageFilesIconEngine(
            {WriteImage(48, Qt::blue), WriteImage(16, Qt::red), WriteImage(32, Qt::green), NotAnImage()}));
    }

    QString NotAnImage()
    {
        const QString path = _dir.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
        return path;
    }

    QTemporaryDir _dir;
};

TEST_F(ImageFilesIconEngineTest, ListsTheSizesOfTheImagesSmallestFirst)
{
    const QIcon icon = MakeIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(QIcon(new ImageFilesIconEngine({NotAnImage()})).isNull());
}

struct SizeCase {
    const char* Name;
    int Asked;
    int Given;
    Qt::GlobalColor From;
};

class ImageFilesIconEngineSizeTest : public ImageFilesIconEngineTest, public ::testing::WithParamInterface<SizeCase> {};

// A size the files hold comes from its file as it is; a size between two comes from the next
// larger file, scaled down; a size beyond the largest is the largest, not scaled up.
TEST_P(ImageFilesIconEngineSizeTest, PixmapComesFromTheSmallestFileThatCoversTheSize)
{
    const SizeCase c = GetParam();
    const QIcon icon = MakeIcon();
    const QSize asked(c.Asked, c.Asked);
    EXPECT_EQ(icon.actualSize(asked), QSize(c.Given, c.Given)) << c.Name;
    const QImage image = icon.pixmap(asked, 1.0).toImage();
    EXPECT_EQ(image.size(), QSize(c.Given, c.Given)) << c.Name;
    EXPECT_EQ(image.pixelColor(c.Given / 2, c.Given / 2), QColor(c.From)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFilesIconEngineSizeTest,
                         ::testing::Values(SizeCase{"Smallest", 16, 16, Qt::red}, SizeCase{"Held", 32, 32, Qt::green},
                                           SizeCase{"BelowTheSmallest", 8, 8, Qt::red},
                                           SizeCase{"BetweenTwo", 24, 24, Qt::green},
                                           SizeCase{"BeyondTheLargest", 64, 48, Qt::blue}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Nothing decoded is kept: a file rewritten after the icon was made and drawn once is what the
// next pixmap of that size shows.
TEST_F(ImageFilesIconEngineTest, DecodesTheFileEachTimeAPixmapIsAskedFor)
{
    const QIcon icon = MakeIcon();
    ASSERT_EQ(icon.pixmap(QSize(32, 32), 1.0).toImage().pixelColor(16, 16), QColor(Qt::green));
    WriteImage(32, Qt::yellow);
    EXPECT_EQ(icon.pixmap(QSize(32, 32), 1.0).toImage().pixelColor(16, 16), QColor(Qt::yellow));
}

} // namespace
} // namespace Quorvane
