// Helpers for item classes whose fields are one record: the JSON form and reset.
#pragma once

#include "platform/items/FieldTable.h"
#include "platform/items/InputDataObject.h"

// Inside a class declared with M44_RECORD_BODY: the item is its record (the JSON
// functions are defined in the class's source file, which includes nlohmann/json.hpp).
#define M44_SINGLE_RECORD_IO                                 \
  protected:                                                 \
    void ResetFields() override { rec_.Reset(); }            \
    nlohmann::json FieldsToJson() const override;            \
    void FieldsFromJson(const nlohmann::json& doc) override; \
    void FieldsFromText(std::string_view text) override;     \
    std::string FieldsText() const override;                 \
                                                             \
  public:

// In the class's source file: the JSON form of a class declared with M44_SINGLE_RECORD_IO.
#define M44_SINGLE_RECORD_IO_IMPL(Class)                                           \
    nlohmann::json Class::FieldsToJson() const { return rec_.ToJson(); }           \
    void Class::FieldsFromJson(const nlohmann::json& doc) { rec_.FromJson(doc); }  \
    void Class::FieldsFromText(std::string_view text) { rec_.FromJsonText(text); } \
    std::string Class::FieldsText() const {                                        \
        std::string out;                                                           \
        rec_.AppendJson(out);                                                      \
        return out;                                                                \
    }

namespace m44::items {

// The highest index an air system, plant or building file can be named for (see
// PerItemFileName).
inline constexpr int kMaxPerItemFileIndex = 359;

// The file name of item `index` under `prefix`: the prefix, two characters and ".DAT". The
// project's file list covers these files with two "?", so every name keeps two characters:
// 0 to 99 as two digits, 100 to 359 as a letter and a digit (A0 is 100, A9 109, B0 110, Z9
// 359; a digit second keeps the names apart from the category files such as ...BLR.DAT).
// Raises 52 for an index outside 0 to 359, and for a prefix with a folder in it.
std::string PerItemFileName(const std::string& prefix, int index);

// Per-item data files (air systems, plants, buildings): folder, prefix and index.
class PerItemFiles {
  public:
    void SetWorkFolder(const std::string& folder) { folder_ = folder; }
    void SetFilePrefix(const std::string& prefix) { prefix_ = prefix; }
    const std::string& FilePrefix() const { return prefix_; }
    void SetDataFileName(const std::string& name) { firstFile_ = name; }
    const std::string& DataFileName() const { return firstFile_; }
    // The folder, then the item's file name (PerItemFileName).
    std::string PathOf(int index) const;
    // A file of the work folder (a name with a folder of its own is taken as it is).
    std::string InFolder(const std::string& name) const;

  private:
    std::string folder_, prefix_, firstFile_;
};

}  // namespace m44::items
