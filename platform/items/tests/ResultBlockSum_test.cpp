// Stored result blocks carry a sum: a block whose bytes changed on the disk (a flipped byte,
// a page zeroed by a write the disk never finished) passes the database's own check, and is
// refused at its load and by the open's check of the file; a block stored without a sum (by
// an earlier version) is read as it was, and gets its sum when it is next saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/BlockSum.h"
#include "platform/items/ItemStore.h"
#include "platform/items/SystemItems.h"
#include "platform/items/tests/ItemTestSupport.h"

namespace m44::items {
namespace {

using testing::TempProject;

void Bind(AirSystemData& a, const TempProject& p) {
    a.SetDatabase(p.Db());
    a.SetWorkFolder(p.Dir().string());
    a.SetFilePrefix("QZT42A");
}

// A system with three outputs of a year and its unmet-load statistics, saved.
void StoreSystem(AirSystemData& a, const TempProject& p) {
    Bind(a, p);
    a.New();
    a.SetName("Summed");
    a.General().SetNumberOfZones(4);
    a.General().SetOutputCount(3);
    a.Outputs().SetCount(3);
    for (int s = 1; s <= 3; ++s)
        for (int h = 1; h <= HourlySeries::kHours; ++h)
            a.Outputs().Item(s).SetValue(h, static_cast<float>(s * 10000 + h) / 7.0f);
    (void)a.UnmetLoads();
    ASSERT_TRUE(a.Save());
}

// The blocks of the file by row, each with its part name.
std::vector<std::pair<std::int64_t, std::string>> Blocks(db::Database& d) {
    std::vector<std::pair<std::int64_t, std::string>> rows;
    db::SqlStatement q(d, "SELECT rowid, part FROM M44Blobs ORDER BY rowid");
    while (q.Step()) rows.emplace_back(q.Int(0), q.Text(1));
    return rows;
}

std::string ReadBlock(db::Database& d, std::int64_t row) {
    db::SqlBlob blob(d, "main", "M44Blobs", "data", row);
    std::string bytes(blob.Size(), '\0');
    blob.Read(0, bytes.data(), bytes.size());
    return bytes;
}

void WriteBlock(const std::string& file, std::int64_t row, const std::string& bytes) {
    auto d = db::OpenDatabase(file);
    {
        db::SqlBlob blob(*d, "main", "M44Blobs", "data", row, true);
        blob.Write(0, bytes);
    }
    d->Close();
}

bool OpenCheckPasses(const std::string& file) {
    auto d = db::OpenDatabase(file, false, true);
    const bool whole = StoredBlocksWhole(*d);
    d->Close();
    return whole;
}

bool Loads(const TempProject& p) {
    AirSystemData b;
    Bind(b, p);
    b.SetLoadParts(aspAll);
    return b.Load(1);
}

struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
};
const Damage kDamages[] = {
    {"a byte flipped in the middle", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
    {"its first byte flipped", [](std::string& b) { b[0] ^= 0x01; }},
    {"its last byte flipped", [](std::string& b) { b.back() ^= 0x80; }},
    {"its last page zeroed",
     [](std::string& b) { std::fill(b.end() - std::min<long>(4096, long(b.size())), b.end(), 0); }},
};

TEST(ResultBlockSum, EveryDamageOfEveryBlockIsRefusedAtTheLoadAndTheOpenCheck) {
    TempProject p;
    AirSystemData a;
    StoreSystem(a, p);
    if (HasFailure()) return;
    const std::string file = p.Path("QZT42A01.DAT");
    std::vector<std::pair<std::int64_t, std::string>> blocks;
    std::vector<std::string> whole;
    {
        auto d = db::OpenDatabase(file, false, true);
        blocks = Blocks(*d);
        for (const auto& b : blocks) whole.push_back(ReadBlock(*d, b.first));
        d->Close();
    }
    ASSERT_GE(blocks.size(), 2u) << "the outputs and the unmet loads";
    ASSERT_TRUE(Loads(p));
    ASSERT_TRUE(OpenCheckPasses(file));
    for (std::size_t k = 0; k < blocks.size(); ++k)
        for (const Damage& dmg : kDamages) {
            SCOPED_TRACE(blocks[k].second + ": " + dmg.what);
            std::string bytes = whole[k];
            dmg.apply(bytes);
            ASSERT_NE(bytes, whole[k]);
            WriteBlock(file, blocks[k].first, bytes);
            EXPECT_FALSE(Loads(p)) << "a damaged block was taken";
            EXPECT_FALSE(OpenCheckPasses(file));
            WriteBlock(file, blocks[k].first, whole[k]);
            EXPECT_TRUE(Loads(p));
            EXPECT_TRUE(OpenCheckPasses(file));
        }
}

// A file of an earlier version (blocks, no sums) is read as before, and each block gets its
// sum at its next save, from when on its damage is found.
TEST(ResultBlockSum, ABlockWithoutASumIsReadAsBeforeAndGetsOneAtItsNextSave) {
    TempProject p;
    AirSystemData a;
    StoreSystem(a, p);
    if (HasFailure()) return;
    const std::string file = p.Path("QZT42A01.DAT");
    db::testing::ExecSql(file, "DROP TABLE M44BlobSums");
    {
        AirSystemData b;
        Bind(b, p);
        b.SetLoadParts(aspAll);
        ASSERT_TRUE(b.Load(1));
        ASSERT_EQ(b.Outputs().Count(), 3);
        EXPECT_EQ(std::memcmp(b.Outputs().Item(3).Data(), a.Outputs().Item(3).Data(),
                              HourlySeries::kHours * sizeof(float)),
                  0);
    }
    EXPECT_TRUE(OpenCheckPasses(file));
    ASSERT_TRUE(a.SaveResults());
    std::vector<std::pair<std::int64_t, std::string>> blocks;
    std::string first;
    {
        auto d = db::OpenDatabase(file, false, true);
        blocks = Blocks(*d);
        first = ReadBlock(*d, blocks.front().first);
        db::SqlStatement q(*d, "SELECT count(*) FROM M44BlobSums");
        q.Step();
        EXPECT_EQ(q.Int(0), static_cast<std::int64_t>(blocks.size()));
        d->Close();
    }
    std::string bytes = first;
    bytes[bytes.size() / 3] ^= 0x04;
    WriteBlock(file, blocks.front().first, bytes);
    EXPECT_FALSE(Loads(p));
    EXPECT_FALSE(OpenCheckPasses(file));
}

// The sum of a block does not depend on the pieces it is taken in, and a change confined to
// one byte anywhere changes it.
TEST(ResultBlockSum, TheSumIsOfTheBytesNotOfThePieces) {
    std::string bytes(1000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    BlockSum whole;
    whole.Add(bytes.data(), bytes.size());
    // Every cut, and pieces of every size up to some lanes' width (the words go to four lanes
    // by their place in the block, not in the piece).
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        BlockSum pieces;
        pieces.Add(bytes.data(), cut);
        pieces.Add(bytes.data() + cut, bytes.size() - cut);
        ASSERT_EQ(pieces.Value(), whole.Value()) << cut;
    }
    for (std::size_t piece = 1; piece <= 70; ++piece) {
        BlockSum pieces;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            pieces.Add(bytes.data() + at, std::min(piece, bytes.size() - at));
        ASSERT_EQ(pieces.Value(), whole.Value()) << piece;
    }
    BlockSum shorter;
    shorter.Add(bytes.data(), bytes.size() - 1);
    EXPECT_NE(shorter.Value(), whole.Value());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] ^= 0x01;
        BlockSum s;
        s.Add(changed.data(), changed.size());
        ASSERT_NE(s.Value(), whole.Value()) << at;
    }
}

