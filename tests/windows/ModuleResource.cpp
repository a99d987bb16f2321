/*
 * Looks up resources in the running executable's own module. ReadModuleResource finds, loads and
 * locks the resource, then copies its bytes out; it returns an empty vector when the resource is
 * missing or cannot be locked. ModuleResourceLanguages collects the language of each stored copy
 * through an enumeration callback that appends to a vector passed by address.
 */
#include "tests/windows/ModuleResource.h"

namespace Quorvane::Testing {

std::vector<std::uint8_t> ReadModuleResource(LPCWSTR type, LPCWSTR name)
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, name, type);
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(self, found);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    if (bytes == nullptr)
        return {};
    return {bytes, bytes + SizeofResource(self, found)};
}

namespace {
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
    return TRUE;
}
} // namespace

std::vector<WORD> ModuleResourceLanguages(LPCWSTR type, LPCWSTR name)
{
    std::vector<WORD> languages;
    EnumResourceLanguagesW(GetModuleHandleW(nullptr), type, name, CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

} // namespace Quorvane::Testing
