// Test support of the report platform.
#include "platform/report/testing/ReportTesting.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "platform/report/ReportDocument.h"
#include "platform/win/Process.h"

// Builds test inputs and reads back what the report code wrote. The PNG helpers stack up:
// `BlankPng` builds chunks, each closed by a checksum, and `TestRenderer` serves the result in
// place of a real drawing. The recording back end notes each print and answers from its public
// fields, which a test sets beforehand. The readers of finished files find a tool with
// `RequireTool`, run it through `RunCapture` and parse its standard output or the file it made; a
// missing tool is a recorded failure plus an empty result. `WiderThanPage` needs no tool, as it
// measures the section in memory.
extern char** environ;

namespace m44::report::testing {

namespace {

// The checksum PNG puts after every chunk. The register starts as all ones and is inverted at the
// end, so empty data gives 0.
std::uint32_t Crc32(const std::string& data) {
    // Built by the first call and kept for later ones; initialising a function-local static is
    // thread-safe in C++.
    static std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight steps, one per bit of the index, low bit first: a 1 shifted out folds the
            // polynomial in. The constant is the bit-reversed form, which is why the shifts go
            // right.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG numbers have the high byte first: a width of 16 is appended as 00 00 00 10. The counter is
// signed so that the loop can end below 0.
void Be32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

// The length counts the data only, while the checksum covers type and data but not the length.
// `type` must have at least four characters, since exactly four are read.
void Chunk(std::string& png, const char* type, const std::string& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Be32(png, Crc32(body));
}

}  // namespace

// Connect this before the section begins, because the margins are given only when the document
// asks. The handler captures nothing, so it may outlive this call.
void SetTestMargins(ReportDocument& doc) {
    doc.OnSetMargins.Connect([](float& l, float& t, float& r, float& b, float& h, float& f) {
        l = 0.5f;
        t = 1.0f;
        r = 0.5f;
        b = 0.5f;
        h = 0.25f;
        f = 0.25f;
    });
}

std::string BlankPng(unsigned w, unsigned h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    // The explicit length 5 keeps the zero bytes, at which a plain literal would end.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    Chunk(png, "IHDR", ihdr);
    std::string raw;
    for (unsigned y = 0; y < h; ++y) {
        // Each row starts with a filter byte, 0 for unfiltered, so a picture of 16 x 10 has 10 *
        // (1 + 48) = 490 raw bytes.
        raw += '\0';
        raw += std::string(static_cast<std::size_t>(w) * 3, '\xff');
    }
    // zlib stream of stored blocks.
    std::string z = "\x78\x01";
    // A stored block holds at most 65535 bytes, as its length is a 16-bit field; 70000 bytes
    // become blocks of 65535 and 4465. The test for `at == 0` lets a picture of no rows still get
    // its one, final, empty block.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n >= raw.size();
        // Block header: the final flag, the length low byte first, then its complement. For 490
        // bytes (0x01EA) that is 01 EA 01 15 FE.
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>((n >> 8) & 0xFF);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
        at += n;
        if (last) break;
    }
    // Adler-32 of the raw bytes, not of the block headers. A single byte 0xFF gives a = 256 and b
    // = 256, so 0x01000100. Unlike the block lengths it is stored high byte first.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

// The picture and the resolution are ignored, so a test can check that rendering was asked for but
// not what was drawn. Both formats share one counter.
std::string TestRenderer::RenderPng(const GraphPicture&, int) {
    ++calls;
    return BlankPng(16, 10);
}

std::string TestRenderer::RenderSvg(const GraphPicture&) {
    ++calls;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
}

int RecordingEditorBackend::Paginate(const ReportSection&) { return pages; }

// The attempt is recorded before the failure switch is looked at, so a failed print also appears
// in `prints`. `error` is written only on failure.
PrintOutcome RecordingEditorBackend::Print(const ReportSection&, bool withDialog,
                                           std::string& error) {
    prints.push_back(withDialog);
    if (failPrint) {
        error = "No printer is installed.";
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

bool RecordingEditorBackend::PrinterSetup(std::string&) {
    ++setups;
    return true;
}

// The path is recorded even when the file cannot be opened; the stream's failed state then gives
// the message and the false result.
bool RecordingEditorBackend::PrintToFile(const ReportSection&, const std::string& pdfPath,
                                         std::string& error) {
    files.push_back(pdfPath);
    std::ofstream out(pdfPath);
    out << "%PDF recorded\n";
    if (!out) error = "Cannot write " + pdfPath;
    return static_cast<bool>(out);
}

// `argv` needs at least the program name, which is looked up on the PATH. An exit code of -1 means
// that the pipe or the start failed and nothing ran.
std::string RunCapture(const std::vector<std::string>& argv, int& exitCode) {
    exitCode = -1;
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Error output is dropped, so that tool warnings cannot mix into the text that callers parse.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    // The pointers refer to the strings in `argv`, which must stay unchanged until the program has
    // started; the list ends with a null.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading, or the read below would never see the
    // end of the output.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        // Read to the end before waiting: a child with more output than the pipe holds would block
        // on writing while the parent blocked on its exit.
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(fds[0]);
    return out;
}

// The failure is not fatal and the test runs on, so callers must check for an empty path and
// return.
std::string RequireTool(const std::string& name) {
    std::string path = win::FindProgram(name);
    if (path.empty()) ADD_FAILURE() << name << " is not installed; scripts/bootstrap installs it";
    return path;
}

std::filesystem::path SofficeConvert(const std::filesystem::path& file, const std::string& format,
                                     const std::filesystem::path& outDir) {
    // Building the vector explicitly selects the overload for several files; without it this
    // function would call itself.
    const auto out = SofficeConvert(std::vector<std::filesystem::path>{file}, format, outDir);
    return out.empty() ? std::filesystem::path() : out.front();
}

// The returned paths are worked out from the input names, not read from the folder. Inputs need
// different stems, as a/x.rtf and b/x.rtf would both become x.pdf.
std::vector<std::filesystem::path> SofficeConvert(const std::vector<std::filesystem::path>& files,
                                                  const std::string& format,
                                                  const std::filesystem::path& outDir) {
    std::string soffice = RequireTool("soffice");
    if (soffice.empty()) return {};
    // `outDir` should be absolute, since the profile goes into a file URL. Runs that overlap need
    // different output folders to have separate profiles.
    std::filesystem::path profile = outDir / "lo-profile";
    std::vector<std::string> argv{
        soffice,        "-env:UserInstallation=file://" + profile.string(),
        "--headless",   "--norestore",
        "--convert-to", format,
        "--outdir",     outDir.string()};
    for (const auto& f : files) argv.push_back(f.string());
    int code = 0;
    RunCapture(argv, code);
    EXPECT_EQ(code, 0) << "soffice failed on " << files.size() << " file(s)";
    // A format may carry a filter name after a colon: "html:Name" gives "html", and without a
    // colon the whole text is the extension.
    std::string ext = format.substr(0, format.find(':'));
    std::vector<std::filesystem::path> out;
    for (const auto& f : files) out.push_back(outDir / (f.stem().string() + "." + ext));
    return out;
}

std::string HtmlText(const std::filesystem::path& html) {
    std::ifstream in(html, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << html;
    std::string s((std::istreambuf_iterator<char>(in)), {});
    // Tags go before entities are decoded, or a decoded "&lt;b&gt;" would be removed as a tag. The
    // blank keeps the text of neighbouring cells apart.
    s = std::regex_replace(s, std::regex("<[^>]*>"), " ");
    // "&amp;" last, so that an escaped entity stays as written.
    for (auto [from, to] : {std::pair{"&deg;", "°"},
                            {"&lt;", "<"},
                            {"&gt;", ">"},
                            {"&quot;", "\""},
                            {"&nbsp;", " "},
                            {"&#176;", "°"},
                            {"\xc2\xa0", " "},
                            {"&amp;", "&"}})
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, std::string(from).size(), to);
    std::string out;
    for (char c : s) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        // Collapsing comes last, so blanks from tags, entities and line breaks merge. One blank
        // may remain at either end.
        if (space && !out.empty() && out.back() == ' ') continue;
        out += space ? ' ' : c;
    }
    return out;
}

// The search resumes after the end of each match, so a part listed twice must occur twice. Matches
// are plain substrings: "Row 1" is also found in "Row 10".
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const auto& p : parts) {
        const std::size_t found = text.find(p, at);
        if (found == std::string::npos) {
            ADD_FAILURE() << "\"" << p
                          << "\" missing or out of order; next: " << text.substr(at, 300);
            // Later parts are not tried, as there is no position left to search from.
            return;
        }
        at = found + p.size();
    }
}

std::string PdfText(const std::filesystem::path& pdf, int page) {
    std::string tool = RequireTool("pdftotext");
    if (tool.empty()) return {};
    std::vector<std::string> argv{tool, "-layout"};
    if (page > 0) {
        argv.insert(argv.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    }
    // The "-" sends the text to standard output, where `RunCapture` collects it.
    argv.insert(argv.end(), {pdf.string(), "-"});
    int code = 0;
    std::string out = RunCapture(argv, code);
    EXPECT_EQ(code, 0) << "pdftotext failed on " << pdf;
    return out;
}

std::map<std::string, std::string> PdfInfo(const std::filesystem::path& pdf) {
    std::map<std::string, std::string> info;
    std::string tool = RequireTool("pdfinfo");
    if (tool.empty()) return info;
    int code = 0;
    std::istringstream in(RunCapture({tool, pdf.string()}, code));
    EXPECT_EQ(code, 0) << "pdfinfo failed on " << pdf;
    for (std::string line; std::getline(in, line);) {
        // Only the first colon splits, so a value such as a time keeps its own colons. A repeated
        // field keeps its last value.
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        info[line.substr(0, colon)] = value;
    }
    return info;
}

std::pair<double, double> PdfPageSize(const std::filesystem::path& pdf, int page) {
    std::string tool = RequireTool("pdfinfo");
    if (tool.empty()) return {0, 0};
    int code = 0;
    std::string p = std::to_string(page);
    std::istringstream in(RunCapture({tool, "-f", p, "-l", p, pdf.string()}, code));
    for (std::string line; std::getline(in, line);) {
        // Accepts "Page 1 size: 612 x 792" and passes over "Pages: 3", which has no "size:". When
        // no line fits, the result is {0, 0}.
        if (line.rfind("Page", 0) != 0 || line.find("size:") == std::string::npos) continue;
        double w = 0, h = 0;
        auto at = line.find("size:");
        std::sscanf(line.c_str() + at + 5, " %lf x %lf", &w, &h);
        return {w, h};
    }
    return {0, 0};
}

std::vector<int> PdfImagePages(const std::filesystem::path& pdf) {
    std::vector<int> pages;
    std::string tool = RequireTool("pdfimages");
    if (tool.empty()) return pages;
    int code = 0;
    std::istringstream in(RunCapture({tool, "-list", pdf.string()}, code));
    std::string line;
    std::getline(in, line);  // heading
    std::getline(in, line);  // rule
    while (std::getline(in, line)) {
        int page = 0;
        // One entry per image, so a page with two images appears twice.
        if (std::sscanf(line.c_str(), " %d", &page) == 1) pages.push_back(page);
    }
    return pages;
}

// Only tables and pictures in the body are measured; other blocks are passed over.
std::vector<std::string> WiderThanPage(const ReportSection& section) {
    std::vector<std::string> out;
    const auto& content = section.Content();
    const double page = content.page.TextWidth();
    // A thousandth of an inch for the rounding of widths given in twips.
    constexpr double kSlack = 0.001;
    int table = 0;
    for (const auto& block : content.body) {
        if (const auto* t = std::get_if<Table>(&block.content)) {
            // Tables that fit are counted too, so the number reported is the table's place in the
            // section, from 1.
            ++table;
            for (std::size_t r = 0; r < t->rows.size(); ++r) {
                // The indent counts towards the width: with 7.5 in of text width, an indent of
                // 0.12 and a row of 7.4 make 7.52 and are reported. One twip is about 0.0007 in,
                // which stays within the slack.
                const double w = t->leftIndent + t->rows[r].Width();
                if (w <= page + kSlack) continue;
                const auto& cells = t->rows[r].cells;
                out.push_back(section.FileName() + ": table " + std::to_string(table) + " row " +
                              std::to_string(r + 1) + " (\"" +
                              (cells.empty() ? std::string() : cells[0].text) + "\") is " +
                              std::to_string(w) + " in on a " + std::to_string(page) + " in page");
            }
        } else if (const auto* p = std::get_if<Picture>(&block.content)) {
            if (p->WidthIn() > page + kSlack)
                out.push_back(section.FileName() + ": a picture of " +
                              std::to_string(p->WidthIn()) + " in on a " + std::to_string(page) +
                              " in page");
        }
    }
    return out;
}

}  // namespace m44::report::testing
