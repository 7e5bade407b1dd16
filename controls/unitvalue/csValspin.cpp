// The unit-value entry control: its unit items, public members and stored property set.
#include "controls/unitvalue/csValspin.h"

#include "controls/unitvalue/CUnitData.h"
#include "platform/forms/Form.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Convert.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {

namespace {

const std::array<std::string, 6> kBuiltInTexts = {"Max = ",
                                                  "Min = ",
                                                  "No Limits",
                                                  "Value too high: Max = ",
                                                  "Value too low: Min = ",
                                                  "Invalid input (Numeric value required)"};

std::string Key(std::int32_t units) { return "K" + std::to_string(units); }

// A stored value read back strictly: text the key's type cannot hold is an error for the
// container (13, type mismatch; 6 beyond the range), never a silent default.
std::int32_t ReadLong(const forms::PropertyBag& bag, const std::string& name, std::int32_t dflt) {
    if (!bag.Contains(name)) return dflt;
    return CLng(bag.ReadProperty(name));
}
double ReadDouble(const forms::PropertyBag& bag, const std::string& name, double dflt) {
    if (!bag.Contains(name)) return dflt;
    return CDbl(bag.ReadProperty(name));
}
bool ReadBool(const forms::PropertyBag& bag, const std::string& name, bool dflt) {
    if (!bag.Contains(name)) return dflt;
    return CBool(bag.ReadProperty(name));
}

// At most this many unit items come back from storage.
constexpr int kMaxStoredItems = 255;

}  // namespace

csValspin::csValspin(std::string name)
    : ControlT(std::move(name)),
      text1_("Text1"),
      combo1_("Combo1", forms::vbComboDropDownList),
      items_(std::make_unique<Collection<CUnitData>>()) {
    texts_ = kBuiltInTexts;
    // The constituents live inside the control: they are usable and shown as it is.
    text1_.SetContainer(this);
    combo1_.SetContainer(this);
    // A drop-down list in Arial 9 pt is 315 twips high; the layout takes its height.
    combo1_.SetHeight(315);
    text1_.SetHeight(315);
    text1_.Text("0.00");  // the design-time text, shown until a converter arrives
    text1_.OnChange.Connect([this] { Text1Change(); });
    text1_.OnKeyPress.Connect([this](int& k) { Text1KeyPress(k); });
    text1_.OnMouseMove.Connect([this](int, int, float, float) { Text1MouseMove(); });
    combo1_.OnClick.Connect([this] { Combo1Click(); });
    // What the constituents show is part of what the view of the control shows.
    text1_.Changed.Connect([this](forms::Control&) { ContentChanged(); });
    combo1_.Changed.Connect([this](forms::Control&) { ContentChanged(); });
    OnGotFocus.Connect([this] { SurfaceGotFocus(); });
    OnLostFocus.Connect([this] { SurfaceLostFocus(); });
    Changed.Connect([this](forms::Control&) { SurfaceChanged(); });
    InitProperties();
}

csValspin::~csValspin() = default;

void csValspin::ResetState() {
    items_->Clear();
    units_ = 0;
    value_ = 0;
    min_ = max_ = default_ = 0;
    formatString_.clear();
    formatStringMetric_.clear();
    blanked_ = false;
    enabled_ = true;
    locked_ = false;
    onUnitsChange_ = KEEP_VALUE;
    labelSpace_ = 60;
    labelWidth_ = 1370;
    textBoxWidth_ = 1000;
}

void csValspin::InitProperties() {
    ResetState();
    SetupControls();
}

