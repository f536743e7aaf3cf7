/*
 * Offers integer preferences on top of a KeyValueFile and saves the file on each SetInt.
 */
#include "platform/LocalPrefs.h"

#include "engine/services/KeyValueFile.h"
#include "engine/services/ServicesModule.h"

namespace gw {

LocalPrefs& LocalPrefs::Current() { return CurrentServices().localPrefs(); }

LocalPrefs::LocalPrefs(std::unique_ptr<KeyValueFile> file) : file_(std::move(file)) {}
// Defined here because unique_ptr needs the complete KeyValueFile to delete it.
LocalPrefs::~LocalPrefs() = default;

bool LocalPrefs::HasKey(const std::string& key) { return file_->Has(key); }

void LocalPrefs::SetInt(const std::string& key, int value) { file_->Set(key, value, true); }

int LocalPrefs::GetInt(const std::string& key, int defaultValue) {
    const StoredValue* v = file_->Find(key);
    // A key holding a boolean or a text gives null here, so it yields the default just as a
    // missing key does.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

}  // namespace gw
