// The project descriptor PROJECT.K4J: written key by key into a project folder, built as
// one text for an archive, and read back (program list, file sections, properties).
#include "platform/profile/ProfileFile.h"
#include "platform/profile/ValueCodec.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

namespace {

std::vector<profile::ProfileEntry> FileSectionEntries(const FileSpecType& s,
                                                      const LibraryVariant& variant) {
    auto flag = [&](bool b) {
        return variant.classicBooleanFlags ? std::string(b ? "True" : "False") : BoolToText(b);
    };
    return {{"FileName", s.sFileName},
            {"RequiredFlag", flag(s.bRequiredFlag)},
            {"VerifyFlag", flag(s.bVerifyFlag)},
            {"ArchiveFlag", flag(s.bArchiveFlag)},
            {"EraseFlag", flag(s.bEraseFlag)},
            {"CreateMethod", std::to_string(s.nCreateMethod)},
            {"SourceFileName", s.sSourceFileName}};
}

std::vector<profile::ProfileEntry> PropertyEntries(const clsProject& p,
                                                   const LibraryVariant& variant) {
    std::vector<profile::ProfileEntry> entries = {
        {"Project Number", p.JobNumber()}, {"Project Date", p.JobDate()},
        {"Contact Name", p.ContactName()}, {"Contact Type", p.ContactType()},
        {"Salesperson", p.SalesPerson()},  {"Last Modified", p.LastModified()},
        {"Project Notes", p.Notes()}};
    if (variant.projectUnitOfMeasure)
        entries.push_back({"UnitOfMeasure", std::to_string(p.ProjectUnitOfMeasure())});
    return entries;
}

void AppendSection(std::string& text, const std::string& name,
                   const std::vector<profile::ProfileEntry>& entries) {
    text += Bracket(name) + "\r\n";
    for (const auto& e : entries)
        text += e.key + "=" + profile::EncodeProfileValue(e.value) + "\r\n";
    text += "\r\n";
}

}  // namespace

bool clsProjectDataServer::SaveToProjectK4JFile(const ProjectPtr& project,
                                                const std::string& filePath) {
    std::string msg;
    bool ok = [&] {
        if (!project) {
            msg = "Error - No current project object.";
            return false;
        }
        std::string file =
            filePath.empty() ? AddBackslash(project->JobPath()) + "PROJECT.K4J" : filePath;
        const std::string pdsg = Pdsg();
        if (!WritePPS(st_, "Project", "Project Name", project->JobName(), file)) return false;
        if (st_.variant.archiveKeysAtEverySave &&
            !WritePPS(st_, "Project", "Master Archive Version", std::string("AR002"), file))
            return false;
        if (!WritePPS(st_, "Application Data", pdsg, appName_, file)) return false;
        if (st_.gtAppFileSpecs.empty() &&
            !WritePPS(st_, "Application Data", pdsg, std::nullopt, file))
            return false;
        auto section = [&](const std::string& name,
                           const std::vector<profile::ProfileEntry>& entries) {
            std::error_code ec;
            if (profile::WritePrivateProfileSection(name, entries, file, &ec)) return true;
            st_.sysCode = ec.value();
            return false;
        };
        if (st_.variant.archiveKeysAtEverySave && !WriteProjectFileSections(file)) return false;
        if (!section("Properties", PropertyEntries(*project, st_.variant))) return false;
        for (size_t i = 0; i < st_.gtAppFileSpecs.size(); ++i)
            if (!section(FileSectionName(pdsg, i + 1),
                         FileSectionEntries(st_.gtAppFileSpecs[i], st_.variant)))
                return false;
        // Sections numbered beyond the program's list are left from a longer list: the
        // reader counts every one of them, so they go.
        for (const std::string& name : profile::GetPrivateProfileSectionNames(file)) {
            const std::string prefix = pdsg + " File ";
            if (name.size() <= prefix.size() || !TextEquals(name.substr(0, prefix.size()), prefix))
                continue;
            const std::string number = name.substr(prefix.size());
            if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6)
                continue;
            if (std::stoul(number) > st_.gtAppFileSpecs.size() &&
                !profile::DeletePrivateProfileSection(name, file))
                return false;
        }
        return true;
    }();
    if (!ok) ShowErrorMessage(st_, msg, 16, "Save Project");
    return ok;
}

bool clsProjectDataServer::WriteProjectFileSections(const std::string& file) {
    for (size_t i = 0; i < st_.gtProjectFileSpecs.size(); ++i) {
        std::error_code ec;
        if (!profile::WritePrivateProfileSection(
                FileSectionName(kSharedPdsg, i + 1),
                FileSectionEntries(st_.gtProjectFileSpecs[i], st_.variant), file, &ec)) {
            st_.sysCode = ec.value();
            return false;
        }
    }
    return true;
}

bool clsProjectDataServer::CreateProjectK4JFileAsString(const ProjectPtr& project,
                                                        std::string& text) {
    text.clear();
    if (!project) {
        ShowErrorMessage(st_, "Error creating project archive.", 16, "Save Project");
        return false;
    }
    const std::string pdsg = Pdsg();
    AppendSection(text, "Project",
                  {{"Project Name", project->JobName()}, {"Master Archive Version", "AR002"}});
    AppendSection(text, "Application Data", {{pdsg, appName_}});
    AppendSection(text, "Properties", PropertyEntries(*project, st_.variant));
    for (size_t i = 0; i < st_.gtAppFileSpecs.size(); ++i)
        AppendSection(text, FileSectionName(pdsg, i + 1),
                      FileSectionEntries(st_.gtAppFileSpecs[i], st_.variant));
    return true;
}

