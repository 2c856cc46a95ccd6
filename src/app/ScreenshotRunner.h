// ScreenshotRunner: shows what a player would see in one of the pictures of the scenario table
// (Scenario.h), as a PNG file.
//
// It opens an OffscreenContext of the requested size (the Screen takes that size too, so the
// camera and the interface lay out for it), sets the game scene up as the scenario says and runs
// it at a fixed 60 frames a second — the AutoplayBot tapping where the scenario lets it, across
// level ends, pressing next or retry as it does headless — until the scenario's state is on screen
// or the seconds have passed, then draws that last frame (scene, then interface) and writes it.
// With greyscale set every pixel becomes its luma (Rec. 709 weights on the stored values), the
// picture a player without colour vision would judge the food by.
// Prints one line, "screenshot: FILE (W x H) after S s", and returns 0; without a GL context, when
// the scenario's state never came within the seconds, or when the file cannot be written it prints
// the reason to `err` and returns 1.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GameAudio;
struct GameAssets;
struct Scenario;

struct ScreenshotOptions {
    std::string file;
    const Scenario* scenario = nullptr;  // nullptr: "play"
    double seconds = 10.0;               // simulated real time, at most, before the picture
    int width = 540;
    int height = 960;
    bool greyscale = false;
    GameAudio* audio = nullptr;  // where the run's sound goes (--audio-out), if anywhere
};

int RunScreenshot(GameAssets& assets, const ScreenshotOptions& options, std::ostream& out,
                  std::ostream& err);

// Each RGBA pixel's colour channels become its luma; alpha stays.
void ToGreyscale(std::vector<std::uint8_t>& rgba);
