// The verifier's frame: command line, splash, main window, reading the list into the table
// and checking every row.
#include "tools/verifier/FileInfo.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileInfo.h"
#include "platform/win/SafePath.h"
#include "platform/win/SysError.h"
#include "platform/win/WinPath.h"
#include "tools/crc32/WJZCRC32.h"
#include "tools/verifier/FileList.h"

namespace m44::tools::verifier {

using namespace m44::forms;

namespace {

std::string JoinArgs(const std::vector<std::string>& args, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += (i > from ? " " : "") + args[i];
    return s;
}

std::string FolderPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : Trim(path.substr(0, slash + 1));
}

// Reads the whole file list; false with the classic error number when it cannot be read.
bool ReadListFile(const std::string& path, std::string& bytes, long& err) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        err = win::ErrNumFromErrno(errno);
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const bool bad = std::ferror(f);
    const int e = errno;
    std::fclose(f);
    if (bad) err = e == EISDIR ? errPathFileAccess : win::ErrNumFromErrno(e);
    return !bad;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "/s") continue;
        cl.quiet = true;
        cl.listPath = Trim(JoinArgs(args, i + 1, args.size()));
        if (cl.listPath.empty()) cl.listPath = Trim(JoinArgs(args, 0, i));
        cl.reportFolder = FolderPrefix(cl.listPath);
        return cl;
    }
    const std::string raw = JoinArgs(args, 0, args.size());
    cl.listPath = Trim(raw);
    cl.reportFolder = FolderPrefix(raw);
    return cl;
}

FileInfo::FileInfo(UiHost& host, VerifierContext& ctx)
    : Form(host, "FileInfo"),
      cmdPrint(Add<CommandButton>("cmdPrint", 0, 0, 765, 375)),
      cmdMakeFile(Add<CommandButton>("cmdMakeFile", 825, 0, 1272, 372)),
      Grid1(Add<Grid>("Grid1", 0, 375, 8295, 5415)),
      ctx_(ctx) {
    Caption("File Integrity Verification").ClientSize(8295, 5790).BorderStyle(2);
    Icon("Sumguard32");
    forms::Font f;
    f.Bold = true;
    SetFont(f);
    cmdPrint.Caption("Print").TabIndex(0);
    cmdMakeFile.Caption("Save to File").TabIndex(1);
    Grid1.SetFont(f);
    Grid1.TabIndex(2);
    OnLoad.Connect([this] { CenterForm(*this); });
    OnActivate.Connect([this] { Form_Activate(); });
    OnResize.Connect([this] { Form_Resize(); });
    cmdMakeFile.OnClick.Connect([this] { cmdMakeFile_Click(); });
    cmdPrint.OnClick.Connect([this] { cmdPrint_Click(); });
}

void FileInfo::CenterForm(Form& form) {
    ScreenObject& s = Host().Screen();
    form.SetLeft((s.Width() - form.Width()) / 2);
    form.SetTop((s.Height() - form.Height()) / 2);
}

void FileInfo::Form_Activate() {
    if (m_bActivated) return;
    m_bActivated = true;
    cmdPrint.SetEnabled(false);
    cmdMakeFile.SetEnabled(false);
    std::string path = Trim(ctx_.commandLine);
    if (path.empty()) path = win::CombinePath(ctx_.programFolder, "SETUP.CRC");
    Caption("File Integrity Verification (" + ctx_.osDescription + ")- Using Config File '" + path +
            "'");
    Host().DoEvents();
    SetupResultGrid();
    LoadFileList(path);
    VerifyFiles(path);
    Host().DoEvents();
    cmdPrint.SetEnabled(true);
    cmdMakeFile.SetEnabled(true);
}

void FileInfo::Form_Resize() {
    // A window made very small gives negative sizes: the controls keep their last layout.
    cmdPrint.Move(0, 0);
    cmdMakeFile.Move(cmdPrint.Width() + 60, 0);
    const int top = cmdPrint.Top() + cmdPrint.Height();
    const int height = ScaleHeight() - top;
    if (ScaleWidth() >= 0 && height >= 0) Grid1.Move(0, top, ScaleWidth(), height);
    Host().DoEvents();
}

