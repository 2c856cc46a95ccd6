// PngFile: writes a picture read back from OpenGL as a PNG file.
//
// Takes width * height RGBA bytes with the rows from the bottom up (as glReadPixels and
// OffscreenContext::ReadPixels give them) and writes an RGB PNG the right way up; alpha is dropped
// (the game's pictures are opaque). Returns false when the file cannot be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgbaBottomUp);