void csValspin::ReadProperties(const forms::PropertyBag& bag) {
    ResetState();
    // Read as stored: no range rule of the members applies here and nothing is shown yet.
    blanked_ = ReadBool(bag, "Blanked", false);
    enabled_ = ReadBool(bag, "Enabled", true);
    labelSpace_ = ReadLong(bag, "LabelSpace", 60);
    labelWidth_ = ReadLong(bag, "LabelWidth", 1370);
    locked_ = ReadBool(bag, "Locked", false);
    textBoxWidth_ = ReadLong(bag, "TextWidth", 1000);
    value_ = ReadDouble(bag, "Value", 0.0);
    onUnitsChange_ = ReadLong(bag, "OnUnitsChange", 0);
    // The items end at the first missing unit key.
    int count = 0;
    while (count < kMaxStoredItems && ReadLong(bag, "Units" + std::to_string(count + 1), -1) != -1)
        ++count;
    for (int n = 1; n <= count; ++n) {
        const std::string k = std::to_string(n);
        const std::int32_t code = ReadLong(bag, "Units" + k, 0);
        const std::string fmt = bag.ReadProperty("FormatString" + k, "");
        const std::string fmtMetric = bag.ReadProperty("FormatStringMetric" + k, "");
        const double mx = ReadDouble(bag, "Max" + k, 0.0);
        const double mn = ReadDouble(bag, "Min" + k, 0.0);
        const double dflt = ReadDouble(bag, "Default" + k, 0.0);
        AddItem(code, mx, mn, fmt, fmtMetric, dflt);
    }
    Units(ReadLong(bag, "Units", 0));
    SetupControls();
}

void csValspin::WriteProperties(forms::PropertyBag& bag) const {
    bag.WriteBool("Blanked", blanked_, false);
    bag.WriteBool("Enabled", enabled_, true);
    bag.WriteLong("LabelSpace", labelSpace_, 60);
    bag.WriteLong("LabelWidth", labelWidth_, 1370);
    bag.WriteBool("Locked", locked_, false);
    bag.WriteLong("TextWidth", textBoxWidth_, 1000);
    bag.WriteDouble("Value", value_, 0);
    bag.WriteLong("OnUnitsChange", onUnitsChange_, 0);
    bag.WriteLong("Units", Units(), 0);
    int n = 0;
    for (const CUnitData& item : *items_) {
        const std::string k = std::to_string(++n);
        bag.WriteLong("Units" + k, item.Units, 0);
        bag.WriteProperty("FormatString" + k, item.FormatString, "");
        bag.WriteProperty("FormatStringMetric" + k, item.FormatStringMetric, "");
        bag.WriteDouble("Max" + k, item.Max, 0);
        bag.WriteDouble("Min" + k, item.Min, 0);
        bag.WriteDouble("Default" + k, item.Default, 0);
    }
}

// ---- unit items ----

CUnitData* csValspin::FindItem(std::int32_t units) const {
    const std::string key = Key(units);
    return items_->Exists(key) ? &items_->Item(key) : nullptr;
}

std::int32_t csValspin::ItemNumber(std::int32_t units) const {
    std::int32_t n = 0;
    for (const CUnitData& item : *items_) {
        ++n;
        if (item.Units == units) return n;
    }
    return -1;
}

void csValspin::AddItem(std::int32_t units, std::optional<double> fMax, std::optional<double> fMin,
                        std::optional<std::string> formatStringEnglish,
                        std::optional<std::string> formatStringMetric,
                        std::optional<double> defaultValue) {
    try {
        if (units < 1) return;
        CUnitData item;
        item.Units = units;
        item.Max = fMax.value_or(0);
        item.Min = fMin.value_or(0);
        item.FormatString = formatStringEnglish.value_or("");
        item.FormatStringMetric = formatStringMetric.value_or("");
        item.Default = defaultValue.value_or(0);
        items_->Add(std::move(item), Key(units));  // a code already there raises 457
        const std::string count = std::to_string(items_->Count());
        for (const char* name : {"Units", "FormatString", "FormatStringMetric", "Max", "Min"})
            PropertyChanged(name + count);
        const std::string caption = Cnv().UnitCaption(units);
        combo1_.AddItem(caption);
        combo1_.SetItemData(combo1_.NewIndex(), units);
    } catch (const RuntimeError&) {
    }
}

void csValspin::RemoveItem(std::int32_t nUnits) {
    try {
        items_->Remove(Key(nUnits));
    } catch (const RuntimeError&) {
    }
}

void csValspin::Clear() {
    try {
        for (long n = items_->Count(); n >= 1; --n) items_->Remove(n);
        combo1_.Clear();
    } catch (const RuntimeError&) {
    }
}

std::vector<std::int32_t> csValspin::AllUnits() const {
    std::vector<std::int32_t> out;
    for (const CUnitData& item : *items_) out.push_back(item.Units);
    return out;
}

void csValspin::AllUnits(const std::vector<std::int32_t>& units) {
    try {
        Clear();
        int running = 0;
        for (std::int32_t code : units) {
            AddItem(code);
            PropertyChanged("Unit" + std::to_string(running++));
        }
    } catch (const RuntimeError&) {
    }
}

