// Storage: whole-file text I/O in the persistent data folder.
//
// The data folder is chosen by the front end (the default below, or --data-dir) and created by it;
// the game only builds paths from it. Every write is atomic: the text goes to a temporary file in
// the same folder, which is then renamed over the target, so a crash mid-write leaves either the
// old file or the new one, never a torn or empty file. A failed write leaves no temporary behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Storage {
public:
    // $XDG_DATA_HOME/beltbistro, else $HOME/.local/share/beltbistro, else ./beltbistro-data.
    static std::string DefaultDataFolder();

    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static char DirectorySeparator() { return '/'; }

    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateFolder(const std::string& path);

    static bool Exists(const std::string& path);
    // False when the file cannot be opened or read; `text` is then left empty.
    static bool ReadAllText(const std::string& path, std::string& text);
    static bool WriteAllText(const std::string& path, std::string_view text);
    // Replaces `to` if it exists.
    static bool Rename(const std::string& from, const std::string& to);

    // How many writes and renames have succeeded since the program started: a front end that
    // mirrors the folder elsewhere (the browser's IndexedDB) copies it only after a change.
    static std::uint64_t CompletedChanges();
};

}  // namespace engine
