// Log: messages and warnings of the game, one line each, to stderr.
//
// Tests capture what is logged by installing a sink; with a sink installed nothing reaches stderr.
// The sink is process-wide and lives until it is replaced or cleared with SetSink({}).
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);

    static void SetSink(Sink sink);
};

}  // namespace engine
