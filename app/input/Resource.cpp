// The translator's database, lookups by key and by resource id.
#include "app/input/Resource.h"

#include <filesystem>

#include "app/input/InputServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::app {

namespace {
constexpr const char* kOpenTitle = "Program Resources";
constexpr const char* kMissingId = "?????";
}  // namespace

CResource::CResource(InputServices& s) : s_(s) {}

CResource::~CResource() {
    try {
        if (langRs_) langRs_->Close();
        if (resourceRs_) resourceRs_->Close();
        if (resourceDb_) resourceDb_->Close();
    } catch (const RuntimeError&) {
        // Releasing the translator must not fail because a file went away meanwhile.
    }
}

void CResource::CurrentForm(const std::string& v) {
    if (!v.empty()) currentForm_ = v;
}

void CResource::Language(const std::string& v) {
    if (!v.empty()) language_ = v;
}

std::string CResource::LangArray(std::int16_t slot) const {
    if (slot < 1 || slot > static_cast<int>(langArray_.size())) Raise(errSubscript);
    return langArray_[static_cast<std::size_t>(slot - 1)];
}

bool CResource::DatabaseAnswers() const {
    try {
        return resourceDb_ && resourceDb_->IsOpen() && !resourceDb_->Name().empty();
    } catch (const RuntimeError&) {
        return false;
    }
}

long CResource::OpenResources() {
    const bool mustOpen = !DatabaseAnswers() || language_ != lastOpened_ || !resourceRs_;
    if (!mustOpen) {
        try {
            resourceRs_->MoveLast();
            return resourceRs_->RecordCount();
        } catch (const RuntimeError&) {
            return 0;
        }
    }
    std::string message;
    try {
        // A reopening (another language) lets go of what the last opening held first.
        if (langRs_) langRs_->Close();
        if (resourceRs_) resourceRs_->Close();
        if (resourceDb_ && resourceDb_->IsOpen()) resourceDb_->Close();
        langRs_.reset();
        resourceRs_.reset();
        resourceDb_.reset();
        const auto path = std::filesystem::path(s_.programFolder) / kResourceDbName;
        resourceDb_ = db::OpenDatabase(path.string(), false, true);
        if (language_.empty() || language_ == "True") language_ = "English";
        // The name goes to the engine as a value, never into the statement's text.
        auto one = resourceDb_->OpenRecordset("SELECT * FROM Languages WHERE Language = ?",
                                              db::dbOpenSnapshot, 0, {db::Value(language_)});
        if (one->Eof() || UCase(Trim(one->Get("Language").AsText())) != UCase(Trim(language_))) {
            one->Close();
            lastError_ =
                "The following language is not a valid entry in the Languages table:" + language_;
            s_.Host().MsgBox(lastError_, vbCritical | vbOKOnly, kOpenTitle);
            return 0;
        }
        fieldName_ = one->Get("FieldName").AsText();
        fontName_ = one->Get("FontName").AsText();
        db::Value size = one->Get("FontSize");
        fontSize_ = size.IsNull() ? 0.0 : static_cast<double>(CInt(size.AsDouble()));
        db::Value height = one->Get("TextBoxHeight");
        textBoxHeight_ = height.IsNull() ? 0 : height.AsLong();
        one->Close();

        langRs_ = resourceDb_->OpenRecordset("SELECT * FROM Languages ORDER BY Language",
                                             db::dbOpenSnapshot);
        langArray_.clear();
        if (!langRs_->Eof()) {
            langRs_->MoveLast();
            const long count = langRs_->RecordCount();
            if (count > 1) {
                langArray_.assign(static_cast<std::size_t>(count), std::string());
                std::size_t slot = 0;
                for (langRs_->MoveFirst(); !langRs_->Eof(); langRs_->MoveNext()) {
                    std::string name = langRs_->Get("Language").AsText();
                    if (name != "English") langArray_[slot++] = name;
                }
            }
            langRs_->MoveFirst();
        }
        resourceRs_ = resourceDb_->OpenRecordset("Translations", db::dbOpenTable);
        lastOpened_ = language_;
        opened_ = true;
        if (resourceRs_->Eof()) return 0;
        resourceRs_->MoveLast();
        return resourceRs_->RecordCount();
    } catch (const RuntimeError& e) {
        lastError_ = e.Description();
        s_.Host().MsgBox(message + e.Description(), vbCritical | vbOKOnly, kOpenTitle);
        return 0;
    }
}

bool CResource::Lookup(const std::string& form, const std::string& object,
                       const std::string& property, const std::string& index, bool metric,
                       std::string& text, std::int32_t* unit) {
    text.clear();
    try {
        if (!s_.g_obUnitCnv || s_.g_obUnitCnv->UnitSystem() == kUnitSystemSI) metric = true;
        if (!resourceRs_) return false;
        resourceRs_->SetIndex("PrimaryKey");
        resourceRs_->Seek("=", {db::Value(form), db::Value(object), db::Value(index),
                                db::Value(property), db::Value(metric)});
        if (resourceRs_->NoMatch() && metric) {
            resourceRs_->Seek("=", {db::Value(form), db::Value(object), db::Value(index),
                                    db::Value(property), db::Value(false)});
        }
        if (resourceRs_->NoMatch()) return false;
        db::Value disabled = resourceRs_->Get("Disabled");
        if (!disabled.IsNull() && disabled.AsBool()) {
            text = kDisabledMarker;
            return true;
        }
        text = resourceRs_->Get(fieldName_).AsText();
        if (unit) {
            db::Value u = resourceRs_->Get("Unit");
            if (!u.IsNull()) *unit = u.AsLong();
        }
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

std::string CResource::GetPropertyText(const std::string& form, const std::string& object,
                                       const std::string& property, const std::string& index,
                                       bool metric) {
    std::string text;
    Lookup(form, object, property, index, metric, text, nullptr);
    return text;
}

std::string CResource::GetPropertyValue(const std::string& form, const std::string& object,
                                        std::int32_t& unit, const std::string& property,
                                        const std::string& index, bool metric) {
    std::string text;
    Lookup(form, object, property, index, metric, text, &unit);
    return text;
}

std::string CResource::GetString(long lResourceID) {
    if (!resourceDb_) OpenResources();
    try {
        if (resourceRs_) {
            resourceRs_->SetIndex("ResourceID");
            resourceRs_->Seek("=", {db::Value(static_cast<std::int32_t>(lResourceID))});
            if (!resourceRs_->NoMatch()) return resourceRs_->Get(fieldName_).AsText();
        }
    } catch (const RuntimeError&) {
        // A search that cannot be made counts as a missing id.
    }
    s_.Host().MsgBox("Translation string with ResourceID: " + std::to_string(lResourceID) +
                         " was not found in the Translations Table",
                     vbOKOnly, s_.Host().App().Title);
    return kMissingId;
}

std::string CResource::GetResString(std::int16_t& nRes) {
    std::string result;
    for (;;) {
        std::string piece = GetString(nRes);
        if (!piece.empty() && piece.back() == '_' && nRes < INT16_MAX) {
            piece.pop_back();
            result += piece;
            ++nRes;
            continue;
        }
        result += piece;
        return result;
    }
}

}  // namespace m44::app
