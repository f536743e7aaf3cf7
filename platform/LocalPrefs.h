#pragma once
// The device's own persistent preferences (the achievement flags "killdop", "coins", "clean", "trap"): integers
// under text keys, in their own JSON file in the user data folder, written atomically at every set.
#include <memory>
#include <string>

namespace gw {

class KeyValueFile;

class LocalPrefs {
public:
    /// The current world's preferences.
    static LocalPrefs& Current();

    explicit LocalPrefs(std::unique_ptr<KeyValueFile> file);
    ~LocalPrefs();
    LocalPrefs(const LocalPrefs&) = delete;
    LocalPrefs& operator=(const LocalPrefs&) = delete;

    bool HasKey(const std::string& key);
    /// Stores and writes the file at once.
    void SetInt(const std::string& key, int value);
    /// The stored integer, or `defaultValue` when the key is absent.
    int GetInt(const std::string& key, int defaultValue = 0);

private:
    std::unique_ptr<KeyValueFile> file_;
};

}  // namespace gw
