// The application manifest: UTF-8 with byte-order mark, identity 1.0.0.0, Windows 10 only.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/windows/ModuleResource.h"

namespace Quorvane::Testing {
namespace {

constexpr WORD kManifestId = 1;
// The compatibility identifier that the manifest's single supportedOS entry must carry. It is also
// matched in its text form in the first test.
constexpr GUID kWindows10 = {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};

// The record as current Windows documents it; mingw's header still lacks MaxVersionTested.
struct CompatibilityElement {
    GUID Id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
    ULONGLONG MaxVersionTested;
};
// A count followed by that many elements, as QueryActCtxW writes them. Elements[1] only gives the
// first element its place, and later ones lie beyond it in the buffer.
struct CompatibilityInformation {
    DWORD ElementCount;
    CompatibilityElement Elements[1];
};

std::string ManifestText()
{
    // Type 24 is RT_MANIFEST. The bytes are turned into a string unchanged, byte-order mark
    // included.
    const auto bytes = ReadModuleResource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(kManifestId));
    return {bytes.begin(), bytes.end()};
}

std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    // Each search resumes one past the last match, so overlapping occurrences are counted too.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(ManifestResource, Utf8WithByteOrderMarkHoldingIdentityAndWindows10Only)
{
    const std::string text = ManifestText();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("<assemblyIdentity version=\"1.0.0.0\" name=\"Quorvane.app\"/>"), std::string::npos);
    EXPECT_EQ(Occurrences(text, "<supportedOS "), 1u);
    EXPECT_EQ(Occurrences(text, "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), 1u);
    // The manifest must request no execution level, no DPI setting and no side-by-side dependency.
    for (const char* absent : {"requestedExecutionLevel", "dpiAware", "dpiAwareness", "<dependency"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_EQ(ModuleResourceLanguages(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(kManifestId)), std::vector<WORD>{0});
}

TEST(ManifestResource, ProcessActivationContextListsWindows10)
{
    HANDLE context = nullptr;
    ASSERT_TRUE(GetCurrentActCtx(&context));
    // Room for several elements, so a wrong count shows as such rather than as a short buffer.
    alignas(CompatibilityInformation) std::uint8_t buffer[512]{};
    SIZE_T written = 0;
    ASSERT_TRUE(
        QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer, sizeof buffer, &written))
        << GetLastError();
    ReleaseActCtx(context);
    const auto* info = reinterpret_cast<const CompatibilityInformation*>(buffer);
    // Exactly one element; a second supportedOS entry would raise the count.
    ASSERT_EQ(info->ElementCount, 1u);
    EXPECT_EQ(info->Elements[0].Type, ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS);
    EXPECT_TRUE(IsEqualGUID(info->Elements[0].Id, kWindows10));
}

} // namespace
} // namespace Quorvane::Testing
