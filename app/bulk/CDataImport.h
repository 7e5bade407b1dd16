// The importer of library items (weather, schedules, envelope elements, shades, plant
// equipment, rates) from another project into the open project's work folder.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Plugins.h"
#include "platform/runtime/CItemList.h"
#include "platform/runtime/Error.h"

namespace m44::db {
class Database;
}
namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

class frmImportData;

// The separator of a list entry's name and index (the pilcrow sign, character 182).
inline constexpr const char* kListSeparator = "\xC2\xB6";

class CDataImport : public qzt::IDataImport {
  public:
    static constexpr int kCategoryCount = 12;

    explicit CDataImport(qzt::AppState& s);
    ~CDataImport() override;

    // The highest category of this run: 11 with the energy-analysis features, else 6.
    int NumCategories() const { return last_; }
    CItemList& SourceList(int category) { return lists_.at(Check(category)).source; }
    CItemList& ProjectList(int category) { return lists_.at(Check(category)).project; }
    CItemList& SelectionList(int category) { return lists_.at(Check(category)).selection; }
    CItemList& ImportList(int category) { return lists_.at(Check(category)).imported; }
    const std::string& CategoryName(int category) const;
    // One part of an entry: data type 0 the name, 1 the index, others an empty text.
    std::string GetSourceItemData(int category, long position, int dataType);
    std::string GetProjectItemData(int category, long position, int dataType);

    bool PreProcessData() override;
    long ShowUI() override;
    bool Import() override;
    void QueryDestructor() override;
    // The summary after a successful import.
    void ShowImportList() override;

    // The pauses between categories (ms); tests make them zero.
    std::function<void(int ms)> pause;
    static std::string GetListItemData(const CItemList& list, long position, int dataType);
    // The name that the destination's save accepts: counted with the save's own conflict
    // test (trailing blanks and case ignored), varied within `width` characters. False when
    // no free variant is found.
    static bool MakeUniqueItemName(db::Database& database, std::string& name,
                                   const std::string& indexTable, int width);

  private:
    struct Lists {
        CItemList source, project, selection, imported;
    };
    int Check(int category) const;
    void Fail(const std::string& what, const ErrObject& err);
    void Fail(const std::string& what, const std::string& description);
    std::shared_ptr<db::Database> OpenSource() const;
    std::shared_ptr<db::Database> OpenDestination() const;
    std::string SourceFile(const std::string& suffix) const;
    std::string SourceNameOf(int category, long sourceIndex);
    bool ImportLibraryItem(int category, long sourceIndex);
    bool ImportWeatherData(int part);
    bool ImportRateData(int category);
    long FindMappedIndex(int category, long sourceIndex);
    void Pause(int ms);
    void Say(const std::string& text);

    qzt::AppState& s_;
    int last_ = 6;
    std::vector<Lists> lists_;
    std::unique_ptr<frmImportData> dialog_;
    bool dialogHeld_ = false;
};

}  // namespace m44::bulk
