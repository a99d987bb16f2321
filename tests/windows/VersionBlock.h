#pragma once
// A parsed version resource: the tree of keyed blocks that VS_VERSIONINFO is made of.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane::Testing {

struct VersionNode {
    std::wstring key;
    bool isText = false;
    std::vector<std::uint8_t> value; // raw bytes; for text, UTF-16 with its terminator
    std::vector<VersionNode> children;

    std::wstring Text() const;                                // the value as text, without terminator
    const VersionNode* Child(const std::wstring& name) const; // nullptr when absent
};

// Parses the block at the start of bytes; throws std::runtime_error on a malformed block.
VersionNode ParseVersionBlock(const std::vector<std::uint8_t>& bytes);

} // namespace Quorvane::Testing
