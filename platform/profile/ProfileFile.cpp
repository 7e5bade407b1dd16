// Windows-style profile functions over IniDocument with atomic file replacement.
#include "platform/profile/ProfileFile.h"

#include <map>
#include <mutex>

#include "platform/profile/AtomicFile.h"

namespace m44::profile {

namespace {

const std::error_code kNotFound = std::make_error_code(std::errc::no_such_file_or_directory);

// The text of a held file: its bytes as the writes left them, or how reading it failed
// (a missing file, until a write makes it); whether a write changed it.
struct HeldText {
    std::string bytes;
    std::error_code read;
    bool changed = false;
};
std::mutex& HeldMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, HeldText>& Held() {
    static std::map<std::string, HeldText> held;
    return held;
}

// Sets the caller's code (when asked for) and answers whether all went well.
bool Report(std::error_code* ec, std::error_code e) {
    if (ec) *ec = e;
    return !e;
}

// Loads the file for a read of one section: a file that lacks the section reports "not
// found" as a missing file does.
void LoadSection(const std::filesystem::path& file, std::string_view section, IniDocument& doc,
                 std::error_code* ec) {
    auto e = LoadProfile(file, doc);
    if (!e && !doc.HasSection(section)) e = kNotFound;
    Report(ec, e);
}

// Loads, edits and writes back. `edit` answers whether the document changed; an
// unchanged document is not written, so deleting from a missing file creates nothing.
template <class Edit>
bool Modify(const std::filesystem::path& file, std::error_code* ec, Edit&& edit) {
    IniDocument doc;
    const auto loaded = LoadProfile(file, doc);
    if (loaded && loaded != kNotFound) return Report(ec, loaded);
    std::error_code editError;
    if (!edit(doc, editError)) return Report(ec, editError);
    {
        std::lock_guard<std::mutex> lock(HeldMutex());
        if (auto it = Held().find(file.string()); it != Held().end()) {
            it->second.bytes = doc.Serialize();
            it->second.read.clear();
            it->second.changed = true;
            return Report(ec, {});
        }
    }
    return Report(ec, WriteFileAtomically(file, doc.Serialize()));
}

}  // namespace

std::error_code LoadProfile(const std::filesystem::path& file, IniDocument& doc) {
    std::string bytes;
    std::error_code read;
    bool held = false;
    {
        std::lock_guard<std::mutex> lock(HeldMutex());
        if (auto it = Held().find(file.string()); it != Held().end()) {
            bytes = it->second.bytes;
            read = it->second.read;
            held = true;
        }
    }
    if (!held) read = ReadWholeFile(file, bytes);
    if (auto e = read) {
        doc = IniDocument();
        return e == std::errc::no_such_file_or_directory ? kNotFound : e;
    }
    doc = IniDocument::Parse(bytes);
    return {};
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue,
                                    const std::filesystem::path& file, std::size_t bufferSize,
                                    std::error_code* ec) {
    IniDocument doc;
    std::error_code e = LoadProfile(file, doc);
    std::string value;
    if (!e) {
        if (auto v = doc.Get(section, key))
            value = std::move(*v);
        else
            e = kNotFound;
    }
    if (e) value = std::string(defaultValue);
    if (bufferSize == 0)
        value.clear();
    else if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    Report(ec, e);
    return value;
}

long GetPrivateProfileInt(std::string_view section, std::string_view key, long defaultValue,
                          const std::filesystem::path& file, std::error_code* ec) {
    std::error_code e;
    const std::string text = GetPrivateProfileString(section, key, {}, file, kNoSizeLimit, &e);
    Report(ec, e);
    if (e) return defaultValue;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    constexpr long kMax = std::numeric_limits<long>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (value > (kMax - digit) / 10) {  // saturate rather than wrap
            value = kMax;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file,
                                                       std::error_code* ec) {
    IniDocument doc;
    Report(ec, LoadProfile(file, doc));
    return doc.SectionNames();
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                   const std::filesystem::path& file,
                                                   std::error_code* ec) {
    IniDocument doc;
    LoadSection(file, section, doc, ec);
    return doc.KeyNames(section);
}

std::vector<ProfileEntry> GetPrivateProfileSection(std::string_view section,
                                                   const std::filesystem::path& file,
                                                   std::error_code* ec) {
    IniDocument doc;
    LoadSection(file, section, doc, ec);
    return doc.Section(section);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file, std::error_code* ec) {
    return Modify(file, ec, [&](IniDocument& doc, std::error_code& e) {
        if (!key) return doc.DeleteSection(section);
        if (!value) return doc.DeleteKey(section, *key);
        e = doc.Set(section, *key, *value);
        return !e;
    });
}

bool WritePrivateProfileSection(std::string_view section, const std::vector<ProfileEntry>& entries,
                                const std::filesystem::path& file, std::error_code* ec) {
    return Modify(file, ec, [&](IniDocument& doc, std::error_code& e) {
        e = doc.ReplaceSection(section, entries);
        return !e;
    });
}

bool DeletePrivateProfileKey(std::string_view section, std::string_view key,
                             const std::filesystem::path& file, std::error_code* ec) {
    return WritePrivateProfileString(section, key, std::nullopt, file, ec);
}

bool DeletePrivateProfileSection(std::string_view section, const std::filesystem::path& file,
                                 std::error_code* ec) {
    return WritePrivateProfileString(section, std::nullopt, std::nullopt, file, ec);
}

HeldProfile::HeldProfile(std::filesystem::path file) : file_(std::move(file)) {
    HeldText text;
    text.read = ReadWholeFile(file_, text.bytes);
    std::lock_guard<std::mutex> lock(HeldMutex());
    held_ = Held().emplace(file_.string(), std::move(text)).second;
}

HeldProfile::~HeldProfile() {
    if (!held_) return;
    std::lock_guard<std::mutex> lock(HeldMutex());
    Held().erase(file_.string());
}

std::error_code HeldProfile::Write() {
    if (!held_) return {};
    HeldText text;
    {
        std::lock_guard<std::mutex> lock(HeldMutex());
        auto it = Held().find(file_.string());
        text = std::move(it->second);
        Held().erase(it);
        held_ = false;
    }
    return text.changed ? WriteFileAtomically(file_, text.bytes) : std::error_code();
}

}  // namespace m44::profile
