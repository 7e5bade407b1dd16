// The chiller performance record: its byte layout, the defaults file and the checked copy
// into a chiller object.
#include "app/editors/chiller/ChillerRecord.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

namespace {

// Little-endian reads and writes at a moving offset.
class Reader {
  public:
    // Holds a view, not a copy, so the bytes must outlive the reader. The read methods do not
    // check the length; ReadChillerRecord compares it with kChillerRecordBytes before it makes a
    // reader.
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    std::int16_t I16() {
        // The low byte comes first: 34 12 gives 0x1234. The value is built unsigned and cast last,
        // so FF FF comes back as -1.
        const auto v = static_cast<std::uint16_t>(b_[at_] | (b_[at_ + 1] << 8));
        at_ += 2;
        return static_cast<std::int16_t>(v);
    }
    float F32() {
        std::uint32_t u = 0;
        // Starts at the highest byte and shifts down to the lowest, so the result does not depend
        // on the machine's byte order. The bytes 00 00 80 3F give 0x3F800000, which is 1.0.
        for (int i = 3; i >= 0; --i) u = (u << 8) | b_[at_ + static_cast<std::size_t>(i)];
        at_ += 4;
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    std::string Text(std::size_t width) {
        // Takes the full width, padding included, and moves on by the stored byte count, not by
        // the length of the converted UTF-8 text, which can be longer.
        std::string raw(reinterpret_cast<const char*>(b_.data() + at_), width);
        at_ += width;
        return Cp1252ToUtf8(raw);
    }

  private:
    std::span<const std::uint8_t> b_;
    std::size_t at_ = 0;
};

// The counterpart of Reader: each method appends exactly as many bytes as the matching read
// consumes.
class Writer {
  public:
    void I16(std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    void F32(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        // Emits bits 0-7 first and bits 24-31 last, the order F32 in Reader puts back together.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Text(const std::string& utf8, std::size_t width) {
        std::string bytes = Utf8ToCp1252(FixedWidth(utf8, static_cast<long>(width)));
        // Whatever length the conversion gives, the field ends up exactly width bytes, cut or
        // filled with spaces. One byte more or less would shift every field after it.
        bytes.resize(width, ' ');
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> out;
};

// Looks a field up by its schema name. A name the schema lacks raises an error, so a misspelt name
// in CheckChillerRecord shows up as soon as that check runs.
const items::FieldDef& Field(const char* name) {
    const items::Schema& s = items::ChillerData::TheSchema();
    const int f = s.Find(name);
    if (f < 0) Raise(errInvalidPropertyValue, std::string("No chiller field ") + name);
    return s.Field(f);
}

// NaN fails every comparison, so it is refused with the out-of-range values.
void InRange(double v, double lo, double hi, const std::string& what) {
    if (!(v >= lo && v <= hi))
        Raise(errInvalidPropertyValue, "Invalid property value: " + what + " out of range");
}

// Takes the limits from the chiller schema, so a range changed there applies here too. Both limits
// are themselves allowed.
void InTable(double v, const char* name) {
    const items::FieldDef& f = Field(name);
    InRange(v, f.minValue, f.maxValue, name);
}

}  // namespace

// Reads fields strictly in file order, since each read starts where the last one ended. Extra
// bytes after the record are ignored, and values are returned as stored; the range check is left
// to CheckChillerRecord.
ChillerRecord ReadChillerRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kChillerRecordBytes) Raise(errInputPastEnd, "Input past end of file");
    Reader r(bytes);
    ChillerRecord c;
    c.Name = r.Text(35);
    c.ChillerType = r.I16();
    c.Notes = r.Text(255);
    // Starts at byte 292: 35 for the name, 2 for the type and 255 for the notes.
    c.DataLock = r.I16();
    c.DataSource = r.I16();
    c.FullLoadLchwt = r.F32();
    c.FullLoadCondenserTemp = r.F32();
    c.FullLoadCapacity = r.F32();
    c.FullLoadInput = r.F32();
    c.InputUnits = r.I16();
    c.FuelType = r.I16();
    c.EngineEfficiency = r.F32();
    c.ElectricInput = r.F32();
    c.SteamHeatContent = r.F32();
    c.MinimumCondenserSetpoint = r.F32();
    c.MinimumLoad = r.F32();
    c.HotGasBypass = r.I16();
    c.ExtraValue = r.F32();
    c.CoolerFlowRate = r.F32();
    c.CoolerPressureDrop = r.F32();
    c.CondenserFlowRate = r.F32();
    c.CondenserPressureDrop = r.F32();
    c.MapRows = r.I16();
    c.MapColumns = r.I16();
    c.StagedMap = r.I16();
    for (float& t : c.MapCondenserTemp) t = r.F32();
    for (std::int16_t& p : c.MapLoadPoint) p = r.I16();
    // The file stores a map column by column, while the array is indexed [row][col]. The second
    // float read is therefore CapacityMap[1][0], and CapacityMap[0][1] comes only after kMapRows
    // floats. Swapping the loops would scramble the map without any error.
    for (int col = 0; col < kMapColumns; ++col)
        for (int row = 0; row < kMapRows; ++row) c.CapacityMap[row][col] = r.F32();
    for (int col = 0; col < kMapColumns; ++col)
        for (int row = 0; row < kMapRows; ++row) c.PerformanceMap[row][col] = r.F32();
    c.PerfFactorA = r.F32();
    c.PerfFactorB = r.F32();
    c.CapFactorA = r.F32();
    c.CapFactorB = r.F32();
    return c;
}

// Must keep the same field order and widths as ReadChillerRecord; a change to one needs the same
// change in the other. Values are written without a range check.
std::vector<std::uint8_t> WriteChillerRecord(const ChillerRecord& c) {
    Writer w;
    w.Text(c.Name, 35);
    w.I16(c.ChillerType);
    w.Text(c.Notes, 255);
    w.I16(c.DataLock);
    w.I16(c.DataSource);
    for (float f : {c.FullLoadLchwt, c.FullLoadCondenserTemp, c.FullLoadCapacity, c.FullLoadInput})
        w.F32(f);
    w.I16(c.InputUnits);
    w.I16(c.FuelType);
    for (float f : {c.EngineEfficiency, c.ElectricInput, c.SteamHeatContent,
                    c.MinimumCondenserSetpoint, c.MinimumLoad})
        w.F32(f);
    w.I16(c.HotGasBypass);
    for (float f : {c.ExtraValue, c.CoolerFlowRate, c.CoolerPressureDrop, c.CondenserFlowRate,
                    c.CondenserPressureDrop})
        w.F32(f);
    w.I16(c.MapRows);
    w.I16(c.MapColumns);
    w.I16(c.StagedMap);
    for (float t : c.MapCondenserTemp) w.F32(t);
    for (std::int16_t p : c.MapLoadPoint) w.I16(p);
    // Column outside, row inside, as in the reader.
    for (int col = 0; col < kMapColumns; ++col)
        for (int row = 0; row < kMapRows; ++row) w.F32(c.CapacityMap[row][col]);
    for (int col = 0; col < kMapColumns; ++col)
        for (int row = 0; row < kMapRows; ++row) w.F32(c.PerformanceMap[row][col]);
    for (float f : {c.PerfFactorA, c.PerfFactorB, c.CapFactorA, c.CapFactorB}) w.F32(f);
    // The buffer is a member of w, not a local variable itself, so without the move it would be
    // copied.
    return std::move(w.out);
}

// The defaults file is a run of equal-sized records with no header, one per chiller type, in type
// order from 1.
ChillerRecord ReadChillerDefaults(const std::string& path, std::int16_t type) {
    // Has to come before the offset is worked out: type 0 would make type - 1 negative, and the
    // cast to size_t would turn that into a huge number.
    if (type < 1 || type > 12) Raise(errSubscript, "Chiller type out of range");
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "File not found: " + path);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Type 1 starts at byte 0 and type 3 at 2 * kChillerRecordBytes.
    const std::size_t at = static_cast<std::size_t>(type - 1) * kChillerRecordBytes;
    // A short file has no record for this type: reading on would give a zero chiller.
    if (bytes.size() < at + kChillerRecordBytes)
        Raise(errInputPastEnd, "Input past end of file: " + path);
    // The view points into the local buffer, which is fine because the returned record holds its
    // own copies of the text and numbers.
    return ReadChillerRecord(std::span<const std::uint8_t>(bytes).subspan(at, kChillerRecordBytes));
}

