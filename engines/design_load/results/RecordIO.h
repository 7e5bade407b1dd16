// Binary access to the design-load result file: 1-based positions, packed little-endian
// records (Integer and Boolean 2 bytes, Single 4, Double 8, fixed texts one Windows-1252 byte
// per character), and the field-list macros from which every result record is declared once.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/items/Kinds.h"
#include "platform/runtime/CodePage.h"

namespace m44::designload {

// A file opened for binary access. Positions are 1-based as the classic file functions
// count them. Failures raise the runtime's file errors (53, 62, 75, 57).
// The records of a result file follow one another: the stream is read and written through
// one buffer, and the file position is moved only when a Seek asks for another place than
// where the last read or write ended (so a run of records costs no seek system calls).
class BinaryFile {
  public:
    enum class Mode { Read, ReadWrite };
    BinaryFile(const std::string& path, Mode mode);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    void Seek(long position);
    long Position() const;  // where the next read or write starts
    void Write(std::string_view bytes);
    // Reads exactly n bytes; a file that ends before raises 62 (input past end of file). The
    // bytes stay valid until the next Read.
    const std::string& Read(std::size_t n);
    void Close();
    // Flushes and closes; a failure (a full disk met late) raises 57.
    void CloseChecked();
    // Fault injection for tests: writes fail as a full disk would once `bytes` bytes have
    // been written (negative: never).
    void FailWritesAfter(long long bytes) { failAfter_ = bytes; }
    // For comparison in tests: every Seek moves the stream and nothing is buffered, as a
    // plain record-by-record writer does.
    void SetUnbuffered();
    // A record's packed bytes are built here, so that writing a record allocates nothing.
    std::string& Scratch() { return scratch_; }

  private:
    enum class LastOp { None, Read, Write };
    void Require() const;
    std::unique_ptr<char[]> buffer_;  // the stream's, released after its close
    std::FILE* f_ = nullptr;
    long long at_ = 0;  // 0-based offset of the next read or write
    LastOp last_ = LastOp::None;
    bool unbuffered_ = false;
    long long written_ = 0;
    long long failAfter_ = -1;
    std::string read_;
    std::string scratch_;
};

// Builds the packed form of one record in a buffer the caller keeps, or in its own. The
// buffer only grows: a kept one is as long as the longest record it held, so that packing a
// record is a copy per value into room already there (a result file is written a value at a
// time, some million values a run).
class RecordWriter {
  public:
    RecordWriter() : b_(own_), at_(own_.data()), end_(own_.data() + own_.size()) {}
    explicit RecordWriter(std::string& buffer)
        : b_(buffer), at_(buffer.data()), end_(buffer.data() + buffer.size()) {}
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    [[gnu::always_inline]] void I16(std::int16_t v) { Put(&v, sizeof v); }
    // A value no result can have (not finite, beyond kLargestResult) raises 5, as it does on
    // reading. Inline: a result file is packed a value at a time, a million values a design,
    // and the call cost more than its check and copy.
    [[gnu::always_inline]] void F32(float v) {
        if (!(std::fabs(static_cast<double>(v)) <= kLargestResult)) [[unlikely]]
            Refuse(v);
        Put(&v, sizeof v);
    }
    [[gnu::always_inline]] void F64(double v) {
        if (!(std::fabs(v) <= kLargestResult)) [[unlikely]]
            Refuse(v);
        Put(&v, sizeof v);
    }
    void Text(const std::string& utf8, long width);  // blank-padded text of `width` characters
    // The bytes packed so far (valid until the next value is packed).
    std::string_view Bytes() const {
        return {b_.data(), static_cast<std::size_t>(at_ - b_.data())};
    }

    // No design result of a building comes near it in any unit the file holds (Btu/h, cfm,
    // ft2, F, lb/lb, W, persons): a value beyond, or one that is not a number or infinite, is
    // damage or a wrong calculation. One rule for the values written and the values read.
    static constexpr double kLargestResult = 1e15;

