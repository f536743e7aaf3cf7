/*
 * Gives typed access to a key-value file that it owns: reads look the key up and check which type
 * is stored there, while writes, saving and clearing pass straight through to the file.
 */
#include "platform/PlayerDataStore.h"

#include "engine/services/KeyValueFile.h"

namespace gw {

PlayerDataStore::PlayerDataStore(std::unique_ptr<KeyValueFile> file) : file_(std::move(file)) {}
PlayerDataStore::~PlayerDataStore() = default;

bool PlayerDataStore::HasKey(const std::string& key) { return file_->Has(key); }

// A key that holds another type counts as missing. After SetInt stored 1, GetBool returns its
// default, because nothing is converted between types.
bool PlayerDataStore::GetBool(const std::string& key, bool defaultValue) {
    const StoredValue* v = file_->Find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : defaultValue;
}

int PlayerDataStore::GetInt(const std::string& key, int defaultValue) {
    const StoredValue* v = file_->Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

// Returns a copy, so the result stays valid when the key is written or deleted later.
std::string PlayerDataStore::GetString(const std::string& key, const std::string& defaultValue) {
    const StoredValue* v = file_->Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

void PlayerDataStore::SetBool(const std::string& key, bool value, bool immediate) { file_->Set(key, value, immediate); }
void PlayerDataStore::SetInt(const std::string& key, int value, bool immediate) { file_->Set(key, value, immediate); }
void PlayerDataStore::SetString(const std::string& key, const std::string& value, bool immediate) {
    file_->Set(key, value, immediate);
}

void PlayerDataStore::Save() { file_->Save(); }
void PlayerDataStore::DeleteAll() { file_->Clear(); }

}  // namespace gw
