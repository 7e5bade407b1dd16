// Sumguard32's windows and run: the command line, the splash, the main window FileInfo with
// its results table, the checks of every listed file, the report file and the printout.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/DateTime.h"
#include "tools/verifier/SysInfo.h"

namespace m44::tools::verifier {

inline constexpr const char* kProgramTitle = "Sumguard32";
inline constexpr const char* kReportTitle = "Tarvek Wejzon 32-Bit File Integrity Verification ";

// The command line: quiet when one argument is exactly "/s"; the file list is then the
// arguments after it (else those before it), otherwise all arguments, joined by blanks.
struct CommandLine {
    bool quiet = false;
    std::string listPath;      // empty: the program folder's "SETUP.CRC"
    std::string reportFolder;  // up to and including the last "/" of the path; "" = current
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What one run of the program shares: the process-wide values of the classic program and
// the services a test replaces.
struct VerifierContext {
    std::string programFolder;
    std::string commandLine;   // the arguments joined by blanks
    std::string reportFolder;  // g_sReportFolder
    int quiet = 0;             // g_nQuiet: 1 silences the report's completion message
    std::string osDescription = GetOSDescription();
    std::function<Date()> now = [] { return Now(); };
    std::function<std::shared_ptr<forms::IPrintBackend>()> makePrinter;
    // Outcome for the exit status.
    bool runFailed = false;  // the list could not be read or the report not written
    int filesNotIntact = 0;  // checked rows whose status is not "OK "
};

class FileInfo : public forms::Form {
  public:
    FileInfo(forms::UiHost& host, VerifierContext& ctx);

    forms::CommandButton& cmdPrint;
    forms::CommandButton& cmdMakeFile;
    forms::Grid& Grid1;

    std::string m_sConfigFile;
    bool m_bActivated = false;
    std::vector<int> printColumnWidths;  // twips, measured for each job

    void SetupResultGrid();
    void LoadFileList(const std::string& configPath);
    void VerifyFiles(const std::string& configPath);
    // Where the named file is: a library of this program at its loaded path, else the
    // current folder, else the file list's folder (names found without regard to case).
    // Nothing is loaded.
    bool LocateFile(const std::string& name, const std::string& configPath,
                    std::string& foundPath) const;
    // The whole quiet run; false when the list could not be read or the report not written.
    bool DoItQuiet(const std::string& path);
    // Writes the next numbered report; false (after telling the user) when it failed.
    bool cmdMakeFile_Click();
    const std::string& LastReport() const { return lastReport_; }
    void cmdPrint_Click();
    void MeasurePrintColumns(forms::Printer& printer);
    void PrintPageHeader(forms::Printer& printer);
    void CenterForm(forms::Form& form);

  private:
    void Form_Activate();
    void Form_Resize();
    void FitColumnWidth(int col, const std::string& text);
    std::string HeadingLine1() const;
    std::string HeadingLine2() const;

    VerifierContext& ctx_;
    Tokenizer tokens_;
    std::string lastReport_;
};

class SplashWindow : public forms::Form {
  public:
    SplashWindow(forms::UiHost& host, FileInfo& main);
    forms::Timer& Timer1;

  private:
    FileInfo& main_;
};

}  // namespace m44::tools::verifier