// Raises at the first value out of range, so one call reports one problem. Name, Notes and
// HotGasBypass are not checked here.
void CheckChillerRecord(const ChillerRecord& c) {
    InTable(c.ChillerType, "ChillerType");
    InTable(c.DataLock, "DataLock");
    InTable(c.DataSource, "DataSource");
    InTable(c.FullLoadLchwt, "FullLoadLchwt");
    InTable(c.FullLoadCondenserTemp, "FullLoadCondenserTemp");
    InTable(c.FullLoadCapacity, "FullLoadCapacity");
    InTable(c.FullLoadInput, "FullLoadInput");
    InTable(c.InputUnits, "InputUnits");
    InTable(c.FuelType, "FuelType");
    InTable(c.EngineEfficiency, "EngineEfficiency");
    InTable(c.ElectricInput, "ElectricInput");
    InTable(c.SteamHeatContent, "SteamHeatContent");
    InTable(c.MinimumCondenserSetpoint, "MinimumCondenserSetpoint");
    InTable(c.MinimumLoad, "MinimumLoad");
    InTable(c.ExtraValue, "ExtraValue");
    InTable(c.CoolerFlowRate, "CoolerFlowRate");
    InTable(c.CoolerPressureDrop, "CoolerPressureDrop");
    InTable(c.CondenserFlowRate, "CondenserFlowRate");
    InTable(c.CondenserPressureDrop, "CondenserPressureDrop");
    InTable(c.MapRows, "MapRows");
    InTable(c.MapColumns, "MapColumns");
    InTable(c.StagedMap, "StagedMap");
    // Every element of an array is held to the one range of its field, and the message gives the
    // field name without the position.
    for (float t : c.MapCondenserTemp) InTable(t, "MapCondenserTemp");
    for (std::int16_t p : c.MapLoadPoint) InTable(p, "MapLoadPoint");
    for (const auto& row : c.CapacityMap)
        for (float v : row) InTable(v, "CapacityMap");
    for (const auto& row : c.PerformanceMap)
        for (float v : row) InTable(v, "PerformanceMap");
    // The LCHWT factors scale the maps per °F; beyond ±0.5 a few degrees would turn them
    // negative.
    for (float f : {c.PerfFactorA, c.PerfFactorB, c.CapFactorA, c.CapFactorB})
        InRange(f, -0.5, 0.5, "LCHWT factor");
}

