// Fuzz target: the earlier generation's fixed-record data files the translator reads. Each
// reader is given the input as it is (a short file is refused with the runtime's error 62);
// then a whole old project (weather, calendar, schedules, materials, spaces, the system
// index and one air system) has one of its files damaged, the first byte choosing which
// (its top bit cuts the file after the damage) and the next two where the rest is written,
// and the translator runs on it into a fresh target: a run that fails leaves the target as
// it was.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/forms/UiHost.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/Translator.h"
#include "tools/translator/tests/OldFixtures.h"

namespace {

namespace fs = std::filesystem;
namespace fx = m44::translator::fixtures;

template <class F>
void Try(F&& parse) {
    try {
        parse();
    } catch (const m44::RuntimeError&) {
        // Input past the end of the format: an ordinary outcome for a damaged file.
    }
}

struct OldProject {
    fs::path source, target;
    std::map<std::string, std::string> files;  // the sound old files by name
    m44::profile::SettingsStore* store = nullptr;
    m44::forms::UiHost* host = nullptr;
};

const OldProject& Project() {
    static const OldProject p = [] {
        OldProject o;
        o.source = m44::fuzz::Scratch() / "old";
        o.target = m44::fuzz::Scratch() / "new";
        fs::create_directories(o.source);
        fx::WriteOldProject(o.source.string());
        fx::System sys("Main AHU");
        sys.zones = {fx::Zone{"North", {1, 3}}, fx::Zone{"South", {4}}};
        fx::Write((o.source / ("QZT32" + m44::translator::OldSystemFileName(1))).string(),
                  fx::SystemFile(sys));
        fx::Write((o.source / "QZT32INA.DAT").string(), fx::SystemSlots({1}));
        for (const auto& e : fs::directory_iterator(o.source))
            o.files[e.path().filename().string()] = m44::testing::ReadBytes(e.path());
        o.store = new m44::profile::SettingsStore(m44::fuzz::Scratch() / "config");
        o.store->SaveSetting("FuzzApp", "Translator", "SourceFolder", o.source.string());
        o.store->SaveSetting("FuzzApp", "Translator", "TargetFolder", o.target.string());
        o.host = new m44::forms::UiHost(*new m44::fuzz::QuietBoxes);
        return o;
    }();
    return p;
}

// Runs the translator on the old project with one file damaged.
void Translate(std::string_view bytes) {
    const OldProject& p = Project();
    const unsigned char choice = m44::fuzz::TakeChoice(bytes);
    auto file = p.files.begin();
    std::advance(file, (choice & 0x7F) % p.files.size());
    const fs::path damaged = p.source / file->first;
    const std::size_t at = m44::fuzz::DamageOffset(bytes, file->second.size());
    m44::fuzz::DamageFile(damaged, at, bytes, (choice & 0x80) != 0);

    std::error_code ec;
    fs::remove_all(p.target, ec);
    fs::create_directories(p.target);
    m44::db::CreateDatabase((p.target / "QZT42INX.MDB").string())->Close();
    const std::string index = m44::testing::ReadBytes(p.target / "QZT42INX.MDB");
    p.store->SaveSetting("FuzzApp", "Translator", "ResultCode", "");
    m44::translator::Translator run(*p.host, *p.store,
                                    "[FuzzApp] [Translator] [SourceFolder] [TargetFolder] "
                                    "[ResultCode]");
    if (run.Main() != m44::translator::Translator::kSuccess) {
        // All or nothing: the target keeps only its index, unchanged.
        std::size_t count = 0;
        for (const auto& e : fs::directory_iterator(p.target)) {
            (void)e;
            ++count;
        }
        if (count != 1 || m44::testing::ReadBytes(p.target / "QZT42INX.MDB") != index)
            __builtin_trap();
    }
    m44::testing::WriteBytes(damaged, file->second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace m44::translator;
    const OldBytes in({data, size}, "fuzz.DAT");
    Try([&] { (void)ParseOldWeather(in); });
    Try([&] { (void)ParseOldCalendar(in); });
    Try([&] { (void)ParseOldSchedules(in); });
    Try([&] { (void)ParseOldMaterials(in); });
    Try([&] {
        // As the translation reads them: records 2..N, stopping at the first refusal.
        const int n = ParseOldSpaceCount(in);
        for (int k = 2; k <= n && k <= 1201; ++k) (void)ParseOldSpace(in, k);
    });
    Try([&] { (void)ParseOldSystemIndex(in); });
    Try([&] { (void)ParseOldSystem(in); });
    Translate(m44::fuzz::AsText(data, size));
    return 0;
}
