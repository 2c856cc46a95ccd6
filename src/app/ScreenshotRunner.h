// ScreenshotRunner: shows what a player would see after some seconds of play, as a PNG file.
//
// It opens an OffscreenContext of the requested size (the Screen takes that size too, so the
// camera and the interface lay out for it), lets the AutoplayBot play the game scene for the
// given simulated real time at a fixed 60 frames a second — across level ends, pressing next or
// retry as it does headless — then draws that last frame (scene, then interface) and writes it.
// Prints one line, "screenshot: FILE (W x H) after S s", and returns 0; without a GL context or
// when the file cannot be written it prints the reason to `err` and returns 1.
#pragma once

#include <iosfwd>
#include <string>

struct GameAssets;

struct ScreenshotOptions {
    std::string file;
    double seconds = 10.0;  // simulated real time before the picture
    int width = 540;
    int height = 960;
};

int RunScreenshot(GameAssets& assets, const ScreenshotOptions& options, std::ostream& out,
                  std::ostream& err);