  private:
    [[noreturn]] static void Refuse(double v);
    [[gnu::always_inline]] void Put(const void* v, std::size_t n) {
        if (n > static_cast<std::size_t>(end_ - at_)) Grow(n);
        std::memcpy(at_, v, n);
        at_ += n;
    }
    void Grow(std::size_t n);
    std::string own_;
    std::string& b_;
    // Where the next value goes and where b_'s room ends: held as the two places a value's
    // copy needs, not worked out from the buffer's size for each of a file's million values.
    char* at_;
    char* end_;
};

// Reads the packed form of one record.
class RecordReader {
  public:
    explicit RecordReader(const std::string& bytes) : b_(bytes) {}
    std::int16_t I16();
    float F32();
    double F64();
    std::string Text(long width);

  private:
    const std::string& b_;
    std::size_t at_ = 0;
};

}  // namespace m44::designload

// ---- Field lists. A record kind lists its fields once as X(Kind, Name); the kinds are
// I16 Integer; MON Integer shown as a month or mode (32-bit property, narrowed on write);
// B16 Boolean (-1 True); F32 Single; F64 Double; RSV a reserved Single without property;
// RHI a Single shown as an Integer (rounded half to even); S24 and S32 fixed texts;
// F32A2 and S24A2 two-element arrays indexed 0..1; KIND(Set) an Integer holding a code of the
// kind set `Set` (platform/items/Kinds.h): the record and its property hold the kind, the file
// its stored code, and a code outside the set is kept as it was read.
#define M44DL_T_I16 std::int16_t
#define M44DL_T_MON std::int16_t
#define M44DL_T_B16 std::int16_t
#define M44DL_T_F32 float
#define M44DL_T_F64 double
#define M44DL_T_RSV float
#define M44DL_T_RHI float
#define M44DL_T_S24 std::string
#define M44DL_T_S32 std::string
#define M44DL_T_F32A2 std::array<float, 2>
#define M44DL_T_S24A2 std::array<std::string, 2>
#define M44DL_T_KIND(Set) ::m44::Set
#define M44DL_I_I16 0
#define M44DL_I_MON 0
#define M44DL_I_B16 0
#define M44DL_I_F32 0.0f
#define M44DL_I_F64 0.0
#define M44DL_I_RSV 0.0f
#define M44DL_I_RHI 0.0f
#define M44DL_I_S24 std::string(24, '\0')
#define M44DL_I_S32 std::string(32, '\0')
#define M44DL_I_F32A2 \
    {}
#define M44DL_I_S24A2 \
    { std::string(24, '\0'), std::string(24, '\0') }
#define M44DL_I_KIND(Set) \
    {}

#define M44DL_DECLARE(K, N) M44DL_T_##K N = M44DL_I_##K;

#define M44DL_PUT_I16(w, v) w.I16(v);
#define M44DL_PUT_MON(w, v) w.I16(v);
#define M44DL_PUT_B16(w, v) w.I16(v);
#define M44DL_PUT_F32(w, v) w.F32(v);
#define M44DL_PUT_F64(w, v) w.F64(v);
#define M44DL_PUT_RSV(w, v) w.F32(v);
#define M44DL_PUT_RHI(w, v) w.F32(v);
#define M44DL_PUT_S24(w, v) w.Text(v, 24);
#define M44DL_PUT_S32(w, v) w.Text(v, 32);
#define M44DL_PUT_F32A2(w, v) w.F32(v[0]), w.F32(v[1]);
#define M44DL_PUT_S24A2(w, v) w.Text(v[0], 24), w.Text(v[1], 24);
// A kind's row names its set, `KIND(Set)`: pasted to the prefix it names the macro below, which
// takes the record's value next.
#define M44DL_PUT_KIND(Set) M44DL_PUT_KIND_CODE
#define M44DL_PUT_KIND_CODE(w, v) w.I16(static_cast<std::int16_t>(::m44::ToStored(v)));
#define M44DL_PACK(K, N) M44DL_PUT_##K(w, r.N)

