// Bakes the interface font's glyph atlas from a TrueType file into the file the game reads at
// start (render/FontAtlas.h), so a start needs no rasterising. The build runs it:
//
//   beltbistro-font-atlas FONT.ttf OUT.atlas
//
// Exits 0 when OUT.atlas holds the atlas and reads back equal to what was baked; 1 with a
// one-line reason on standard error otherwise; 2 on wrong arguments.
#include <cstdio>
#include <string>

#include "render/FontAtlas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: beltbistro-font-atlas FONT.ttf OUT.atlas\n");
        return 2;
    }
    render::FontAtlas baked;
    render::FontAtlas written;
    std::string error;
    if (!render::BakeFontAtlas(argv[1], baked, &error) ||
        !render::WriteFontAtlas(argv[2], baked, &error) ||
        !render::ReadFontAtlas(argv[2], written, &error)) {
        std::fprintf(stderr, "beltbistro-font-atlas: %s\n", error.c_str());
        return 1;
    }
    if (!(written == baked)) {
        std::fprintf(stderr, "beltbistro-font-atlas: %s does not read back as baked\n", argv[2]);
        return 1;
    }
    return 0;
}
