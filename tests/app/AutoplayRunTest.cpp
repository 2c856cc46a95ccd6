#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "data/GameAssets.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scene/ContentTemplates.h"
#include "support/TestSupport.h"

namespace {

class AutoplayRunTest : public ::testing::Test {
protected:
    AutoplayRunTest() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~AutoplayRunTest() override { engine::Log::SetSink({}); }

    // A fresh run of the program with --autoplay --seed `seed`.
    static std::string Play(std::uint64_t seed) {
        engine::Random::Seed(seed);
        auto assets = std::make_unique<GameAssets>();
        EXPECT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
        ContentTemplates::Shared().FillCatalogues(*assets);
        std::ostringstream out;
        EXPECT_EQ(RunAutoplay(*assets, AutoplayOptions{1, 600.0}, out), 0);
        return out.str();
    }

    ScratchFolder folder;
};

TEST_F(AutoplayRunTest, OneSeedPrintsTheSameLinesTwice) {
    const std::string first = Play(7);
    EXPECT_EQ(first.rfind("level 1: ", 0), 0u) << first;
    EXPECT_NE(first.find(" taps, 0 jokers\nautoplay: 1 played, "), std::string::npos) << first;
    EXPECT_EQ(Play(7), first);
}

TEST_F(AutoplayRunTest, TheBotWinsTheFirstLevelForNineSeedsInTen) {
    int won = 0;
    std::string lines;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const std::string out = Play(seed);
        lines += out;
        won += out.find("autoplay: 1 played, 1 won, 0 lost") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(won, 9) << lines;
}

}  // namespace