// Checks the whole record before the first setter, so an out-of-range value raises while the
// object is still as it was. The record's Name is not copied.
void LoadStructToObject(const ChillerRecord& c, items::ChillerData& o) {
    CheckChillerRecord(c);
    o.SetNotes(FixedWidth(c.Notes, 255));
    o.SetStagedMap(KindFromStored<ChillerMapColumns>(c.StagedMap));
    o.SetChillerType(KindFromStored<ChillerType>(c.ChillerType));
    o.SetDataLock(KindFromStored<ChillerDataLock>(c.DataLock));
    o.SetDataSource(KindFromStored<ChillerDataSource>(c.DataSource));
    o.SetExtraValue(c.ExtraValue);
    o.SetFullLoadLchwt(c.FullLoadLchwt);
    o.SetFullLoadCondenserTemp(c.FullLoadCondenserTemp);
    o.SetFullLoadCapacity(c.FullLoadCapacity);
    o.SetFullLoadInput(c.FullLoadInput);
    o.SetInputUnits(KindFromStored<ChillerInputUnits>(c.InputUnits));
    o.SetFuelType(KindFromStored<PlantFuel>(c.FuelType));
    o.SetEngineEfficiency(c.EngineEfficiency);
    o.SetElectricInput(c.ElectricInput);
    o.SetSteamHeatContent(c.SteamHeatContent);
    o.SetMinimumCondenserSetpoint(c.MinimumCondenserSetpoint);
    o.SetMinimumLoad(c.MinimumLoad);
    // Any nonzero number counts as true, so 1 and -1 mean the same.
    o.SetHotGasBypass(c.HotGasBypass != 0);
    o.SetCoolerFlowRate(c.CoolerFlowRate);
    o.SetCoolerPressureDrop(c.CoolerPressureDrop);
    o.SetCondenserFlowRate(c.CondenserFlowRate);
    o.SetCondenserPressureDrop(c.CondenserPressureDrop);
    o.SetMapRows(c.MapRows);
    o.SetMapColumns(c.MapColumns);
    o.SetPerfFactorA(c.PerfFactorA);
    o.SetPerfFactorB(c.PerfFactorB);
    o.SetCapFactorA(c.CapFactorA);
    o.SetCapFactorB(c.CapFactorB);
    // The object's rows and columns count from 1 and the record's arrays from 0, hence the - 1.
    // This setter takes the value first and the index second.
    for (int col = 1; col <= kMapColumns; ++col) o.SetMapLoadPoint(c.MapLoadPoint[col - 1], col);
    for (int row = 1; row <= kMapRows; ++row) {
        o.SetMapCondenserTemp(c.MapCondenserTemp[row - 1], row);
        for (int col = 1; col <= kMapColumns; ++col) {
            // Here the indices come first and the value last, unlike the two setters above.
            // CapacityMap[0][0] goes to row 1, column 1.
            o.SetCapacityMap(row, col, c.CapacityMap[row - 1][col - 1]);
            o.SetPerformanceMap(row, col, c.PerformanceMap[row - 1][col - 1]);
        }
    }
}

}  // namespace m44::editors
