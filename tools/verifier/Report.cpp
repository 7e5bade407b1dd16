// The verifier's numbered report files and its printout of the results table.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FolderListing.h"
#include "platform/win/WinPath.h"
#include "tools/verifier/FileInfo.h"
#include "tools/verifier/SysInfo.h"

namespace m44::tools::verifier {

using namespace m44::forms;

namespace {

// The number of a report name "crc<digits>.txt" (three digits or more); -1 for others.
long ReportNumber(const std::string& name) {
    if (name.size() < 10 || !TextEquals(name.substr(0, 3), "crc") ||
        !TextEquals(name.substr(name.size() - 4), ".txt"))
        return -1;
    const std::string digits = name.substr(3, name.size() - 7);
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

std::string ReportName(long n) {
    std::string digits = std::to_string(n);
    while (digits.size() < 3) digits = "0" + digits;
    return "crc" + digits + ".txt";
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool FileInfo::cmdMakeFile_Click() {
    const std::string folder = ctx_.reportFolder;
    long next = 1;
    if (auto names =
            win::ListFolder(folder.empty() ? "." : folder, "crc*.txt", {win::ListKinds::Files})) {
        for (const auto& e : *names) next = std::max(next, ReportNumber(e.name) + 1);
    }
    std::string text = HeadingLine1() + "\r\n" + HeadingLine2() + "\r\n\r\n";
    for (int r = 0; r < Grid1.Rows(); ++r) {
        for (int c = 0; c <= 7; ++c) text += Trim(Grid1.TextMatrix(r, c)) + "\t";
        text += "\r\n";
    }
    // An existing file is never replaced: a name taken meanwhile moves on to the next number.
    std::string name;
    int fd = -1;
    int err = 0;
    for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt, ++next) {
        name = folder + ReportName(next);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        err = errno;
        if (fd < 0 && err != EEXIST) break;
    }
    // Which file this run made, recorded as it is made: only that one goes after a failure.
    win::FileStamp made;
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        made.device = static_cast<std::uint64_t>(st.st_dev);
        made.inode = static_cast<std::uint64_t>(st.st_ino);
    }
    bool ok = fd >= 0 && WriteAll(fd, text);
    if (fd >= 0) {
        if (!ok) err = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (!ok)  // no half report is left behind
            (void)win::GuardedRemove(name, win::WriteProof::MadeHere(made));
    }
    if (!ok) {
        ctx_.runFailed = true;
        Host().MsgBox("Unable to write the report file " + name + "\r\n" + SystemErrorText(err),
                      vbOKOnly | vbCritical, kProgramTitle);
        return false;
    }
    lastReport_ = name;
    if (ctx_.quiet == 0) Host().MsgBox("File created: \r\n" + name, vbOKOnly, kProgramTitle);
    return true;
}

void FileInfo::MeasurePrintColumns(Printer& printer) {
    printer.SetFontSize(8);
    printColumnWidths.assign(Grid1.Cols(), 0);
    for (int c = 0; c < Grid1.Cols(); ++c) {
        int widest = 0;
        for (int r = 0; r < Grid1.Rows(); ++r)
            widest = std::max(widest, printer.TextWidth(Trim(Grid1.TextMatrix(r, c))));
        printColumnWidths[c] = widest + 200;
    }
}

void FileInfo::PrintPageHeader(Printer& printer) {
    printer.SetCurrentX(720);
    printer.SetCurrentY(720);
    printer.SetFontBold(true);
    printer.SetFontSize(12);
    printer.PrintLine(HeadingLine1());
    printer.SetCurrentX(720);
    printer.PrintLine(HeadingLine2());
}

void FileInfo::cmdPrint_Click() {
    if (!ctx_.makePrinter) return;
    cmdPrint.SetEnabled(false);
    std::shared_ptr<IPrintBackend> backend = ctx_.makePrinter();
    Printer printer(*backend);
    int saved = vbPRORPortrait;
    try {
        saved = printer.Orientation();
        printer.SetOrientation(vbPRORLandscape);
        printer.SetFontName("courier new");
    } catch (const RuntimeError&) {
        // The job goes on with the printer's own orientation or font.
    }
    printer.SetCurrentX(720);
    printer.SetCurrentY(720);
    MeasurePrintColumns(printer);
    PrintPageHeader(printer);
    printer.SetCurrentX(720);
    printer.SetCurrentY(1440);
    for (int r = 0; r < Grid1.Rows(); ++r) {
        int x = 720;
        for (int c = 0; c <= 7; ++c) {
            printer.SetFontSize(8);
            printer.SetFontBold(r == 0 || c == 0);
            const std::string text = Trim(Grid1.TextMatrix(r, c));
            const bool right = c >= Grid1.FixedCols() && Grid1.ColAlignment(c) == flexAlignRight;
            printer.SetCurrentX(right ? x + printColumnWidths[c] - printer.TextWidth(text) : x);
            const int y = printer.CurrentY();
            printer.PrintText(text);
            printer.SetCurrentY(y);
            x += printColumnWidths[c] + 200;
        }
        if (printer.CurrentY() + 2000 > printer.ScaleHeight()) {
            printer.NewPage();
            PrintPageHeader(printer);
            printer.SetCurrentX(720);
            printer.SetCurrentY(1440);
        } else {
            printer.SetCurrentY(printer.CurrentY() + Grid1.RowHeight(r) + 30);
        }
    }
    printer.EndDoc();
    cmdPrint.SetEnabled(true);
    try {
        printer.SetOrientation(saved);
    } catch (const RuntimeError&) {
    }
}

}  // namespace m44::tools::verifier