// ---- per-unit members ----

std::string csValspin::FormatString(std::int32_t units) const {
    const CUnitData* item = FindItem(units);
    return item ? item->FormatString : std::string();
}

void csValspin::FormatString(std::int32_t units, const std::string& newFormatString) {
    try {
        CUnitData* item = FindItem(units);
        if (!item) return;
        item->FormatString = newFormatString;
        PropertyChanged("FormatString" + std::to_string(ItemNumber(units)));
        // The pattern in use changes only when a unit selection takes the item again.
        FillUnitList();
    } catch (const RuntimeError&) {
    }
}

std::string csValspin::FormatStringMetric(std::int32_t units) const {
    const CUnitData* item = FindItem(units);
    return item ? item->FormatStringMetric : std::string();
}

void csValspin::FormatStringMetric(std::int32_t units, const std::string& newFormatStringMetric) {
    try {
        CUnitData* item = FindItem(units);
        if (!item) return;
        item->FormatStringMetric = newFormatStringMetric;
        PropertyChanged("FormatStringMetric" + std::to_string(ItemNumber(units)));
        FillUnitList();
    } catch (const RuntimeError&) {
    }
}

double csValspin::Min(std::int32_t nUnits) const {
    const CUnitData* item = FindItem(nUnits);
    return item ? item->Min : 0;
}

void csValspin::Min(std::int32_t nUnits, double newMin) {
    try {
        CUnitData* item = FindItem(nUnits);
        if (!item) return;
        item->Min = newMin;
        PropertyChanged("Min" + std::to_string(ItemNumber(nUnits)));
        if (nUnits == units_) {
            min_ = newMin;
            text1_.SetToolTipText(LimitsText());
        }
        if (!locked_) Validate();
    } catch (const RuntimeError&) {
    }
}

double csValspin::Max(std::int32_t nUnits) const {
    const CUnitData* item = FindItem(nUnits);
    return item ? item->Max : 0;
}

void csValspin::Max(std::int32_t nUnits, double newMax) {
    try {
        CUnitData* item = FindItem(nUnits);
        if (!item) return;
        item->Max = newMax;
        PropertyChanged("Max" + std::to_string(ItemNumber(nUnits)));
        if (nUnits == units_) {
            max_ = newMax;
            text1_.SetToolTipText(LimitsText());
        }
        if (!locked_) Validate();
    } catch (const RuntimeError&) {
    }
}

double csValspin::Default(std::int32_t units) const {
    const CUnitData* item = FindItem(units);
    return item ? item->Default : 0;
}

void csValspin::Default(std::int32_t units, double newDefault) {
    try {
        CUnitData* item = FindItem(units);
        if (!item) return;
        item->Default = newDefault;
        PropertyChanged("Default" + std::to_string(ItemNumber(units)));
        Validate();
    } catch (const RuntimeError&) {
    }
}

// ---- plain members ----

void csValspin::UnitCnv(UnitConverter* obj) {
    try {
        cnv_ = obj;
        unitsReady_ = false;
        FillUnitList();
    } catch (const RuntimeError&) {
    }
}

void csValspin::OnUnitsChange(std::int32_t behavior) {
    onUnitsChange_ = behavior;
    PropertyChanged("OnUnitsChange");
}

void csValspin::Refresh() {
    ignoreChange_ = true;
    try {
        FillUnitList();
    } catch (const RuntimeError&) {
    }
    ignoreChange_ = false;
}

void csValspin::TranslationStrings(const std::vector<std::string>& saStrings) {
    try {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            if (i >= saStrings.size()) return;  // a short list keeps the tool tip as it is
            texts_[i] = saStrings[i];
        }
        text1_.SetToolTipText(LimitsText());
    } catch (const RuntimeError&) {
    }
}

UnitConverter& csValspin::Cnv() const {
    if (!cnv_) Raise(errObjectVariableNotSet, "Object variable or With block variable not set");
    return *cnv_;
}

int csValspin::PixelTwips() const {
    forms::Form* f = Parent();
    return f && f->HasHost() ? f->Host().Screen().TwipsPerPixelX() : forms::kTwipsPerPixel;
}

}  // namespace m44::controls