void FileInfo::FitColumnWidth(int col, const std::string& text) {
    const int wanted = static_cast<int>(std::lround(1.1 * TextWidthTwips(Grid1.Font(), text)));
    Grid1.SetColWidth(col, std::max(Grid1.ColWidth(col), wanted));
}

void FileInfo::SetupResultGrid() {
    Grid1.SetRow(0);
    Grid1.FixedCols(0);
    Grid1.Cols(9);
    struct Column {
        int col;
        int align;
        const char* title;
    };
    static const Column kColumns[] = {{0, flexAlignRight, "File #"},
                                      {2, flexAlignLeft, "Status"},
                                      {6, flexAlignRight, "Original Size"},
                                      {7, flexAlignRight, "Current Size"},
                                      {1, flexAlignLeft, "Name"},
                                      {3, flexAlignLeft, "Path"},
                                      {4, flexAlignLeft, "Version Found"},
                                      {5, flexAlignLeft, "Version Shipped"},
                                      {8, flexAlignLeft, "CRC File Section"}};
    for (const Column& c : kColumns) {
        Grid1.SetCol(c.col);
        Grid1.SetColAlignment(c.col, c.align);
        Grid1.SetText(c.title);
        FitColumnWidth(c.col, c.title);
    }
    Grid1.FixedCols(3);
}

void FileInfo::LoadFileList(const std::string& configPath) {
    m_sConfigFile = configPath;
    std::string bytes;
    long err = 0;
    if (!ReadListFile(configPath, bytes, err)) {
        ctx_.runFailed = true;
        Host().MsgBox("Unable to open input file " + configPath + "\r\r Error: " +
                          std::to_string(err) + ": " + DefaultErrorDescription(err),
                      vbOKOnly, kProgramTitle);
        return;
    }
    // Back to the title row alone; the fixed row goes while it has no row below it.
    Grid1.FixedRows(0);
    Grid1.Rows(1);
    const std::string os = ctx_.osDescription;
    for (const std::string& text : ScanSectionTexts(bytes)) {
        const ListEntry e = SplitSection(tokens_, text);
        if (!IsSelected(e, os)) continue;
        if (Grid1.Rows() >= 32767) break;  // the table's 16-bit row count is full
        Grid1.Rows(Grid1.Rows() + 1);
        if (Grid1.Rows() == 2) Grid1.FixedRows(1);
        const int r = Grid1.Rows() - 1;
        Grid1.SetRow(r);
        const std::pair<int, std::string> cells[] = {{0, std::to_string(r)},
                                                     {1, e.name},
                                                     {8, e.sectionText},
                                                     {5, GetListVersion(text, configPath)}};
        for (const auto& [col, value] : cells) {
            Grid1.SetTextMatrix(r, col, value);
            FitColumnWidth(col, value);
        }
    }
}

bool FileInfo::LocateFile(const std::string& name, const std::string& configPath,
                          std::string& foundPath) const {
    foundPath.clear();
    // A library of this program is reported where it was loaded from.
    std::string loaded = GetModulePath(name);
    if (!Trim(loaded).empty()) {
        foundPath = loaded;
        return true;
    }
    // Names beginning with a period are hidden files, which the listing does not match.
    if (name.empty() || name.front() == '.') return false;
    char cwd[4096];
    const std::string current = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
    for (const std::string& folder : {current, FolderPrefix(configPath)}) {
        const std::string base = folder.empty() ? current : win::RemoveSeparator(folder);
        // The name may hold sub-folders, never climb out of the folder it is looked up in.
        auto joined = win::TrySafeJoin(base, name);
        if (!joined) continue;
        const std::string real = win::ResolveNoCase(*joined);
        if (win::FileExists(real)) {
            foundPath = real;
            return true;
        }
    }
    return false;
}

