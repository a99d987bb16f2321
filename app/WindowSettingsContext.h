#pragma once
// Reads and writes WindowSettings as the JSON text of "window_settings.json".
#include "app/WindowSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quorvane {

class WindowSettingsContext {
public:
    static const WindowSettingsContext& Default();

    // Takes the file's raw bytes: a leading UTF-8, UTF-16 or UTF-32 byte-order mark selects the
    // encoding, UTF-8 otherwise. One object (or the literal null, which gives no record) with
    // integer members "X" and "Y". Throws std::runtime_error for anything else.
    std::optional<WindowSettings> Deserialize(std::string_view bytes) const;

    // The indented text with CR LF line breaks; "null" for no record.
    std::string Serialize(const WindowSettings* settings) const;
};

} // namespace Quorvane
