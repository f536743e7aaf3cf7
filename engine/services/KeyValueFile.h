#pragma once
// The storage behind PlayerDataStore and LocalPrefs: typed values under UTF-8 keys, kept as one JSON object in one
// file. The file is read on first use; every write replaces it atomically.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gw {

using StoredValue = std::variant<bool, int, std::string>;

class KeyValueFile {
public:
    /// `locateFile` gives the file's path on first use; an empty path keeps the values in memory only.
    /// `logSource` names the owner in log lines ("PlayerDataStore").
    KeyValueFile(std::function<std::filesystem::path()> locateFile, std::string logSource);

    bool Has(const std::string& key);
    /// Null when absent.
    const StoredValue* Find(const std::string& key);
    /// Refuses (warning line) a key or text that is not valid UTF-8. `writeNow`: Save at once.
    void Set(const std::string& key, StoredValue value, bool writeNow);
    void Clear();
    /// Writes every value now. False (warning line) when the file could not be written; the values stay.
    bool Save();

    const std::filesystem::path& path();

private:
    void EnsureLoaded();
    void SetAside(const std::string& reason);

    std::function<std::filesystem::path()> locate_;
    std::string source_;
    bool loaded_ = false;
    std::filesystem::path path_;
    std::map<std::string, StoredValue> values_;
};

/// Replaces `path` with `content`: a temporary file beside it, flushed and synced, then renamed over it, and the
/// folder synced. A crash at any point leaves the old file or the new one. Creates the folder when missing.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

/// Test hook: called after the temporary file is written and synced, before the rename. Returning false
/// abandons the write there, as a crash at that point would. Pass an empty function to remove it.
void SetBeforeRenameHookForTesting(std::function<bool(const std::filesystem::path& tempFile)> hook);

bool IsValidUtf8(std::string_view text);

}  // namespace gw
