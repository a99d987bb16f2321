// The version block as the executable carries it and as the version API reads it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <regex>
#include <utility>

#include "tests/windows/ModuleResource.h"
#include "tests/windows/VersionBlock.h"

namespace Quorvane::Testing {
namespace {

// Copies each char to one wchar_t, so it suits only ASCII input such as the version macros.
std::wstring Widen(const char* ascii)
{
    return {ascii, ascii + std::strlen(ascii)};
}

VersionNode LoadVersionBlock()
{
    // Reads the RT_VERSION resource with ID 1 from the module; a malformed block throws out of the
    // test.
    return ParseVersionBlock(ReadModuleResource(RT_VERSION, MAKEINTRESOURCEW(1)));
}

TEST(VersionResource, FixedPartGivesVersionsAndApplicationType)
{
    const VersionNode root = LoadVersionBlock();
    EXPECT_EQ(root.key, L"VS_VERSION_INFO");
    // The root's value must be exactly one VS_FIXEDFILEINFO; memcpy avoids reading through a
    // pointer into an unaligned byte vector.
    ASSERT_EQ(root.value.size(), sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, root.value.data(), sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // The high half holds the major part and the low half the minor part, so 26.5 is (26 << 16) |
    // 5 and the LS word holds 3.0.
    EXPECT_EQ(fixed.dwFileVersionMS, (26u << 16) | 5u);
    EXPECT_EQ(fixed.dwFileVersionLS, (3u << 16) | 0u);
    EXPECT_EQ(fixed.dwProductVersionMS, (26u << 16) | 5u);
    EXPECT_EQ(fixed.dwProductVersionLS, (3u << 16) | 0u);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileOS, 4u) << "32-bit Windows";
    EXPECT_EQ(fixed.dwFileType, 1u) << "application";
    EXPECT_EQ(fixed.dwFileSubtype, 0u);
    EXPECT_EQ(fixed.dwFileDateMS, 0u);
    EXPECT_EQ(fixed.dwFileDateLS, 0u);
    // Exactly one copy of the resource, under language 0.
    EXPECT_EQ(ModuleResourceLanguages(RT_VERSION, MAKEINTRESOURCEW(1)), std::vector<WORD>{0});
}

TEST(VersionResource, OneStringTableWithEveryKeyInOrder)
{
    const VersionNode root = LoadVersionBlock();
    const VersionNode* strings = root.Child(L"StringFileInfo");
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->children.size(), 1u);
    const VersionNode& table = strings->children[0];
    // Key 000004b0 is language 0000 with code page 0x04b0, which is 1200, as checked against the
    // translation below.
    EXPECT_EQ(table.key, L"000004b0");

    const std::wstring version = Widen(QUORVANE_TEST_VERSION);
    const std::pair<std::wstring, std::wstring> expected[] = {
        {L"CompanyName", L"Quorvane"},
        {L"FileDescription", L"Quorvane"},
        {L"FileVersion", L"26.5.3.0"},
        {L"InternalName", L"Quorvane.dll"},
        {L"LegalCopyright", L"Copyright (c) 2026 Quorvane"},
        {L"OriginalFilename", L"Quorvane.dll"},
        {L"ProductName", L"Quorvane"},
        {L"ProductVersion", L"26.5.3.0+" + Widen(QUORVANE_TEST_REVISION)},
        {L"Assembly Version", L"26.5.3.0"},
    };
    // ASSERT rather than EXPECT, so the indexing below stays in range; key order is checked as
    // well as content.
    ASSERT_EQ(table.children.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(table.children[i].key, expected[i].first) << i;
        EXPECT_TRUE(table.children[i].isText) << i;
        EXPECT_EQ(table.children[i].Text(), expected[i].second) << i;
    }
    EXPECT_EQ(version, L"26.5.3.0");
    // Index 7 is ProductVersion: after the version comes '+' and exactly 40 lowercase hex digits.
    EXPECT_TRUE(std::regex_match(table.children[7].Text(), std::wregex(L"26\\.5\\.3\\.0\\+[0-9a-f]{40}")));
}

TEST(VersionResource, VersionApiReadsNeutralUnicodeTranslationAndStrings)
{
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    // A size of 0 means the file has no version information.
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, info.data()));

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // The translation value is a pair of WORDs, language then code page, so 4 bytes means exactly
    // one pair.
    ASSERT_EQ(length, 4u);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0) << "neutral language";
    EXPECT_EQ(translation[1], 1200) << "Unicode code page";

    // The string table path must use the same language and code page as the translation pair.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\000004b0\\ProductName", &value, &length));
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"Quorvane");
}

} // namespace
} // namespace Quorvane::Testing
