/*
 * Writes a few stereo float frames through the sink, then reads the finished file back as raw
 * bytes and checks header fields and samples at fixed offsets. The fixture gives each test a
 * folder of its own and removes it afterwards. Bytes are read only once the sink has been closed,
 * by Close or by its destructor. Failure is checked through the return value, the sink's state and
 * the warnings logged.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/audio/WavFileSink.h"

namespace {

namespace fs = std::filesystem;
using engine::WavFileSink;

class WavFileSinkTest : public ::testing::Test {
protected:
    // The process id and test name keep tests running side by side out of each other's files.
    // Removing the folder first clears what an earlier run with the same id may have left.
    WavFileSinkTest()
        : folder_(fs::path(::testing::TempDir()) /
                  ("beltbistro_wav_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~WavFileSinkTest() override {
        // The warning test's log callback holds a reference to a vector in the test body, which is
        // gone by now, so it must not stay installed.
        engine::Log::SetSink({});
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string File(const char* name) const { return (folder_ / name).string(); }

    static std::vector<unsigned char> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads little-endian: 48000 is stored as 80 BB 00 00. The top byte is widened to unsigned
    // before its shift, since 128 or more shifted by 24 does not fit an int. The index is not
    // checked, so callers assert the size first.
    static std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
               (static_cast<std::uint32_t>(b[at + 3]) << 24);
    }
    static std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
        return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
    }
    static std::string Tag(const std::vector<unsigned char>& b, std::size_t at) {
        return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
    }

private:
    fs::path folder_;
};

TEST_F(WavFileSinkTest, WritesAComplete16BitStereoFileOfEveryFrame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Frame pairs (left, right) and what the file must hold for them.
    const std::vector<float> first = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -2.0f};
    const std::vector<float> second = {nan, -0.25f};
    // Samples are clamped to [-1, 1] and scaled by 32767 to the nearest integer: 0.5 gives
    // 16383.5, stored as 16384, and -0.25 gives -8191.75, stored as -8192. NaN becomes silence.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767, 0, -8192};

    const std::string path = File("mix.wav");
    {
        WavFileSink sink;
        ASSERT_TRUE(sink.Open(path));
        sink.Write(first.data(), 3);
        sink.Write(second.data(), 1);
        sink.Write(second.data(), 0);
        EXPECT_EQ(sink.FramesWritten(), 4);
    }  // closed by the destructor

    const std::vector<unsigned char> b = Bytes(path);
    // A 44 byte header and four frames of two 16-bit samples make 60 bytes, so the RIFF size below
    // is 52.
    ASSERT_EQ(b.size(), 44u + 4u * 4u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u);  // PCM
    EXPECT_EQ(U16(b, 22), 2u);  // channels
    EXPECT_EQ(U32(b, 24), 48000u);
    EXPECT_EQ(U32(b, 28), 48000u * 4u);  // bytes a second
    EXPECT_EQ(U16(b, 32), 4u);           // bytes a frame
    EXPECT_EQ(U16(b, 34), 16u);          // bits a sample
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 16u);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(static_cast<std::int16_t>(U16(b, 44 + 2 * i)), expected[i]) << i;
    }
}

TEST_F(WavFileSinkTest, AnEmptyRunIsAValidEmptyFileAndReopeningStartsAfresh) {
    const std::string path = File("quiet.wav");
    WavFileSink sink;
    ASSERT_TRUE(sink.Open(path));
    const float frame[2] = {0.1f, 0.1f};
    sink.Write(frame, 1);
    // Opened again without a Close: the frame written before must not survive in the file.
    ASSERT_TRUE(sink.Open(path));
    EXPECT_TRUE(sink.Close());
    EXPECT_TRUE(sink.Close());
    const std::vector<unsigned char> b = Bytes(path);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(U32(b, 4), 36u);
    EXPECT_EQ(U32(b, 40), 0u);
}

TEST_F(WavFileSinkTest, AFileThatCannotBeMadeIsAWarning) {
    std::vector<std::string> warnings;
    // Other levels are let through uncounted, so the test fixes only the number of warnings.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    WavFileSink sink;
    EXPECT_FALSE(sink.Open(File("missing-folder/mix.wav")));
    EXPECT_FALSE(sink.Listens());
    const float frame[2] = {0.1f, 0.1f};
    // Writing after a failed Open must be harmless: no frame is counted and no second warning
    // appears.
    sink.Write(frame, 1);
    EXPECT_EQ(sink.FramesWritten(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("mix.wav"), std::string::npos);
}

}  // namespace
