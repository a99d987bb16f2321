// The program icon as the executable carries it: group 32512 with ten images in a fixed order.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "tests/windows/ModuleResource.h"

namespace Quorvane::Testing {
namespace {

// The group identifier the icon is looked up by, both as a raw resource and through LoadImageW.
constexpr WORD kIconGroup = 32512;
// Image sizes in resource order: image number i + 1 is kSizes[i] pixels square.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 72, 96, 128, 256, 512};
// Image ids from 8 up (128, 256 and 512 pixels) are PNG data, and ids 1 to 7 are bitmaps.
constexpr int kFirstPngImage = 8;

// Little-endian reads, as used by the group entries and bitmap headers. The top byte is cast to
// unsigned before its shift by 24, so the shift cannot overflow a signed int.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// PNG stores its header fields with the most significant byte first.
std::uint32_t ReadU32BigEndian(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(IconResource, GroupListsTenImagesInOrder)
{
    const auto group = ReadModuleResource(RT_GROUP_ICON, MAKEINTRESOURCEW(kIconGroup));
    // A 6-byte header followed by ten 14-byte entries makes 6 + 140 = 146 bytes.
    ASSERT_EQ(group.size(), 6u + 10u * 14u);
    EXPECT_EQ(ReadU16(group, 2), 1) << "resource type icon";
    ASSERT_EQ(ReadU16(group, 4), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(kSizes[i]);
        const std::size_t entry = 6 + 14 * i;
        // In an icon directory, a width or height byte of 0 means 256 or more, so the 256 and 512
        // entries both state 0.
        const int stated = kSizes[i] >= 256 ? 0 : kSizes[i];
        EXPECT_EQ(group[entry], stated) << "width";
        EXPECT_EQ(group[entry + 1], stated) << "height";
        EXPECT_EQ(group[entry + 2], 0) << "no palette";
        EXPECT_EQ(ReadU16(group, entry + 4), 1) << "planes";
        EXPECT_EQ(ReadU16(group, entry + 6), 32) << "bits per pixel";
        // The id at offset 12 links entry i to the RT_ICON resource numbered i + 1.
        EXPECT_EQ(ReadU16(group, entry + 12), i + 1) << "image resource id";
    }
}

TEST(IconResource, ImagesAreAlphaBitmapsUpTo96AndRgbaPngAbove)
{
    for (int i = 0; i < 10; ++i) {
        const int size = kSizes[i];
        SCOPED_TRACE(size);
        const auto image = ReadModuleResource(RT_ICON, MAKEINTRESOURCEW(i + 1));
        // Forty bytes cover the bitmap header fields, and also the PNG signature and IHDR fields
        // read below, which end at offset 25.
        ASSERT_GE(image.size(), 40u);
        if (i + 1 < kFirstPngImage) {
            EXPECT_EQ(ReadU32(image, 0), 40u) << "BITMAPINFOHEADER";
            EXPECT_EQ(ReadU32(image, 4), static_cast<std::uint32_t>(size));
            // Icon bitmaps stack the colour image on the AND mask, so the stated height is
            // doubled: a 32-pixel image states 64.
            EXPECT_EQ(ReadU32(image, 8), static_cast<std::uint32_t>(2 * size)) << "colour + mask";
            EXPECT_EQ(ReadU16(image, 14), 32) << "bit count";
            EXPECT_EQ(ReadU32(image, 16), static_cast<std::uint32_t>(BI_RGB)) << "uncompressed";
        } else {
            const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            ASSERT_EQ(std::memcmp(image.data(), signature, sizeof signature), 0);
            // Offset 8 holds the IHDR chunk length and offset 12 its type. Width follows at 16 and
            // height at 20.
            EXPECT_EQ(std::memcmp(image.data() + 12, "IHDR", 4), 0);
            EXPECT_EQ(ReadU32BigEndian(image, 16), static_cast<std::uint32_t>(size));
            EXPECT_EQ(ReadU32BigEndian(image, 20), static_cast<std::uint32_t>(size));
            EXPECT_EQ(image[24], 8) << "bits per channel";
            EXPECT_EQ(image[25], 6) << "colour type RGBA";
        }
    }
}

TEST(IconResource, StoredUnderTheNeutralLanguageOnly)
{
    EXPECT_EQ(ModuleResourceLanguages(RT_GROUP_ICON, MAKEINTRESOURCEW(kIconGroup)), std::vector<WORD>{0});
    for (int id = 1; id <= 10; ++id)
        EXPECT_EQ(ModuleResourceLanguages(RT_ICON, MAKEINTRESOURCEW(id)), std::vector<WORD>{0}) << id;
}

TEST(IconResource, LoadsAtEverySizeUpTo256)
{
    // Every size except 512. Each must load at exactly the size requested.
    for (int size : {16, 24, 32, 48, 64, 72, 96, 128, 256}) {
        SCOPED_TRACE(size);
        auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON,
                                                  size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        ASSERT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        // GetIconInfo creates both bitmaps, and the caller must delete them as well as the icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

} // namespace
} // namespace Quorvane::Testing