// The lanes are CRC-32C as published, the instruction's and the table's alike: a file written
// on one processor reads on another.
TEST(ResultBlockSum, TheLanesAreCrc32cAsPublishedByEitherWay) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc32c(check.data(), check.size()), 0xE3069283u);
    EXPECT_EQ(Crc32cByTable(check.data(), check.size()), 0xE3069283u);
    EXPECT_EQ(Crc32c("", 0), 0u);
    // 32 zero bytes and 32 bytes of all ones, as the iSCSI standard lists them.
    EXPECT_EQ(Crc32c(std::string(32, '\0').data(), 32), 0x8A9136AAu);
    EXPECT_EQ(Crc32cByTable(std::string(32, '\xFF').data(), 32), 0x62A8AB43u);
    std::string bytes(600, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 17);
    for (std::size_t from = 0; from < 9; ++from)
        for (std::size_t n = 0; from + n <= bytes.size(); n += 7)
            ASSERT_EQ(Crc32c(bytes.data() + from, n), Crc32cByTable(bytes.data() + from, n))
                << from << " " << n;
}

// The sum's layout, from the bytes by CRC-32C alone: the even words (and the last bytes, when
// their word would be even) then the length make the low half, the odd words the high half.
TEST(ResultBlockSum, TheSumIsTwoCrcsOfTheWordsInTurnAndTheLength) {
    std::string bytes(301, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 29 + 3);
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        std::string lane[2];
        for (std::size_t at = 0; at < n; at += 8)
            lane[(at / 8) % 2] += bytes.substr(at, std::min<std::size_t>(8, n - at));
        std::string length(8, '\0');
        for (int i = 0; i < 8; ++i)
            length[std::size_t(i)] = static_cast<char>(std::uint64_t(n) >> (8 * i));
        const std::uint64_t expected =
            std::uint64_t(Crc32cByTable((lane[0] + length).data(), lane[0].size() + 8)) |
            std::uint64_t(Crc32cByTable((lane[1] + length).data(), lane[1].size() + 8)) << 32;
        BlockSum s;
        s.Add(bytes.data(), n);
        ASSERT_EQ(s.Value(), expected) << n;
        // By the tables, in pieces of every size to three words.
        for (std::size_t piece = 1; piece <= 24; ++piece) {
            BlockSum t = BlockSum::ByTable();
            for (std::size_t at = 0; at < n; at += piece)
                t.Add(bytes.data() + at, std::min(piece, n - at));
            ASSERT_EQ(t.Value(), expected) << n << " " << piece;
        }
    }
}

}  // namespace
}  // namespace m44::items
