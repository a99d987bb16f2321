/*
 * Parses a version resource image into a tree of VersionNode values. ParseVersionBlock starts a
 * recursive ParseNode at offset 0. Each call reads three little-endian header words, the
 * zero-terminated key and the value, then parses child blocks until the block's own length is used
 * up. ReadWord bounds-checks every 16-bit read, and ParseNode checks block and value lengths, so
 * these faults throw std::runtime_error. After parsing, Text decodes a string value and Child
 * finds a child by key.
 */
#include "tests/windows/VersionBlock.h"

#include <stdexcept>

namespace Quorvane::Testing {

namespace {

std::size_t AlignTo4(std::size_t offset)
{
    // Rounds up to the next multiple of 4, e.g. 6 becomes 8, 8 stays 8 and 9 becomes 12.
    return (offset + 3) & ~std::size_t{3};
}

std::uint16_t ReadWord(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // A read starting at the last byte fails here too, since it would need one byte more.
    if (at + 2 > bytes.size())
        throw std::runtime_error("version block truncated");
    // Little-endian: the low byte comes first.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Every block: wLength, wValueLength, wType, a zero-terminated UTF-16 key, padding to 32 bits,
// the value, padding, then child blocks up to wLength. Offsets align from the resource start.
VersionNode ParseNode(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    const std::size_t length = ReadWord(bytes, at);
    const std::size_t valueLength = ReadWord(bytes, at + 2);
    VersionNode node;
    // Type 1 marks a text value, whose value length counts UTF-16 units rather than bytes.
    node.isText = ReadWord(bytes, at + 4) == 1;
    const std::size_t end = at + length;
    // The minimum of 6 also guarantees that each child advances the loop below, so a zero-length
    // child cannot make it spin.
    if (length < 6 || end > bytes.size())
        throw std::runtime_error("bad block length");

    std::size_t cursor = at + 6;
    // The key ends at a zero unit; with no terminator, ReadWord throws once it reaches the end of
    // all bytes, not of this block.
    for (std::uint16_t unit; (unit = ReadWord(bytes, cursor)) != 0; cursor += 2)
        node.key.push_back(static_cast<wchar_t>(unit));
    // The +2 skips the terminator, e.g. key "AB" at 6..9 and terminator at 10..11 leaves the
    // cursor at 12.
    cursor = AlignTo4(cursor + 2);

    // E.g. a text value of length 9 takes 18 bytes, terminator included.
    const std::size_t valueBytes = node.isText ? valueLength * 2 : valueLength;
    if (cursor + valueBytes > end)
        throw std::runtime_error("value overruns its block");
    node.value.assign(bytes.begin() + cursor, bytes.begin() + cursor + valueBytes);
    cursor = AlignTo4(cursor + valueBytes);

    while (cursor < end) {
        node.children.push_back(ParseNode(bytes, cursor));
        // Re-reads the child's length to step past it and its padding.
        cursor = AlignTo4(cursor + ReadWord(bytes, cursor));
    }
    return node;
}

} // namespace

std::wstring VersionNode::Text() const
{
    std::wstring text;
    // Pairs bytes little-endian into UTF-16 units; a trailing odd byte is dropped.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2)
        text.push_back(static_cast<wchar_t>(value[i] | (value[i + 1] << 8)));
    // Strips every trailing zero, not just one terminator.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

const VersionNode* VersionNode::Child(const std::wstring& name) const
{
    // Returns the first child with that key; the pointer lives only as long as this node and its
    // children vector.
    for (const auto& child : children)
        if (child.key == name)
            return &child;
    return nullptr;
}

VersionNode ParseVersionBlock(const std::vector<std::uint8_t>& bytes)
{
    return ParseNode(bytes, 0);
}

} // namespace Quorvane::Testing
