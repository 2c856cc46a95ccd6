/*
 * Copies a bottom-up RGBA picture into a top-down RGB buffer in memory, then encodes that to disk
 * in one call.
 */
#include "app/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgbaBottomUp) {
    if (width < 1 || height < 1) {
        return false;
    }
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    // A longer buffer passes; the bytes past the picture are ignored.
    if (rgbaBottomUp.size() < w * h * 4) {
        return false;
    }
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (std::size_t row = 0; row < h; ++row) {
        // With h = 3, output row 0 comes from source row 2.
        const std::uint8_t* from = rgbaBottomUp.data() + (h - 1 - row) * w * 4;
        std::uint8_t* to = rgb.data() + row * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            to[x * 3 + 0] = from[x * 4 + 0];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
