// Packed little-endian records and 1-based binary file positions.
#include "engines/design_load/results/RecordIO.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/runtime/Error.h"

namespace m44::designload {

static_assert(std::endian::native == std::endian::little, "packed records are little-endian");

namespace {
constexpr std::size_t kStreamBuffer = 1 << 16;
}

BinaryFile::BinaryFile(const std::string& path, Mode mode) {
    if (mode == Mode::Read) {
        f_ = std::fopen(path.c_str(), "rb");
        if (f_ == nullptr) Raise(errFileNotFound, {}, "BinaryFile");
    } else {
        std::error_code ec;
        f_ = std::fopen(path.c_str(), std::filesystem::exists(path, ec) ? "rb+" : "wb+");
        if (f_ == nullptr) Raise(errPathFileAccess, {}, "BinaryFile");
    }
    // The buffer is given: without one the C library takes the size from the file system's
    // block (4 KB), and a result file goes out in a hundred and more writes.
    buffer_ = std::make_unique<char[]>(kStreamBuffer);
    std::setvbuf(f_, buffer_.get(), _IOFBF, kStreamBuffer);
}

BinaryFile::~BinaryFile() { Close(); }

void BinaryFile::Close() {
    if (f_ != nullptr) std::fclose(f_);
    f_ = nullptr;
}

void BinaryFile::Require() const {
    if (f_ == nullptr) Raise(errBadFileNameOrNumber, {}, "BinaryFile");
}

void BinaryFile::SetUnbuffered() {
    Require();
    std::fflush(f_);
    std::setvbuf(f_, nullptr, _IONBF, 0);
    unbuffered_ = true;
}

void BinaryFile::Seek(long position) {
    Require();
    if (position < 1) Raise(errBadFileNameOrNumber, "Bad record number", "BinaryFile");
    const long long to = static_cast<long long>(position) - 1;
    if (to == at_ && !unbuffered_) return;  // already there: the buffer goes on
    if (std::fseek(f_, position - 1, SEEK_SET) != 0) Raise(errDeviceIO, {}, "BinaryFile");
    at_ = to;
    last_ = LastOp::None;
}

long BinaryFile::Position() const {
    Require();
    return static_cast<long>(at_ + 1);
}

void BinaryFile::CloseChecked() {
    if (f_ == nullptr) return;
    const bool ok = std::fflush(f_) == 0;
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    if (!ok || !closed) Raise(errDeviceIO, {}, "BinaryFile");
}

void BinaryFile::Write(std::string_view bytes) {
    Require();
    if (failAfter_ >= 0 && written_ + static_cast<long long>(bytes.size()) > failAfter_)
        Raise(errDiskFull, {}, "BinaryFile");
    written_ += static_cast<long long>(bytes.size());
    // A stream read last must be positioned before it may be written.
    if (last_ == LastOp::Read && std::fseek(f_, static_cast<long>(at_), SEEK_SET) != 0)
        Raise(errDeviceIO, {}, "BinaryFile");
    last_ = LastOp::Write;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) {
        at_ = std::ftell(f_);
        Raise(errDeviceIO, {}, "BinaryFile");
    }
    at_ += static_cast<long long>(bytes.size());
}

const std::string& BinaryFile::Read(std::size_t n) {
    Require();
    // A stream written last must be positioned (which flushes it) before it may be read.
    if (last_ == LastOp::Write && std::fseek(f_, static_cast<long>(at_), SEEK_SET) != 0)
        Raise(errDeviceIO, {}, "BinaryFile");
    last_ = LastOp::Read;
    read_.resize(n);
    if (std::fread(read_.data(), 1, n, f_) != n) {
        at_ = std::ftell(f_);
        Raise(errInputPastEnd, {}, "BinaryFile");
    }
    at_ += static_cast<long long>(n);
    return read_;
}

void RecordWriter::Grow(std::size_t n) {
    const auto used = static_cast<std::size_t>(at_ - b_.data());
    b_.resize(std::max({b_.size() * 2, used + n, std::size_t{256}}));
    at_ = b_.data() + used;
    end_ = b_.data() + b_.size();
}

void RecordWriter::Text(const std::string& utf8, long width) {
    // The held text is already `width` characters; a shorter one (never set) is blank-padded,
    // a longer encoding cut at `width` bytes.
    const std::string bytes = Utf8ToCp1252(FixedWidth(utf8, width));
    const auto w = static_cast<std::size_t>(width);
    const std::size_t kept = std::min(bytes.size(), w);
    if (w > static_cast<std::size_t>(end_ - at_)) Grow(w);
    std::memcpy(at_, bytes.data(), kept);
    std::memset(at_ + kept, ' ', w - kept);
    at_ += w;
}

std::int16_t RecordReader::I16() {
    std::int16_t v;
    std::memcpy(&v, b_.data() + at_, 2);
    at_ += 2;
    return v;
}
namespace {
[[noreturn]] void RaiseNotPhysical(double v) {
    Raise(errInvalidProcCall,
          std::isfinite(v) ? "A design result value is beyond any physical result."
                           : "A design result value is not a finite number.",
          "BinaryFile");
}
// A value read must be one a write would take: a report must not print damage nor sum it
// into a total.
template <class T>
T Physical(T v) {
    if (!(std::fabs(static_cast<double>(v)) <= RecordWriter::kLargestResult))
        RaiseNotPhysical(static_cast<double>(v));
    return v;
}
}  // namespace

void RecordWriter::Refuse(double v) { RaiseNotPhysical(v); }

float RecordReader::F32() {
    float v;
    std::memcpy(&v, b_.data() + at_, 4);
    at_ += 4;
    return Physical(v);
}
double RecordReader::F64() {
    double v;
    std::memcpy(&v, b_.data() + at_, 8);
    at_ += 8;
    return Physical(v);
}
std::string RecordReader::Text(long width) {
    std::string s = Cp1252ToUtf8(b_.substr(at_, static_cast<std::size_t>(width)));
    at_ += static_cast<std::size_t>(width);
    return s;
}

}  // namespace m44::designload