bool clsProjectDataServer::GetProjectAppsFromK4JFile(
    std::vector<std::pair<std::string, std::string>>& apps, const std::string& filePath) {
    if (filePath.empty() || Dir1(filePath, 0).empty()) {
        ShowErrorMessage(st_, "File not found." + NewLines(2) + Bracket(filePath), 16,
                         "Open Project");
        return false;
    }
    std::error_code ec;
    auto entries = profile::GetPrivateProfileSection("Application Data", filePath, &ec);
    if (entries.empty()) {
        if (!st_.variant.emptyProgramListFails) return true;
        // A descriptor that names no program is no project of this family.
        if (ec) st_.sysCode = ec.value();
        ShowErrorMessage(st_, "", 16, "Open Project");
        return false;
    }
    apps.clear();
    for (const auto& e : entries) apps.emplace_back(e.key, e.value);
    return true;
}

bool clsProjectDataServer::GetProjectFileSpecsFromK4JFile(const std::string& pdsg,
                                                          std::vector<FileSpecType>& list,
                                                          const std::string& filePathIn) {
    std::string filePath = Trim(filePathIn);
    std::string msg;
    bool ok = [&] {
        if (filePath.empty()) {
            msg = "Missing project file path and name.";
            return false;
        }
        if (!FileExists(filePath)) {
            msg = "File not found." + NewLines(2) + Bracket(filePath);
            return false;
        }
        std::error_code ec;
        auto names = profile::GetPrivateProfileSectionNames(filePath, &ec);
        if (names.empty()) return false;
        size_t count = 0;
        const std::string needle = pdsg + " File ";
        for (const auto& n : names)
            for (size_t pos = n.find(needle); pos != std::string::npos;
                 pos = n.find(needle, pos + needle.size()))
                ++count;
        if (count >= 1) list.assign(count, FileSpecType{});
        for (size_t i = 0; i < count; ++i) {
            std::string section = FileSectionName(pdsg, i + 1), v;
            if (!ReadPPS(st_, section, "FileName", v, filePath)) break;
            list[i].sFileName = v;
            const struct {
                const char* key;
                bool FileSpecType::*flag;
            } flags[] = {{"RequiredFlag", &FileSpecType::bRequiredFlag},
                         {"VerifyFlag", &FileSpecType::bVerifyFlag},
                         {"ArchiveFlag", &FileSpecType::bArchiveFlag},
                         {"EraseFlag", &FileSpecType::bEraseFlag}};
            for (const auto& f : flags) {
                if (!ReadPPS(st_, section, f.key, v, filePath)) continue;
                if (!st_.variant.classicBooleanFlags)
                    list[i].*f.flag = TextToBool(v);
                else if (!TrapInto(st_, [&] { list[i].*f.flag = CBool(v); }))
                    return false;  // "yes" or an empty value: no flag of this family
            }
            if (ReadPPS(st_, section, "CreateMethod", v, filePath)) {
                std::string t = Trim(v);
                char* end = nullptr;
                long m = std::strtol(t.c_str(), &end, 10);
                if (t.empty() || *end != '\0') {
                    st_.Trapped(
                        RuntimeError(errTypeMismatch, DefaultErrorDescription(errTypeMismatch)));
                    return false;
                }
                list[i].nCreateMethod = static_cast<int>(m);
            }
            if (ReadPPS(st_, section, "SourceFileName", v, filePath)) list[i].sSourceFileName = v;
        }
        return true;
    }();
    if (!ok) ShowErrorMessage(st_, msg, 16, "Open Project");
    return ok;
}

bool clsProjectDataServer::GetProjectPropertiesFromK4JFile(const ProjectPtr& project,
                                                           const std::string& filePath) {
    std::string msg;
    bool ok = [&] {
        if (!project) {
            msg = "Project object is invalid.";
            return false;
        }
        if (filePath.empty() || Dir1(filePath, 0).empty()) {
            msg = "File not found." + NewLines(2) + Bracket(filePath);
            return false;
        }
        std::string v;
        if (!ReadPPS(st_, "Project", "Project Name", v, filePath)) return false;
        project->JobName(v);
        struct Key {
            const char* name;
            void (*set)(clsProject&, const std::string&);
        };
        static const Key keys[] = {
            {"Project Number", [](clsProject& p, const std::string& s) { p.JobNumber(s); }},
            {"Project Date", [](clsProject& p, const std::string& s) { p.JobDate(s); }},
            {"Contact Type", [](clsProject& p, const std::string& s) { p.ContactType(s); }},
            {"Contact Name", [](clsProject& p, const std::string& s) { p.ContactName(s); }},
            {"Salesperson", [](clsProject& p, const std::string& s) { p.SalesPerson(s); }},
            {"Last Modified", [](clsProject& p, const std::string& s) { p.SetLastModified(s); }},
            {"Project Notes", [](clsProject& p, const std::string& s) { p.Notes(s); }},
        };
        for (const auto& k : keys) {
            if (!ReadPPS(st_, "Properties", k.name, v, filePath)) {
                st_.sysCode = 2;
                return false;
            }
            k.set(*project, v);
        }
        if (st_.variant.projectUnitOfMeasure) {
            // A descriptor without the key (one of the current library) is an English
            // project; a value that is no number is a damaged descriptor.
            const std::string text =
                Trim(profile::GetPrivateProfileString("Properties", "UnitOfMeasure", "", filePath));
            int unit = nENGLISH;
            if (!text.empty() && !TrapInto(st_, [&] { unit = CInt(text); })) return false;
            project->ProjectUnitOfMeasure(unit);
        }
        return true;
    }();
    if (!ok) ShowErrorMessage(st_, msg, 16, "Error Reading Project Properties");
    return ok;
}

}  // namespace m44::ps
