// Storage: whole-file text I/O in the persistent data folder, and the lock on that folder.
//
// The data folder is chosen by the front end (the default below, or --data-dir) and created by it;
// the game only builds paths from it.
//
// Reading takes regular files only (a link to one is followed): a pipe, a folder or a device in a
// file's place is reported as NotRegular without being opened for reading, so a read never
// blocks; a file above the size limit is reported as TooLarge without being read whole.
//
// Every write is atomic: the text goes to a fresh temporary file in the same folder, created
// exclusively and without following a link ("<path>.tmp<pid>", or "<path>.tmp<pid>.<n>" when that
// name is taken), which is then renamed over the target. A process that dies at any moment leaves
// either the old file or the new one, never a torn or empty one; at worst a stale temporary, which
// RemoveStaleTemporaries (at start, under the lock) clears. A failed write leaves no temporary
// behind. Writes are not flushed to the device (a save ten times a second cannot wait for it):
// the promise covers the program dying, not the machine losing power.
//
// The lock: LockDataFolder takes an advisory lock on "beltbistro.lock" in the data folder for the
// rest of the process's life. It goes with the process however it ends, so a crash never leaves
// it stuck. In the browser build (emscripten) flock succeeds without locking; one page owns its
// storage there.
//
// For crash tests, CrashAfterWriteSteps(n) makes the process kill itself (SIGKILL) right after the
// n-th step that changes the folder from then on: a temporary file written, a rename, a removal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Storage {
public:
    enum class ReadResult { Ok, Missing, NotRegular, TooLarge, Failed };
    enum class LockResult { Acquired, HeldElsewhere, Unavailable };

    // Which file a name holds and in which state, from one stat: a file replaced, rewritten in
    // place or touched since has another stamp (short of a rewrite to the same size within the
    // same nanosecond).
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };

    // What ReadAllText accepts without a limit of its own.
    static constexpr std::size_t kDefaultReadLimit = 16u << 20;

    // $XDG_DATA_HOME/beltbistro, else $HOME/.local/share/beltbistro, else ./beltbistro-data.
    static std::string DefaultDataFolder();

    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Changes whenever SetPersistentDataPath changes the path: a cheap check that paths built
    // from it still hold.
    static std::uint64_t PersistentDataPathVersion() { return dataPathVersion_; }
    static char DirectorySeparator() { return '/'; }

    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateFolder(const std::string& path);

    // True when anything exists under the name (a dangling link counts).
    static bool Exists(const std::string& path);

    // The whole content of a regular file of at most `limit` bytes. `text` is left empty unless
    // the answer is Ok.
    static ReadResult ReadFile(const std::string& path, std::string& text, std::size_t limit);
    // ReadFile with kDefaultReadLimit; true only for Ok.
    static bool ReadAllText(const std::string& path, std::string& text);

    // The stamp of what `path` names (a link is followed): Ok, Missing, NotRegular or Failed.
    static ReadResult Stamp(const std::string& path, FileStamp& stamp);

    // On success, `written` (when given) is the stamp of the new file.
    static bool WriteAllText(const std::string& path, std::string_view text,
                             FileStamp* written = nullptr);
    // Replaces `to` if it exists.
    static bool Rename(const std::string& from, const std::string& to);

    // Locks the data folder for this process. Unavailable: the lock file could not be made (a
    // read-only folder, say); the caller decides whether to go on without the lock.
    static LockResult LockDataFolder();
    // Removes the temporary files that WriteAllText's of dead processes left in the data folder;
    // only safe while holding the lock. Returns how many went.
    static int RemoveStaleTemporaries();

    // How many writes, renames and removals have succeeded since the program started: a front
    // end that mirrors the folder elsewhere (the browser's IndexedDB) copies it only after a
    // change.
    static std::uint64_t CompletedChanges();

    // 0 turns it off.
    static void CrashAfterWriteSteps(int steps);

private:
    static inline std::uint64_t dataPathVersion_ = 0;
};

}  // namespace engine
