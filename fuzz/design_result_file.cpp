// Fuzz target: design-load result files read back by the design reports. The first byte
// chooses the air system's shape (one to four zones of one to three spaces, the last zone
// with the most); the rest is the file. The bytes are read as they come (a file of another
// size, or without a seal, is refused and changes nothing; a sealed one is taken only with
// its seal holding), then tiled to the size the system implies, sealed as this program seals
// what it writes, and read again (the reader takes any such bytes whose values are results,
// and what it took saves and loads back unchanged).
#include <array>
#include <map>

#include "engines/design_load/CDesignLoad.h"
#include "fuzz/FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using m44::designload::CDesignLoad;

std::shared_ptr<m44::designload::CDLCommonData> Common(const std::string& prefix) {
    auto c = std::make_shared<m44::designload::CDLCommonData>();
    c->SetWorkPath(m44::fuzz::Scratch().path().string());
    // A project index without items: the inputs' key is that of the system alone.
    static const std::string index = [] {
        const std::string path = (m44::fuzz::Scratch().path() / "QZT42INX.MDB").string();
        m44::db::CreateDatabase(path)->Close();
        return path;
    }();
    c->SetIndexDBName(index);
    c->SetDesLoadFilePrefix(prefix);
    return c;
}

std::shared_ptr<m44::items::AirSystemData> System(unsigned char shape) {
    static std::map<int, std::shared_ptr<m44::items::AirSystemData>> systems;
    const int zones = 1 + shape % 4, spaces = 1 + shape / 4 % 3;
    auto& a = systems[zones * 8 + spaces];
    if (!a) {
        a = std::make_shared<m44::items::AirSystemData>();
        a->General().SetNumberOfZones(zones);
        for (int z = 1; z <= zones; ++z) a->Zone(z).SetSpaceCount(z == zones ? spaces : 1);
    }
    return a;
}

std::string SavedBytes(CDesignLoad& calc, const std::string& prefix) {
    calc.Setup(Common(prefix));
    if (!calc.Save()) __builtin_trap();
    return m44::testing::ReadBytes(m44::fuzz::Scratch() / (prefix + "00.DAT"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned char shape = data[0];
    ++data;
    --size;
    const std::string input(m44::fuzz::AsText(data, size));
    {
        CDesignLoad calc;
        calc.SetAirSystem(System(shape));
        calc.SSAir()->SetCoolCoilTot(123.0f);
        m44::fuzz::InputFile(data, size, "R00.DAT");
        calc.Setup(Common("R"));
        const bool loaded = calc.Load();
        const auto bytes = static_cast<long long>(size);
        const bool fits = bytes == calc.ResultFileBytes() + m44::items::kDesignResultSealBytes;
        if (loaded && !fits) __builtin_trap();
        if (!fits && calc.SSAir()->CoolCoilTot() != 123.0f) __builtin_trap();
        // A file is taken only when its seal held; every file read is left as it was.
        const std::string after = m44::testing::ReadBytes(m44::fuzz::Scratch() / "R00.DAT");
        if (loaded && m44::items::CheckDesignResultFile((m44::fuzz::Scratch() / "R00.DAT").string(),
                                                        calc.ResultFileBytes(),
                                                        System(shape)->Index(), calc.InputsKey()) !=
                          m44::items::DesignResultState::Sealed)
            __builtin_trap();
        if (after != input) __builtin_trap();
    }
    if (input.empty()) return 0;
    CDesignLoad probe;
    probe.SetAirSystem(System(shape));
    std::string tiled;
    const auto want = static_cast<std::size_t>(probe.ResultFileBytes());
    tiled.reserve(want);
    while (tiled.size() < want) tiled.append(input, 0, std::min(input.size(), want - tiled.size()));
    m44::testing::WriteBytes(m44::fuzz::Scratch() / "T00.DAT", tiled);
    probe.Setup(Common("T"));
    m44::items::SealDesignResultFile((m44::fuzz::Scratch() / "T00.DAT").string(),
                                     System(shape)->Index(), probe.InputsKey());
    // The same file under the tag of the version before (its seal and digest taken over every
    // byte of the records, each apart) is read as that version's and never taken.
    {
        std::string older = m44::testing::ReadBytes(m44::fuzz::Scratch() / "T00.DAT");
        older.replace(want, 4, "M44T");
        m44::testing::WriteBytes(m44::fuzz::Scratch() / "U00.DAT", older);
        if (m44::items::CheckDesignResultFile(
                (m44::fuzz::Scratch() / "U00.DAT").string(), probe.ResultFileBytes(),
                System(shape)->Index(), probe.InputsKey()) == m44::items::DesignResultState::Sealed)
            __builtin_trap();
    }

    CDesignLoad first;
    first.SetAirSystem(System(shape));
    first.Setup(Common("T"));
    // Sealed bytes of the size are taken unless a value among them is no result (not a finite
    // number, or beyond any building's).
    if (!first.Load()) return 0;
    const std::string once = SavedBytes(first, "A");
    CDesignLoad second;
    second.SetAirSystem(System(shape));
    second.Setup(Common("A"));
    if (!second.Load()) __builtin_trap();
    if (SavedBytes(second, "B") != once) __builtin_trap();
    return 0;
}
