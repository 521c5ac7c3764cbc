#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vst3host
{
// An 8-bit RGB picture, row by row from the top left.
struct Picture
{
    struct Rgb
    {
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb at (int x, int y) const
    {
        const auto* p = rgb.data() + 3 * ((std::size_t) y * (std::size_t) width + (std::size_t) x);
        return { p[0], p[1], p[2] };
    }

    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Writes a PNG file; false when the file cannot be written.
    bool savePng (const std::string& path) const;
};
} // namespace vst3host
