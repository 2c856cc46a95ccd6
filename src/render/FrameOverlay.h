// FrameOverlay: a small readout of how long frames take, drawn in a corner over the game.
//
// Each Draw() marks the end of a frame; the time between two marks (real, steady clock) is the
// frame time, so the figure includes waiting for the display. The overlay keeps the last
// kHistory frame times whether it is shown or not, so it has a full picture the moment it is
// toggled on. Shown, it draws a dark box at the top left, under the HUD's top bar, with the average
// and the worst frame time (ms) and the rate (frames per second), and a bar per recent frame, the
// bars turning red above a 60 Hz frame.
// Promises:
// - Hidden by default; Toggle() flips it (the window binds F1 and the backquote key to it).
// - A pause longer than kMaxGap (a debugger, a dragged window) is not counted as a frame.
// - Drawn through the UIRenderer's batch, in framebuffer pixels, after the interface.
#pragma once

#include <array>
#include <chrono>
#include <optional>

namespace render {

class UIRenderer;

class FrameOverlay {
public:
    static constexpr int kHistory = 120;
    static constexpr double kMaxGap = 1.0;  // seconds

    void Toggle() { shown_ = !shown_; }
    bool Shown() const { return shown_; }

    // Marks the end of a frame now, and draws the readout when shown.
    void Draw(UIRenderer& ui, int width, int height);

    // Counts one frame of the given length in seconds (Draw() calls it from the clock).
    void AddFrame(double seconds);
    int FrameCount() const { return count_; }
    double AverageMs() const;
    double WorstMs() const;

private:
    bool shown_ = false;
    std::array<float, kHistory> frames_{};  // seconds, a ring
    int next_ = 0;
    int count_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastMark_;
};

}  // namespace render