#define M44DL_GET_I16(rd, v) v = rd.I16();
#define M44DL_GET_MON(rd, v) v = rd.I16();
#define M44DL_GET_B16(rd, v) v = rd.I16();
#define M44DL_GET_F32(rd, v) v = rd.F32();
#define M44DL_GET_F64(rd, v) v = rd.F64();
#define M44DL_GET_RSV(rd, v) v = rd.F32();
#define M44DL_GET_RHI(rd, v) v = rd.F32();
#define M44DL_GET_S24(rd, v) v = rd.Text(24);
#define M44DL_GET_S32(rd, v) v = rd.Text(32);
#define M44DL_GET_F32A2(rd, v) v[0] = rd.F32(), v[1] = rd.F32();
#define M44DL_GET_S24A2(rd, v) v[0] = rd.Text(24), v[1] = rd.Text(24);
#define M44DL_GET_KIND(Set) M44DL_GET_KIND_CODE
#define M44DL_GET_KIND_CODE(rd, v) v = ::m44::KindFromStored<decltype(v)>(rd.I16());
#define M44DL_UNPACK(K, N) M44DL_GET_##K(rd, r.N)

// Property pairs inside a leaf class (a LeafRecord); writes of MON narrow to 16 bits and a
// value that does not fit raises OnError and keeps the field.
#define M44DL_ACC_I16(N)                    \
    std::int16_t N() const { return r_.N; } \
    void Set##N(std::int16_t v) { r_.N = v; }
#define M44DL_ACC_MON(N)            \
    long N() const { return r_.N; } \
    void Set##N(long v) { Narrow(r_.N, v, #N " [PropertyLet]"); }
#define M44DL_ACC_B16(N)                 \
    bool N() const { return r_.N != 0; } \
    void Set##N(bool v) { r_.N = v ? -1 : 0; }
#define M44DL_ACC_F32(N)             \
    float N() const { return r_.N; } \
    void Set##N(float v) { r_.N = v; }
#define M44DL_ACC_F64(N)              \
    double N() const { return r_.N; } \
    void Set##N(double v) { r_.N = v; }
#define M44DL_ACC_RSV(N)
#define M44DL_ACC_RHI(N)                                    \
    std::int16_t N() const { return RoundedInteger(r_.N); } \
    void Set##N(std::int16_t v) { r_.N = v; }
#define M44DL_ACC_S24(N)                   \
    std::string N() const { return r_.N; } \
    void Set##N(const std::string& v) { r_.N = ::m44::FixedWidth(v, 24); }
#define M44DL_ACC_S32(N)                   \
    std::string N() const { return r_.N; } \
    void Set##N(const std::string& v) { r_.N = ::m44::FixedWidth(v, 32); }
#define M44DL_ACC_F32A2(N)                                                                  \
    float N(std::int16_t Index) { return Element(r_.N, Index, #N " [PropertyGet]", 0.0f); } \
    void Set##N(std::int16_t Index, float v) { SetElement(r_.N, Index, v, #N " [PropertyLet]"); }
#define M44DL_ACC_S24A2(N)                                                      \
    std::string N(std::int16_t Index) {                                         \
        return Element(r_.N, Index, #N " [PropertyGet]", std::string());        \
    }                                                                           \
    void Set##N(std::int16_t Index, const std::string& v) {                     \
        SetElement(r_.N, Index, ::m44::FixedWidth(v, 24), #N " [PropertyLet]"); \
    }
#define M44DL_ACC_KIND(Set) M44DL_ACC_KIND_FIELD
#define M44DL_ACC_KIND_FIELD(N)                    \
    decltype(Record::N) N() const { return r_.N; } \
    void Set##N(decltype(Record::N) v) { r_.N = v; }
#define M44DL_ACCESS(K, N) M44DL_ACC_##K(N)
