/*
 * Hands each message to the installed sink, or else filters it and prints it to stderr, with the
 * sink and verbose flag held in function-local statics so that logging works even during static
 * initialisation.
 */
#include "platform/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

bool& Verbose() {
    static bool verbose = false;
    return verbose;
}

void Write(LogLevel level, std::string_view message) {
    if (const Log::Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level == LogLevel::Info && !Verbose()) {
        return;
    }
    const char* prefix = level == LogLevel::Warning ? "warning: " : "";
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
bool Log::IsVerbose() {
    return Verbose();
}

void Log::SetVerbose(bool verbose) {
    Verbose() = verbose;
}

}  // namespace engine
