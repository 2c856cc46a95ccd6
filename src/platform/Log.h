// Log: messages and warnings of the game, one line each, to stderr.
//
// Warnings always reach stderr (prefixed "warning: "); information messages only once the front
// end has asked for them (SetVerbose(true), the --verbose flag), so a plain run prints only what
// its mode promises.
// Tests capture what is logged by installing a sink: a sink gets every message and warning,
// verbose or not, and with a sink installed nothing reaches stderr. The sink and the verbose
// switch are process-wide; the sink lives until it is replaced or cleared with SetSink({}).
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
    static void SetVerbose(bool verbose);
    static bool IsVerbose();
};

}  // namespace engine
