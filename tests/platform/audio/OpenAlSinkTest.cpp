#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OpenAlSink.h"

namespace {

using engine::OpenAlSink;

// OpenAL's own output-less device: it plays in real time to nowhere, so these tests run the same
// on a machine with a sound card, without one, and in CI. Set before OpenAL's first use.
std::unique_ptr<OpenAlSink> OpenSilentDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenAlSink::Open();
}

std::vector<float> Tone(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * engine::Mixer::kChannels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 2 % 100 < 50) ? 0.25f : -0.25f;
    }
    return samples;
}

TEST(OpenAlSinkTest, WaitingFramesStayWithinTheLatencyBound) {
    std::unique_ptr<OpenAlSink> sink = OpenSilentDevice();
    if (sink == nullptr) {
        GTEST_SKIP() << "this OpenAL has no output-less device";
    }
    const auto& tuning = OpenAlSink::kTuning;
    // Less than the start threshold waits; enough starts playback.
    const std::vector<float> frame = Tone(tuning.startFrames / 2);
    sink->Write(frame.data(), tuning.startFrames / 2);
    EXPECT_FALSE(sink->IsPlaying());
    EXPECT_EQ(sink->BufferedFrames(), tuning.startFrames / 2);
    sink->Write(frame.data(), tuning.startFrames / 2);
    EXPECT_TRUE(sink->IsPlaying());
    // A stalled frame's quarter second arrives at once: only the newest 50 ms are kept.
    const int stall = engine::Mixer::kSampleRate / 4;
    const std::vector<float> burst = Tone(stall);
    sink->Write(burst.data(), stall);
    EXPECT_LE(sink->BufferedFrames(), tuning.maxFrames);
    EXPECT_GE(sink->DroppedFrames(), stall - tuning.maxFrames);
    EXPECT_LE(tuning.maxFrames, engine::Mixer::kSampleRate / 20);
}

TEST(OpenAlSinkTest, NoDeviceIsSilenceAndOneInformationLine) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        EXPECT_EQ(level, engine::LogLevel::Info);
        lines.emplace_back(message);
    });
    setenv("ALSOFT_DRIVERS", "null", 1);
    EXPECT_EQ(OpenAlSink::Open("a device that is not there"), nullptr);
    EXPECT_EQ(OpenAlSink::Open("nor this one"), nullptr);
    engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silently"), std::string::npos);
}

}  // namespace
