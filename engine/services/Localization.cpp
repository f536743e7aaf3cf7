/*
 * Loads a table of translations from a CSV file and looks up terms in the current language. The
 * first call that needs the table loads it; a failed load is logged, leaves the table empty and is
 * not retried. A language's position in the header is the index shared by languages_,
 * currentIndex_ and each term's list of texts. The first enabled language becomes current until
 * SetCurrentLanguage picks another.
 */
#include "platform/Localization.h"

#include "engine/services/ServicesModule.h"
#include "platform/Log.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace gw {
namespace {
constexpr const char* kSource = "Localization";
constexpr const char* kEnabledRow = "#enabled";

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

struct CsvRecord {
    int line = 0;  // physical line on which the record starts
    std::vector<std::string> cells;
};

// RFC 4180 CSV: fields separated by commas, records by CRLF or LF; a quoted field may hold commas, line breaks
// and doubled quotes. False with `error` ("line: reason") on a malformed record.
bool ParseCsv(const std::string& text, std::vector<CsvRecord>& out, std::string& error) {
    // The index i and the line count run on across records. The row a,"b ""c""", gives three
    // cells: a, then b "c", then an empty one, because a comma is followed by another cell even at
    // the end of the row.
    std::size_t i = 0;
    // A UTF-8 byte order mark would otherwise become part of the first cell, and Load would not
    // recognise "Term" there.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    int line = 1;
    while (i < text.size()) {
        CsvRecord rec;
        rec.line = line;
        for (;;) {
            std::string cell;
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        // Names the line where the record starts, since the search for the closing
                        // quote has run to the end of the text.
                        error = std::to_string(rec.line) + ": a quoted field is not closed";
                        return false;
                    }
                    if (text[i] == '"') {
                        // Two quotes in a row stand for one quote in the cell; a single one closes
                        // the field.
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A line break inside quotes belongs to the cell but is still counted, so
                    // later records report their physical line.
                    if (text[i] == '\n') ++line;
                    cell += text[i++];
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    error = std::to_string(line) + ": text after a closing quote";
                    return false;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') {
                        error = std::to_string(line) + ": a quote inside an unquoted field";
                        return false;
                    }
                    cell += text[i++];
                }
            }
            rec.cells.push_back(std::move(cell));
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        // CRLF, LF or a lone CR ends the record. A blank line becomes a record with one empty
        // cell, which Load skips.
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line;
        out.push_back(std::move(rec));
    }
    return true;
}

bool AllEmpty(const std::vector<std::string>& cells) {
    for (const auto& c : cells)
        if (!Trim(c).empty()) return false;
    return true;
}
}  // namespace

Localization& Localization::Current() { return CurrentServices().localization(); }

Localization::Localization(std::string termsFile) : termsFile_(std::move(termsFile)) {}

// "English (UK)" becomes "English". A name that begins with a parenthesis gives an empty text,
// which FindLanguage treats as no match.
std::string Localization::BaseLanguageName(const std::string& name) {
    const std::size_t paren = name.find('(');
    return Trim(paren == std::string::npos ? name : name.substr(0, paren));
}

bool Localization::InitializeIfNeeded() {
    if (!attempted_) {
        // Records the attempt, not its success, so a broken file is read and logged once rather
        // than on every lookup.
        attempted_ = true;
        initialized_ = Load();
        if (!initialized_) {
            // Load may fail halfway, after filling part of both containers. Emptying them keeps
            // half a table from being listed or searched.
            languages_.clear();
            terms_.clear();
            Log::Error(kSource, loadError_);
        }
    }
    return initialized_;
}

