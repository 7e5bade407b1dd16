// The proofs a project keeps of its files, on the 1,200-space office (100 zones of 12
// spaces, as bench/sim_control's BM_Design1200 builds it), one run each in a fresh process:
// - BM_SealDesignResultFile: the seal a design's write appends to its result file (the
//   system's 7.6 MB of records);
// - BM_CheckDesignResultFile: the check a read, an open or a run makes of that sealed file;
// - BM_IndexRecordText: the record of the project index's rows a save keeps in its
//   descriptor (the index of some 7,900 rows), at a save after an edit of a space and of the
//   plants, the record of the save before made; BM_IndexRecordTextFirst: the first save of
//   a process, every row stepped.
// Each reports `hashed_MB`, the bytes every seal of the process took over the measured work:
// what a pass over the file costs, counted; the record's cases `rows_stepped`, the index rows
// it read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/Instructions.h"
#include "engines/sim_control/testing/OfficeRun.h"
#include "platform/db/Database.h"
#include "platform/db/PlainSql.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/modFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr int kZones = 100, kSpacesPerZone = 12;

// The records of the 1,200-space system's result file: their size as the system gives it,
// their bytes any (the seal does not read them as results).
long long RecordBytes() {
    m44::items::AirSystemData system;
    system.General().SetNumberOfZones(kZones);
    for (int z = 1; z <= kZones; ++z) system.Zone(z).SetSpaceCount(kSpacesPerZone);
    return m44::items::DesignResultFileBytes(system);
}

void WriteRecords(const fs::path& path, long long bytes) {
    std::string records(static_cast<std::size_t>(bytes), '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = static_cast<char>((i * 2654435761u) >> 13);
    m44::testing::WriteBytes(path, records);
}

struct Secret {
    explicit Secret(const fs::path& p) { m44::profile::UseKeptSealSecretFile(p.string()); }
    ~Secret() { m44::profile::UseKeptSealSecretFile(""); }
};

void Hashed(benchmark::State& state, std::uint64_t bytes) {
    state.counters["hashed_MB"] =
        static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations());
}

void BM_SealDesignResultFile(benchmark::State& state) {
    m44::testing::TempDir dir;
    const Secret secret(dir.path() / "kept-year.key");
    const fs::path path = dir.path() / "QZT42D01.DAT";
    const long long records = RecordBytes();
    m44::items::DesignInputsKey inputs{};
    inputs[0] = 1;
    std::uint64_t hashed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteRecords(path, records);
        state.ResumeTiming();
        const std::uint64_t before = m44::profile::KeptSealBytesAdded();
        {
            m44::bench::Measured measured;
            m44::items::SealDesignResultFile(path.string(), 1, inputs);
        }
        hashed += m44::profile::KeptSealBytesAdded() - before;
    }
    Hashed(state, hashed);
}
BENCHMARK(BM_SealDesignResultFile)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

void BM_CheckDesignResultFile(benchmark::State& state) {
    m44::testing::TempDir dir;
    const Secret secret(dir.path() / "kept-year.key");
    const fs::path path = dir.path() / "QZT42D01.DAT";
    const long long records = RecordBytes();
    m44::items::DesignInputsKey inputs{};
    inputs[0] = 1;
    WriteRecords(path, records);
    m44::items::SealDesignResultFile(path.string(), 1, inputs);
    std::uint64_t hashed = 0;
    for (auto _ : state) {
        const std::uint64_t before = m44::profile::KeptSealBytesAdded();
        m44::items::DesignResultState s;
        {
            m44::bench::Measured measured;
            s = m44::items::CheckDesignResultFile(path.string(), records, 1, inputs);
        }
        hashed += m44::profile::KeptSealBytesAdded() - before;
        if (s != m44::items::DesignResultState::Sealed)
            return state.SkipWithError("the sealed file was not taken");
    }
    Hashed(state, hashed);
}
BENCHMARK(BM_CheckDesignResultFile)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The record of the index at `index` made under the measured work, of a copy staged beside it
// as a save stages the index.
void MeasureIndexRecord(benchmark::State& state, const fs::path& index) {
    const fs::path staged = index.parent_path() / "staged-index.mdb";
    std::uint64_t hashed = 0, stepped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(index, staged, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        const std::uint64_t before = m44::profile::KeptSealBytesAdded();
        const std::uint64_t rows = m44::ps::IndexRowsStepped().load();
        std::string record;
        {
            m44::bench::Measured measured;
            record = m44::ps::IndexRecordText(staged.string());
        }
        hashed += m44::profile::KeptSealBytesAdded() - before;
        stepped += m44::ps::IndexRowsStepped().load() - rows;
        if (record.empty()) return state.SkipWithError("the index was not read");
        benchmark::DoNotOptimize(record);
    }
    Hashed(state, hashed);
    state.counters["rows_stepped"] =
        static_cast<double>(stepped) / static_cast<double>(state.iterations());
}

// The first save of a process: every table's rows stepped.
void BM_IndexRecordTextFirst(benchmark::State& state) {
    m44::testing::TempDir dir;
    { m44::bench::OfficeRun run(dir.Str(), kZones, kSpacesPerZone); }
    MeasureIndexRecord(state, dir.path() / "QZT42INX.MDB");
}
BENCHMARK(BM_IndexRecordTextFirst)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// A later save: the record of the save before made (not measured), then an edit of a space
// and of the plants (their index rows changed), then the save's record.
void BM_IndexRecordText(benchmark::State& state) {
    m44::testing::TempDir dir;
    m44::bench::OfficeRun run(dir.Str(), kZones, kSpacesPerZone);
    const fs::path index = dir.path() / "QZT42INX.MDB";
    if (m44::ps::IndexRecordText(index.string()).empty())
        return state.SkipWithError("the index was not read");
    run.ResetPlantsAndBuilding();
    {
        auto d = m44::db::OpenDatabase(index.string(), false, false);
        m44::db::ExecSql(*d,
                         "UPDATE SpaceIndex SET szName = szName || ' (edited)' WHERE nIndex = 1");
        d->Close();
    }
    MeasureIndexRecord(state, index);
}
BENCHMARK(BM_IndexRecordText)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