void FileInfo::VerifyFiles(const std::string& configPath) {
    MousePointerScope busy(Host().Screen());
    const int last = Grid1.Rows() - 1;
    for (int r = 1; r <= last; ++r) {
        Grid1.SetRow(r);
        const std::string name = Grid1.TextMatrix(r, 1);
        if (!Trim(name).empty()) {
            auto put = [&](int col, const std::string& text) {
                Grid1.SetTextMatrix(r, col, text);
                FitColumnWidth(col, text);
            };
            // Type-library identifiers ("CLSID", "CLSIDVer") have no meaning here: nothing
            // registers type libraries, so the entry is checked as one without them.
            std::string found;
            const bool isFound = LocateFile(name, configPath, found);
            if (!isFound) put(2, "File Not Found");
            put(3, isFound ? found + " \xC2\xA9" : "Not found");
            Grid1.SetTextMatrix(r, 4, Trim(GetFileVersion(found)));
            FitColumnWidth(4, Grid1.TextMatrix(r, 4));
            Host().DoEvents();

            const std::string section = Grid1.TextMatrix(r, 8);
            const std::string expected = GetListCRC(section, configPath);
            std::int32_t crc = 0, count = 0;
            errno = 0;
            const int rc = CRC32File(found.c_str(), &crc, &count);
            const int openError = errno;
            if (Trim(Grid1.TextMatrix(r, 2)).empty()) {
                const auto computed = static_cast<std::uint32_t>(crc);
                if (rc != 0)
                    // A file that is there but cannot be read is never "OK ".
                    put(2, SystemErrorText(openError ? openError : EACCES));
                else
                    put(2, CrcMatches(expected, computed) ? "OK " : CrcText(computed));
            }
            put(6, GetListSize(section, configPath));
            put(7, FormatCurrentSize(count));
            if (Grid1.TextMatrix(r, 2) != "OK ") ++ctx_.filesNotIntact;
        }
        // Keep the current row in view once the table is full.
        const int fit = Grid1.RowHeight(0) > 0 ? Grid1.Height() / Grid1.RowHeight(0) : 0;
        if (fit > 0 && r >= fit) {
            const int top = r - (fit - 6);
            if (top >= Grid1.FixedRows() && top < Grid1.Rows()) Grid1.SetTopRow(top);
        }
    }
}

bool FileInfo::DoItQuiet(const std::string& path) {
    SetupResultGrid();
    LoadFileList(path);
    VerifyFiles(path);
    const bool written = cmdMakeFile_Click();
    Unload();
    return written && !ctx_.runFailed;
}

std::string FileInfo::HeadingLine1() const {
    const Date now = ctx_.now();
    return std::string(kReportTitle) + Format(now, "mm-dd-yyyy") + ", " +
           Format(now, "Medium Time");
}

std::string FileInfo::HeadingLine2() const {
    return "Running under " + ctx_.osDescription + " with file " + m_sConfigFile;
}

SplashWindow::SplashWindow(UiHost& host, FileInfo& main)
    : Form(host, "SplashWindow"), Timer1(Add<forms::Timer>("Timer1", 0, 0, 0, 0)), main_(main) {
    Caption("").ClientSize(9195, 1785).BorderStyle(0).ControlBox(false);
    forms::Font f;
    f.Bold = true;
    SetFont(f);
    auto& frame = Add<Frame>("Frame1", 270, 270, 8655, 1185);
    auto& label = Add<Label>("Label1", 90, 360, 8475, 735);
    label.SetContainer(&frame);
    label.Caption("Sumguard32 File Integrity Verifier by Tarvek Wejzon").Alignment(2);
    forms::Font big = f;
    big.Size = 13.5;
    label.SetFont(big);
    OnLoad.Connect([this] {
        main_.CenterForm(*this);
        Timer1.Interval(3000);
        Timer1.SetEnabled(true);
    });
    Timer1.OnTimer.Connect([this] {
        Timer1.SetEnabled(false);
        main_.Show();
        Unload();
    });
}

}  // namespace m44::tools::verifier
