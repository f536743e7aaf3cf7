#pragma once
// The player's persistent data (money, settings, nickname, achievement flags): a typed key-value store kept as one
// JSON file in the user data folder. Reached through PlatformLayer::Current().playerData().
//
// - A value read with another type than it was stored with reads as the default.
// - Keys and texts are UTF-8; text that is not valid UTF-8 is refused with a warning line.
// - Every write of the file is atomic: a crash leaves the old file or the new one, whole.
// - A file that cannot be read or parsed is renamed aside (warning line) and play goes on with an empty store.
#include <memory>
#include <string>

namespace gw {

class KeyValueFile;

class PlayerDataStore {
public:
    explicit PlayerDataStore(std::unique_ptr<KeyValueFile> file);
    ~PlayerDataStore();
    PlayerDataStore(const PlayerDataStore&) = delete;
    PlayerDataStore& operator=(const PlayerDataStore&) = delete;

    bool HasKey(const std::string& key);
    bool GetBool(const std::string& key, bool defaultValue = false);
    int GetInt(const std::string& key, int defaultValue = 0);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");

    /// `immediate`: write the file now; otherwise the value is kept until Save.
    void SetBool(const std::string& key, bool value, bool immediate);
    void SetInt(const std::string& key, int value, bool immediate);
    void SetString(const std::string& key, const std::string& value, bool immediate);

    /// Writes every key to the file now.
    void Save();
    /// Removes every key; the file follows at the next Save or immediate write.
    void DeleteAll();

private:
    std::unique_ptr<KeyValueFile> file_;
};

}  // namespace gw
