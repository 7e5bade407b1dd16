// Fields of table definitions, indexes, relations and recordsets.
#include "platform/db/Field.h"

#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/detail/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::db {

namespace {
[[noreturn]] void InvalidOperation() {
    Raise(errDbInvalidOperation, "Invalid operation.", "DAO.Field");
}
}  // namespace

Field::Field(std::string name, int type, long size)
    : name_(std::move(name)), type_(type), size_(size) {
    if (size_ <= 0) size_ = type == dbText ? 50 : detail::DefaultSize(type);
    const bool variable =
        type == dbText || type == dbMemo || type == dbBinary || type == dbLongBinary;
    attributes_ = (variable ? dbVariableField : dbFixedField) | dbUpdatableField;
}

void Field::RequireUnappended(const char*) const {
    if ((owner_ && owner_->IsStored()) || rs_) InvalidOperation();
}

void Field::SetName(std::string name) {
    RequireUnappended("Name");
    name_ = std::move(name);
}

void Field::SetType(int type) {
    RequireUnappended("Type");
    const long oldDefault = type_ == dbText ? 50 : detail::DefaultSize(type_);
    const bool sizeWasDefault = size_ == oldDefault;
    type_ = type;
    if (sizeWasDefault) size_ = type == dbText ? 50 : detail::DefaultSize(type);
}

void Field::SetSize(long size) {
    RequireUnappended("Size");
    if (type_ == dbText && (size < 1 || size > 255))
        Raise(errInvalidPropertyValue, "Invalid field size.", "DAO.Field");
    size_ = size;
}

void Field::SetAttributes(long attributes) {
    // AutoNumber cannot be switched on or off once the column exists.
    if (((attributes ^ attributes_) & dbAutoIncrField) != 0) RequireUnappended("Attributes");
    if (rs_) InvalidOperation();
    attributes_ = attributes;
    if (owner_ && owner_->IsStored()) owner_->FieldChanged(*this);
}

void Field::SetAllowZeroLength(bool allow) {
    if (rs_) InvalidOperation();
    allowZeroLength_ = allow;
    if (owner_ && owner_->IsStored()) owner_->FieldChanged(*this);
}

void Field::SetRequired(bool required) {
    if (rs_) InvalidOperation();
    required_ = required;
    if (owner_ && owner_->IsStored()) owner_->FieldChanged(*this);
}

void Field::SetDefaultValue(std::string expression) {
    if (rs_) InvalidOperation();
    defaultValue_ = std::move(expression);
    if (owner_ && owner_->IsStored()) owner_->FieldChanged(*this);
}

void Field::SetOrdinalPosition(int position) {
    RequireUnappended("OrdinalPosition");
    ordinal_ = position;
}

db::Value Field::Value() const {
    if (!rs_) InvalidOperation();
    return rs_->ValueAt(column_);
}

void Field::SetValue(const db::Value& v) {
    if (!rs_) InvalidOperation();
    rs_->SetValueAt(column_, v);
}

bool Field::DataUpdatable() const { return rs_ && updatable_ && rs_->Updatable(); }

// ---------------------------------------------------------------------------------------

void FieldCollection::Append(std::shared_ptr<Field> field) {
    if (!field || field->name_.empty())
        Raise(errDbInvalidArgument, "A field must have a name before it is appended.",
              "DAO.Fields");
    if (locked_ || field->rs_) InvalidOperation();
    if (Find(field->name_))
        Raise(errDbNameConflict, "Cannot define field more than once.", "DAO.Fields");
    if (owner_ && owner_->IsStored()) {
        owner_->AddColumn(*field);
    }
    field->owner_ = owner_;
    items_.push_back(std::move(field));
}

void FieldCollection::Delete(const std::string& nameIn) {
    const std::string name = nameIn;  // may be the name of the item being erased
    if (locked_) InvalidOperation();
    Item(name);  // raises 3265 when missing
    if (owner_ && owner_->IsStored()) owner_->DropColumn(name);
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (TextEquals((*it)->Name(), name, CaseFold::Ascii)) {
            items_.erase(it);
            break;
        }
}

void FieldCollection::Refresh() {
    if (owner_ && owner_->IsStored()) owner_->LoadFields();
}

}  // namespace m44::db
