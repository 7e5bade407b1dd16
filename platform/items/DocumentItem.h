// Items whose fields are several records (a space, an air system, a plant, a building):
// their JSON form, their text and both their readers go by the item's one table of where
// each record sits (`D::Document()`, see ItemDocument.h).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/items/InputDataObject.h"

namespace m44::items {

// A reading goes into a fresh item; with `kReadChecked`, the item's own check of a save
// (BeforeSave) refuses what it read as damaged; only then does the item take the fresh one's
// fields (`D::TakeFields`), so that a damaged record changes nothing. The members are made
// in ItemDocument.h; each item's source file instantiates its own.
template <class D, bool kReadChecked = true>
class DocumentItem : public ItemObject<D> {
  protected:
    explicit DocumentItem(int category) : ItemObject<D>(category) {}
    DocumentItem(const DocumentItem&) = default;
    nlohmann::json FieldsToJson() const override;
    std::string FieldsText() const override;
    void FieldsFromJson(const nlohmann::json& doc) override;
    void FieldsFromText(std::string_view text) override;
};

}  // namespace m44::items
