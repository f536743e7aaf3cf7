/*
 * Keeps typed values in a map that is filled from a JSON file on first access and written back as
 * a whole. The public methods go through EnsureLoaded, so the path is asked for once and the file
 * read once. A file that cannot be opened or parsed is moved aside and the store starts empty.
 * Saving relies on WriteFileAtomically, which completes a temporary file on disk before a rename
 * puts it in place.
 */
#include "engine/services/KeyValueFile.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace gw {
namespace fs = std::filesystem;

namespace {
// A function-local static is built at the first call, so the hook does not depend on the order in
// which globals are initialised.
std::function<bool(const fs::path&)>& BeforeRenameHook() {
    static std::function<bool(const fs::path&)> hook;
    return hook;
}

// Has to be called straight after the failing call, because later library calls may change errno.
std::string Errno() { return std::strerror(errno); }

// Syncs the folder so that the rename itself survives a power cut.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent, which means the current folder. Failure is ignored
    // here, as the rename has already succeeded.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

void SetBeforeRenameHookForTesting(std::function<bool(const fs::path& tempFile)> hook) {
    BeforeRenameHook() = std::move(hook);
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    fs::path temp = path;
    // Being in the target's folder keeps the temporary file on the same file system, which rename
    // needs. The name is fixed, so a leftover from an interrupted write is overwritten by the next
    // one.
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot create " + temp.string() + ": " + Errno();
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    // The call stands before "&& ok" so that it runs even after a failed step. The flush has to
    // precede fsync, which cannot sync bytes still held in the C library's buffer.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    if (!ok) error = "cannot write " + temp.string() + ": " + Errno();
    // The file is closed even after a failed write, but the earlier error message is then kept.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = "cannot close " + temp.string() + ": " + Errno();
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    // Unlike the failures around it, this exit leaves the temporary file in place, as a crash
    // would.
    if (auto& hook = BeforeRenameHook(); hook && !hook(temp)) {
        error = "write abandoned before the rename (test hook)";
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temp.string() + " to " + path.string() + ": " + Errno();
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

// Decodes one sequence at a time: the lead byte tells how many bytes follow, and each of those
// adds six bits. For C3 A9 the lead gives 3, then (3 << 6) | 0x29 = 0xE9. Empty text is valid.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is refused before it is read.
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values beyond Unicode. C0 80, for one, decodes to
        // 0, below the two-byte minimum of 0x80.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

KeyValueFile::KeyValueFile(std::function<fs::path()> locateFile, std::string logSource)
    : locate_(std::move(locateFile)), source_(std::move(logSource)) {}

const fs::path& KeyValueFile::path() {
    EnsureLoaded();
    return path_;
}

void KeyValueFile::SetAside(const std::string& reason) {
    // Keep every bad file: the first free name of <file>.bad-1, <file>.bad-2, ...
    std::error_code ec;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = path_;
        aside += ".bad-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    // Once the file is moved, path_ is free and the next Save creates a new file there, leaving
    // the bad one as it was.
    fs::rename(path_, aside, ec);
    if (ec)
        Log::Warning(source_, "cannot read " + path_.string() + " (" + reason + ") nor move it aside (" +
                                  ec.message() + "); starting with an empty store");
    else
        Log::Warning(source_, "cannot read " + path_.string() + " (" + reason + "); kept aside as " +
                                  aside.string() + ", starting with an empty store");
}

void KeyValueFile::EnsureLoaded() {
    if (loaded_) return;
    // Set before the work, so a failed load is not tried again on the next access.
    loaded_ = true;
    path_ = locate_ ? locate_() : fs::path();
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;

    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    // Reading through rdbuf leaves the state of "in" alone, so an empty file passes the check
    // below and is set aside by the parser's error instead.
    if (in) text << in.rdbuf();
    if (!in) {
        SetAside("the file cannot be opened");
        return;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        SetAside(e.what());
        return;
    }
    if (!doc.is_object()) {
        SetAside("the top level is not a JSON object");
        return;
    }
    // Entries are judged one by one, so an unsuitable one does not cost the others. 3000000000 is
    // ignored for exceeding int, and 1.0 for being a floating-point number.
    for (auto& [key, v] : doc.items()) {
        if (v.is_boolean()) {
            values_[key] = v.get<bool>();
        } else if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                   v <= std::numeric_limits<int>::max()) {
            values_[key] = v.get<int>();
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else {
            Log::Warning(source_, "ignoring \"" + key + "\" in " + path_.string() +
                                      ": not a boolean, a 32-bit integer or a text");
        }
    }
}

bool KeyValueFile::Has(const std::string& key) {
    EnsureLoaded();
    return values_.count(key) != 0;
}

const StoredValue* KeyValueFile::Find(const std::string& key) {
    EnsureLoaded();
    auto it = values_.find(key);
    // The pointer leads into values_. Adding other keys leaves it valid, but Clear does not.
    return it == values_.end() ? nullptr : &it->second;
}

void KeyValueFile::Set(const std::string& key, StoredValue value, bool writeNow) {
    EnsureLoaded();
    // Save's dump would throw on invalid UTF-8, so a bad key or text must not get into the map.
    if (!IsValidUtf8(key)) {
        Log::Warning(source_, "refused a key that is not valid UTF-8");
        return;
    }
    if (auto* text = std::get_if<std::string>(&value); text && !IsValidUtf8(*text)) {
        Log::Warning(source_, "refused the text for \"" + key + "\": not valid UTF-8");
        return;
    }
    values_[key] = std::move(value);
    if (writeNow) Save();
}

void KeyValueFile::Clear() {
    EnsureLoaded();
    // Only memory is emptied; the file keeps its old content until the next Save.
    values_.clear();
}

bool KeyValueFile::Save() {
    EnsureLoaded();
    // A store without a path has nothing to write and counts as saved.
    if (path_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    // The visitor assigns the type actually held, so true is written as a JSON boolean and is read
    // back as one.
    for (const auto& [key, v] : values_) std::visit([&](const auto& x) { doc[key] = x; }, v);
    std::string error;
    if (!WriteFileAtomically(path_, doc.dump(2) + "\n", error)) {
        Log::Warning(source_, "could not save: " + error);
        return false;
    }
    return true;
}

}  // namespace gw
