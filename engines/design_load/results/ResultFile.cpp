// The design-load result file of an air system: Save and Load of the calculator's result
// objects, whole, in the file's fixed order.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engines/design_load/CDesignLoad.h"
#include "engines/sim_control/RunItems.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/Categories.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/win/FileGuard.h"
#include "platform/win/SafePath.h"

namespace m44::designload {

namespace fs = std::filesystem;

namespace {
// Bytes of the six system-level objects, of a zone without spaces, and of a space (the
// check of the result files at a project's open counts them alike).
constexpr long long kSystemBytes = items::kDesignResultSystemBytes;
constexpr long long kZoneBytes = items::kDesignResultZoneBytes;
constexpr long long kSpaceBytes = CCDLSpace::kBytes;
static_assert(kSpaceBytes == items::kDesignResultSpaceBytes);

// A temporary this save wrote, as it now stands: removed through the guard (never a link or
// a folder that took its name).
void RemoveTemporary(const fs::path& temp) {
    if (const auto stamp = win::StampOfFile(temp.string()))
        (void)win::GuardedRemove(temp.string(), win::WriteProof::SameFile(*stamp));
}

template <class T>
bool SaveAll(Collection<std::shared_ptr<T>>& c, BinaryFile& f) {
    bool ok = true;
    for (long i = 1; i <= c.Count(); ++i) ok = SaveChild(c.Item(i).get(), f) && ok;
    return ok;
}
template <class T>
bool LoadAll(Collection<std::shared_ptr<T>>& c, BinaryFile& f) {
    bool ok = true;
    for (long i = 1; i <= c.Count(); ++i) ok = LoadChild(c.Item(i).get(), f) && ok;
    return ok;
}
}  // namespace

std::array<unsigned char, 32> CDesignLoad::InputsKey() const {
    static_assert(items::kDesignInputsKeyBytes == 32);
    const CDLCommonData& c = *m_obCommon;
    const items::DesignInputFiles files = items::DesignInputFilesOf(c);
    // The run's own connection where it has one: its item files are attached and its
    // statements prepared by the run's loads.
    std::shared_ptr<db::Database> index;
    if (m_runItems && m_runItems->Database() && m_runItems->Database()->Name() == c.IndexDBName())
        index = m_runItems->Database();
    const bool own = !index;
    if (own) index = db::OpenDatabase(c.IndexDBName());
    items::DesignInputRecords records(index, files);
    // The items this run loaded for its calculation are known: the key takes the digest of
    // each record that its load took (and of a space, the links it read), and reads none of
    // them again.
    if (m_runItems)
        records.SetKnownRecords([this, &files](int category, int i, std::uint64_t generation)
                                    -> std::optional<items::DesignInputRecords::KnownRecord> {
            const auto index = static_cast<std::int16_t>(i);
            if (category == items::catSpace) {
                auto loaded = m_runItems->Loaded(files.space, index);
                if (!loaded.space || loaded.generation != generation ||
                    loaded.space->LoadedDigest().empty())
                    return std::nullopt;
                return items::DesignInputRecords::KnownRecord{loaded.space->LoadedDigest(),
                                                              std::move(loaded.space)};
            }
            const std::string* file = category == items::catSchedule ? &files.schedule
                                      : category == items::catWall   ? &files.wall
                                      : category == items::catRoof   ? &files.roof
                                      : category == items::catWindow ? &files.window
                                      : category == items::catDoor   ? &files.door
                                      : category == items::catShade  ? &files.shade
                                                                     : nullptr;
            if (!file) return std::nullopt;
            const auto* loaded = m_runItems->Digest(*file, index);
            if (!loaded || loaded->generation != generation) return std::nullopt;
            return items::DesignInputRecords::KnownRecord{
                std::string_view(reinterpret_cast<const char*>(loaded->digest.data()),
                                 loaded->digest.size()),
                nullptr};
        });
    const items::DesignInputsKey key = records.KeyOf(*m_AirSystem);
    if (own) index->Close();
    return key;
}

long long CDesignLoad::ResultFileBytes() const {
    long long bytes = kSystemBytes;
    auto& zones = const_cast<Collection<std::shared_ptr<CCDLZone>>&>(m_DLZones);
    for (long z = 1; z <= zones.Count(); ++z)
        bytes += kZoneBytes + kSpaceBytes * zones.Item(z)->DLSpaces().Count();
    return bytes;
}

bool CDesignLoad::Save() {
    if (!m_bReady || !m_AirSystem) return false;
    const std::string name = MakeDesFileName(m_AirSystem->Index());
    if (name.empty()) return false;
    fs::path temp;
    const bool ok = Trap(
        [&] {
            const fs::path path = win::SafeJoin(m_obCommon->WorkPath(), name);
            // The key of the inputs, read before anything is written: the system as this
            // run sized it, and its items as stored.
            const items::DesignInputsKey inputs = InputsKey();
            // Written beside the result and renamed over it when whole: a failure leaves the
            // previous file as it was.
            // The temporary is of a name of its own, made empty here (nothing another left
            // under a fixed name is written into or removed).
            std::string made = path.string() + ".tmp-XXXXXX";
            const int fd = ::mkostemp(made.data(), O_CLOEXEC);
            if (fd < 0) Raise(errPathFileAccess, "Unable to write " + path.string(), "CDesignLoad");
            ::close(fd);
            temp = made;
            bool all = true;
            {
                BinaryFile f(temp.string(), BinaryFile::Mode::ReadWrite);
                f.FailWritesAfter(m_saveFaultAfter);
                if (m_saveUnbuffered) f.SetUnbuffered();
                all = m_DxxFileHeader->Save(f, 1) && all;
                all = SaveChild(m_Weather.get(), f) && all;
                all = SaveChild(m_SSAir.get(), f) && all;
                all = SaveChild(m_DLAir.get(), f) && all;
                all = SaveChild(m_HLAir.get(), f) && all;
                all = SaveChild(m_SPAir.get(), f) && all;
                all = SaveAll(m_TSZones, f) && all;
                all = SaveAll(m_HLZones, f) && all;
                all = SaveAll(m_DLZones, f) && all;
                f.CloseChecked();
            }
            if (!all) {
                RemoveTemporary(temp);
                return false;
            }
            // Sealed under the user's secret for this system and these inputs, so that bytes
            // changed in place, a file made by anyone else, or one calculated from other
            // inputs (another save's, another project's) is found at the open and the next read.
            items::SealDesignResultFile(temp.string(), m_AirSystem->Index(), inputs);
            // Only the temporary just written takes the name, and never over a link or a
            // folder standing under it.
            const auto written = win::StampOfFile(temp.string());
            if (!written)
                Raise(errPathFileAccess, "Unable to write " + path.string(), "CDesignLoad");
            const win::GuardResult r = win::GuardedReplace(temp.string(), path.string(),
                                                           win::WriteProof::SameFile(*written));
            if (!r) {
                RemoveTemporary(temp);
                Raise(errPathFileAccess, r.message, "CDesignLoad");
            }
            // Its seal was just made from these bytes: the next check needs no pass over them.
            items::KeepSealedDesignResultFile(path.string(), m_AirSystem->Index(), inputs);
            return true;
        },
        [&](const ErrObject& e) {
            if (!temp.empty()) RemoveTemporary(temp);
            ProcError(e, "Save()");
            return false;
        });
    return ok;
}

bool CDesignLoad::Load() {
    if (!m_bReady || !m_AirSystem) return false;
    const std::string name = MakeDesFileName(m_AirSystem->Index());
    if (name.empty()) return false;
    return Trap(
        [&] {
            const fs::path path = win::SafeJoin(m_obCommon->WorkPath(), name);
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) return false;
            // The file says nothing of its own structure: only a file of exactly the size the
            // system's zones and spaces imply and sealed by this user's program for this
            // system and the inputs it now has can be read without misalignment and shown to
            // be its results. A file without seal (an earlier version's, or one a crash
            // allocated and never wrote) proves nothing, whatever its values: the system is
            // calculated again.
            const items::DesignResultState state = items::CheckDesignResultFile(
                path.string(), ResultFileBytes(), m_AirSystem->Index(), InputsKey());
            if (state != items::DesignResultState::Sealed)
                Raise(errInvalidProcCall,
                      "The design-load results " + name +
                          (state == items::DesignResultState::Unsealed
                               ? " were not sealed by this program"
                           : state == items::DesignResultState::OtherInputs
                               ? " were calculated from other inputs than the air system's"
                           : state == items::DesignResultState::MadeElsewhere
                               ? " were calculated on another computer"
                           : state == items::DesignResultState::SetAsideKey
                               ? " were sealed under a key since set aside"
                               : " are damaged or do not belong to the air system as it now "
                                 "stands") +
                          ": calculate the system again.",
                      "CDesignLoad");
            BinaryFile f(path.string(), BinaryFile::Mode::Read);
            bool all = true;
            all = m_DxxFileHeader->Load(f, 1) && all;
            all = LoadChild(m_Weather.get(), f) && all;
            all = LoadChild(m_SSAir.get(), f) && all;
            all = LoadChild(m_DLAir.get(), f) && all;
            all = LoadChild(m_HLAir.get(), f) && all;
            all = LoadChild(m_SPAir.get(), f) && all;
            all = LoadAll(m_TSZones, f) && all;
            all = LoadAll(m_HLZones, f) && all;
            all = LoadAll(m_DLZones, f) && all;
            f.Close();
            return all;
        },
        [&](const ErrObject& e) {
            ProcError(e, "Load()");
            return false;
        });
}

}  // namespace m44::designload
