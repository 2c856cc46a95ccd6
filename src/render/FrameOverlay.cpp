/*
 * Measures the time between successive Draw calls, keeps it in a ring of recent samples and paints
 * statistics and a bar graph from that ring. Draw feeds AddFrame before it decides whether to
 * paint, so sampling continues while the readout is hidden. AverageMs and WorstMs rescan the
 * filled slots on demand, so there are no running totals to keep in step with the ring.
 */
#include "render/FrameOverlay.h"

#include <algorithm>
#include <cstdio>

#include "render/UIRenderer.h"

namespace render {
namespace {

constexpr double kSixtyHertz = 1.0 / 60.0;

}  // namespace

void FrameOverlay::AddFrame(double seconds) {
    // The negated comparison also rejects NaN, which would otherwise spoil the average for as long
    // as it stayed in the ring.
    if (!(seconds >= 0.0) || seconds > kMaxGap) {
        return;
    }
    frames_[static_cast<std::size_t>(next_)] = static_cast<float>(seconds);
    next_ = (next_ + 1) % kHistory;
    count_ = std::min(count_ + 1, kHistory);
}

double FrameOverlay::AverageMs() const {
    if (count_ == 0) {
        return 0.0;
    }
    double sum = 0.0;
    // Until the ring wraps, the filled slots are exactly 0 to count_ - 1; afterwards all are
    // filled. Order does not matter to a sum or a maximum.
    for (int i = 0; i < count_; ++i) {
        sum += frames_[static_cast<std::size_t>(i)];
    }
    return 1000.0 * sum / count_;
}

double FrameOverlay::WorstMs() const {
    float worst = 0.0f;
    for (int i = 0; i < count_; ++i) {
        worst = std::max(worst, frames_[static_cast<std::size_t>(i)]);
    }
    return 1000.0 * static_cast<double>(worst);
}

void FrameOverlay::Draw(UIRenderer& ui, int width, int height) {
    const auto now = std::chrono::steady_clock::now();
    if (lastMark_) {
        AddFrame(std::chrono::duration<double>(now - *lastMark_).count());
    }
    // Must precede the early return below, or the first frame after showing would span the whole
    // hidden time.
    lastMark_ = now;
    if (!shown_ || width <= 0 || height <= 0) {
        return;
    }

    const engine::Vec2 space(static_cast<float>(width), static_cast<float>(height));
    // Scaled with the framebuffer so it reads the same on a dense display.
    const float unit = std::clamp(space.y / 960.0f, 0.75f, 3.0f);
    const float margin = 8.0f * unit;
    const float textSize = 18.0f * unit;
    const float barArea = 36.0f * unit;
    const float boxWidth = 2.0f * unit * kHistory + 2.0f * margin;
    const float boxHeight = textSize * 2.4f + barArea + 2.0f * margin;
    // Just under the HUD's top bar, clear of the coin and level boxes.
    const float belowHud = std::min(104.0f * space.y / 960.0f, space.y * 0.2f);
    // y grows upwards, so origin is the box's lower left corner: at height 960, 960 - 104 - 95.2 =
    // 760.8.
    const engine::Vec2 origin(margin, std::max(space.y - belowHud - boxHeight, 0.0f));

    ui.Begin(space);
    ui.Rect({origin, {boxWidth, boxHeight}}, {0.0f, 0.0f, 0.0f, 0.7f}, 6.0f * unit);

    const double average = AverageMs();
    char line[64];
    std::snprintf(line, sizeof line, "%.2f ms  %.0f fps", average,
                  average > 0.0 ? 1000.0 / average : 0.0);
    const engine::Vec2 first(origin.x + margin, origin.y + boxHeight - margin - textSize * 0.8f);
    ui.Text(line, first, textSize, {1.0f, 1.0f, 1.0f, 1.0f});
    std::snprintf(line, sizeof line, "worst %.2f ms", WorstMs());
    ui.Text(line, {first.x, first.y - textSize * 1.1f}, textSize * 0.85f, {0.8f, 0.8f, 0.8f, 1.0f});

    // Bars oldest to newest, full height at two 60 Hz frames; the line marks one.
    const engine::Vec2 base(origin.x + margin, origin.y + margin);
    const float scale = barArea / static_cast<float>(2.0 * kSixtyHertz);
    for (int i = 0; i < count_; ++i) {
        // Adding kHistory keeps the remainder non-negative. With a full ring and next_ at 7, i = 0
        // gives slot 7, the oldest sample and the next to be overwritten.
        const int slot = (next_ - count_ + i + kHistory) % kHistory;
        const float seconds = frames_[static_cast<std::size_t>(slot)];
        const float bar = std::min(seconds * scale, barArea);
        // The 5% tolerance puts the limit at 17.5 ms, so slight jitter around 16.7 ms stays green.
        const bool slow = seconds > kSixtyHertz * 1.05;
        ui.Rect(
            {{base.x + 2.0f * unit * static_cast<float>(i), base.y},
             {1.5f * unit, std::max(bar, 1.0f)}},
            slow ? engine::Vec4(1.0f, 0.35f, 0.3f, 1.0f) : engine::Vec4(0.4f, 0.9f, 0.5f, 1.0f));
    }
    ui.Rect({{base.x, base.y + barArea * 0.5f}, {2.0f * unit * kHistory, std::max(unit, 1.0f)}},
            {1.0f, 1.0f, 1.0f, 0.4f});
    ui.End(width, height);
}

}  // namespace render