bool Localization::Load() {
    // Returns false so that a check can record its error and leave Load in one statement.
    auto fail = [&](const std::string& where, const std::string& reason) {
        loadError_ = termsFile_ + ":" + where + ": " + reason;
        return false;
    };
    std::ifstream in(termsFile_, std::ios::binary);
    if (!in) {
        loadError_ = termsFile_ + ": cannot be opened";
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    std::vector<CsvRecord> records;
    std::string csvError;
    if (!ParseCsv(buf.str(), records, csvError)) {
        // The parser's message already begins with the line number, so only the file name goes in
        // front.
        loadError_ = termsFile_ + ":" + csvError;
        return false;
    }

    bool haveHeader = false, haveEnabled = false;
    std::unordered_map<std::string, int> termLines;
    for (CsvRecord& rec : records) {
        // Blank rows are skipped before any check, so they may stand even above the header.
        if (AllEmpty(rec.cells)) continue;
        const std::string at = std::to_string(rec.line);
        if (!haveHeader) {
            if (Trim(rec.cells[0]) != "Term") return fail(at, "the header row must begin with \"Term\"");
            for (std::size_t c = 1; c < rec.cells.size(); ++c) {
                std::string name = Trim(rec.cells[c]);
                if (name.empty()) return fail(at, "language column " + std::to_string(c) + " has no name");
                for (const auto& l : languages_)
                    if (l.name == name) return fail(at, "the language \"" + name + "\" appears twice");
                // Languages start out enabled, so a table without an "#enabled" row offers them
                // all.
                languages_.push_back({name, true});
            }
            if (languages_.empty()) return fail(at, "the header names no language");
            haveHeader = true;
            continue;
        }
        // Extra cells are an error, while missing ones are filled in below. Under the header
        // Term,English,French a row of four cells is refused, and a row of two gets an empty
        // French text.
        if (rec.cells.size() > languages_.size() + 1)
            return fail(at, "the row has " + std::to_string(rec.cells.size()) + " cells, the header " +
                                std::to_string(languages_.size() + 1));
        rec.cells.resize(languages_.size() + 1);  // exports drop trailing empty cells
        // Unlike language names, the term is not trimmed: spaces around it are part of the key
        // that Translate has to be given.
        const std::string& term = rec.cells[0];
        if (term == kEnabledRow) {
            if (haveEnabled) return fail(at, "a second \"#enabled\" row");
            haveEnabled = true;
            for (std::size_t c = 0; c < languages_.size(); ++c) {
                const std::string v = Trim(rec.cells[c + 1]);
                if (v != "1" && v != "0")
                    return fail(at, "\"#enabled\" for " + languages_[c].name + " must be 1 or 0, not \"" + v + "\"");
                languages_[c].enabled = v == "1";
            }
            continue;
        }
        if (term.empty()) return fail(at, "a row without a term");
        // On a duplicate, emplace keeps the first entry, so the message can give both lines.
        if (auto [it, fresh] = termLines.emplace(term, rec.line); !fresh)
            return fail(at, "the term \"" + term + "\" appears again (first on line " + std::to_string(it->second) + ")");
        // Dropping the term makes text c belong to languages_[c]. The resize above ensures one
        // text per language, so Translate can index the list without a range check.
        terms_[term] = std::vector<std::string>(rec.cells.begin() + 1, rec.cells.end());
    }
    if (!haveHeader) {
        loadError_ = termsFile_ + ":1: the table is empty";
        return false;
    }
    loadError_.clear();
    // With all languages disabled this loop sets nothing, and the load still succeeds.
    for (std::size_t c = 0; c < languages_.size(); ++c)
        if (languages_[c].enabled) {
            current_ = languages_[c].name;
            currentIndex_ = static_cast<int>(c);
            break;
        }
    return true;
}

// The whole list is searched for the exact name before base names are compared. If the columns are
// "English (US)" and "English (UK)", a request for "English (AU)" gets the first of them. The
// result is -1 when nothing fits.
int Localization::FindLanguage(const std::string& name, bool allowRegions, bool skipDisabled) const {
    for (std::size_t c = 0; c < languages_.size(); ++c)
        if (languages_[c].name == name && (languages_[c].enabled || !skipDisabled)) return static_cast<int>(c);
    if (!allowRegions) return -1;
    const std::string base = BaseLanguageName(name);
    if (base.empty()) return -1;
    for (std::size_t c = 0; c < languages_.size(); ++c)
        if (BaseLanguageName(languages_[c].name) == base && (languages_[c].enabled || !skipDisabled))
            return static_cast<int>(c);
    return -1;
}

std::string Localization::Translate(const std::string& term) {
    // No table, no current language and an unknown term all give an empty text, which the caller
    // cannot tell from an empty cell.
    if (term.empty() || !InitializeIfNeeded() || currentIndex_ < 0) return {};
    auto it = terms_.find(term);
    return it == terms_.end() ? std::string() : it->second[static_cast<std::size_t>(currentIndex_)];
}

std::vector<std::string> Localization::GetAllLanguages(bool skipDisabled) {
    // The result can be ignored, because a failed load leaves languages_ empty and so the returned
    // list too.
    InitializeIfNeeded();
    std::vector<std::string> out;
    for (const auto& l : languages_)
        if (l.enabled || !skipDisabled) out.push_back(l.name);
    return out;
}

bool Localization::HasLanguage(const std::string& name, bool allowRegions, bool initialize, bool skipDisabled) {
    // Without "initialize" the answer is false until some other call has loaded the table.
    if (initialize) InitializeIfNeeded();
    return initialized_ && FindLanguage(name, allowRegions, skipDisabled) >= 0;
}

bool Localization::SetCurrentLanguage(const std::string& name) {
    InitializeIfNeeded();
    // Regional variants are accepted and disabled languages are not. On failure the previous
    // choice stays in force.
    const int c = FindLanguage(name, true, true);
    if (c < 0) {
        Log::Warning(kSource, "no enabled language \"" + name + "\"; the current language stays " +
                                  (current_.empty() ? "unset" : current_));
        return false;
    }
    currentIndex_ = c;
    // Stores the column's own name, which may differ from the requested one: asking for "English"
    // can select "English (US)".
    current_ = languages_[static_cast<std::size_t>(c)].name;
    return true;
}

}  // namespace gw
