// beltbistro in the browser: reads the page's URL parameters, the packed content and the progress,
// then hands the frame loop to the browser (WebFrontEnd.h). The page's script calls the exported
// bb_* functions below.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/WebFrontEnd.h"
#include "app/WebOptions.h"
#include "data/GameAssets.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scene/ContentTemplates.h"

extern "C" {
// From the page (WebLibrary.js).
int bb_page_query(char* buffer, int size);
void bb_fail(const char* message);
}

namespace {

std::unique_ptr<WebFrontEnd> frontEnd;
std::string state;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void bb_storage_ready(int ok) {
    if (frontEnd) {
        frontEnd->OnStorageReady(ok != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void bb_storage_synced(int ok) {
    if (frontEnd) {
        frontEnd->OnStorageSynced(ok != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void bb_pointer(int held, float x, float y) {
    if (frontEnd) {
        frontEnd->OnPointer(held != 0, x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void bb_hidden(int hidden) {
    if (frontEnd) {
        frontEnd->OnHidden(hidden != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void bb_page_hide() {
    if (frontEnd) {
        frontEnd->OnPageHide();
    }
}

EMSCRIPTEN_KEEPALIVE const char* bb_state() {
    state = frontEnd ? frontEnd->State() : std::string("{}");
    return state.c_str();
}

}  // extern "C"

int main() {
    char query[2048] = {};
    bb_page_query(query, static_cast<int>(sizeof query));
    const WebOptionsResult parsed = ParseWebOptions(query);
    const WebOptions& options = parsed.options;
    engine::Log::SetSink(
        [verbose = options.verbose](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(text.size()), text.data());
            } else if (verbose) {
                std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
                std::fflush(stdout);
            }
        });
    for (const std::string& warning : parsed.warnings) {
        engine::Log::Warning(warning);
    }
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }

    // Static: in the browser main() returns while the page's frame loop goes on, and every scene
    // refers to these for as long as the page lives.
    static GameAssets assets;
    if (!LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets)) {
        bb_fail("The game's content is broken.");
        return 1;
    }
    ContentTemplates::Current().FillCatalogues(assets);

    frontEnd = std::make_unique<WebFrontEnd>(assets, options);
    frontEnd->Start();
    // The runtime stays up after main returns: the browser runs the frames from here on.
    return 0;
}
