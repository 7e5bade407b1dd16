// Property bags, user controls and property pages.
#include "platform/forms/UserControl.h"

#include <cstdlib>
#include <sstream>

#include "platform/runtime/Convert.h"

namespace m44::forms {

namespace {
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char n = s[++i];
        out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    }
    return out;
}
std::string NumberText(double v) {
    std::ostringstream os;
    os.precision(17);
    os << v;
    return os.str();
}
}  // namespace

std::string PropertyBag::ReadProperty(const std::string& name,
                                      const std::string& defaultValue) const {
    auto it = values_.find(name);
    return it == values_.end() ? defaultValue : it->second;
}

long PropertyBag::ReadLong(const std::string& name, long defaultValue) const {
    auto it = values_.find(name);
    if (it == values_.end()) return defaultValue;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    return (end && *end == '\0' && !it->second.empty()) ? v : defaultValue;
}

double PropertyBag::ReadDouble(const std::string& name, double defaultValue) const {
    auto it = values_.find(name);
    if (it == values_.end()) return defaultValue;
    return FiniteDecimal(it->second).value_or(defaultValue);
}

bool PropertyBag::ReadBool(const std::string& name, bool defaultValue) const {
    auto it = values_.find(name);
    if (it == values_.end()) return defaultValue;
    return it->second == "-1" || it->second == "1" || it->second == "True";
}

void PropertyBag::WriteProperty(const std::string& name, const std::string& value,
                                const std::string& defaultValue) {
    if (value == defaultValue)
        values_.erase(name);
    else
        values_[name] = value;
}

void PropertyBag::WriteLong(const std::string& name, long value, long defaultValue) {
    WriteProperty(name, std::to_string(value), std::to_string(defaultValue));
}

void PropertyBag::WriteDouble(const std::string& name, double value, double defaultValue) {
    if (value == defaultValue)
        values_.erase(name);
    else
        values_[name] = NumberText(value);
}

void PropertyBag::WriteBool(const std::string& name, bool value, bool defaultValue) {
    WriteProperty(name, value ? "-1" : "0", defaultValue ? "-1" : "0");
}

bool PropertyBag::Contains(const std::string& name) const { return values_.count(name) != 0; }

std::string PropertyBag::Serialize() const {
    std::string out;
    for (const auto& [k, v] : values_) out += Escape(k) + "=" + Escape(v) + "\n";
    return out;
}

PropertyBag PropertyBag::Parse(const std::string& text) {
    PropertyBag bag;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The first '=' that is not escaped separates name and value.
        size_t eq = std::string::npos;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\') {
                ++i;
                continue;
            }
            if (line[i] == '=') {
                eq = i;
                break;
            }
        }
        if (eq == std::string::npos) continue;
        bag.values_[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    return bag;
}

void UserControl::PropertyChanged(const std::string& name) {
    dirty_ = true;
    NotifyChanged();
    OnPropertyChanged(name);
}

PropertyBag UserControl::SaveProperties() {
    PropertyBag bag;
    WriteProperties(bag);
    dirty_ = false;
    return bag;
}

void UserControl::LoadProperties(const PropertyBag& bag) {
    ReadProperties(bag);
    dirty_ = false;
    NotifyChanged();
}

void PropertyPage::Apply() {
    if (!changed_) return;
    ApplyChanges();
    SetPageChanged(false);
}

}  // namespace m44::forms
