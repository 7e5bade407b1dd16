// Every title the program gives a message box or an input box, read from the program's own
// sources, shown whole: the box is at least as wide as the window manager's title bar needs
// for it. A short message under a long title ("Invalid project name." under "Invalid Project
// Name") made a box too narrow, and the bar cut its title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/QtTestApp.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/testing/ScriptedMessageBox.h"

namespace m44::forms {
namespace {

namespace fs = std::filesystem;

QApplication& App() { return forms::qt::testing::TestApp(); }

// The program's source files: every C++ file outside the tests, the test helpers and the
// build folders.
std::vector<fs::path> ProgramSources() {
    std::vector<fs::path> files;
    const fs::path root = M44_SOURCE_ROOT;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name.starts_with(".") || name.starts_with("build") || name == "tests" ||
                name == "testing" || name == "bench" || name == "fuzz")
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".cpp" || ext == ".h") files.push_back(it->path());
    }
    return files;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The arguments of the call whose opening parenthesis is at `open`, as written, split at the
// commas of its own level (strings, characters and comments passed over).
std::vector<std::string> Arguments(const std::string& src, size_t open) {
    std::vector<std::string> args(1);
    int depth = 0;
    for (size_t i = open + 1; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '"' || c == '\'') {
            const size_t start = i;
            for (++i; i < src.size() && src[i] != c; ++i)
                if (src[i] == '\\') ++i;
            args.back() += src.substr(start, i - start + 1);
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) return args;
            --depth;
        }
        if (c == ',' && depth == 0) {
            args.emplace_back();
            continue;
        }
        args.back() += c;
    }
    return {};
}

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A title as written: string literals joined, named text constants looked up, and anything
// computed (a number, a name) stood in for by eight wide digits. Empty when nothing of it is
// written out (a title handed through from a caller).
std::string TitleText(const std::string& arg, const std::map<std::string, std::string>& named) {
    std::string out;
    bool written = false;
    // The parts joined by + at the argument's own level.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (size_t i = 0; i < arg.size(); ++i) {
        const char c = arg[i];
        if (c == '"') {
            const size_t start = i;
            for (++i; i < arg.size() && arg[i] != '"'; ++i)
                if (arg[i] == '\\') ++i;
            parts.back() += arg.substr(start, i - start + 1);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == '+' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    for (const std::string& raw : parts) {
        const std::string part = Trimmed(raw);
        if (part.size() >= 2 && part.front() == '"' && part.back() == '"') {
            for (size_t i = 1; i + 1 < part.size(); ++i) {
                if (part[i] == '"') {  // adjacent literals
                    i = part.find('"', i + 1);
                    continue;
                }
                if (part[i] == '\\' && i + 2 < part.size()) ++i;
                out += part[i];
            }
            written = true;
        } else if (auto it = named.find(part); it != named.end()) {
            out += it->second;
            written = true;
        } else {
            out += "00000000";
        }
    }
    return written ? out : std::string();
}

// Every title of a box the sources show: the title argument of the message-box calls and of
// the error boxes that hand theirs on.
std::set<std::string> ProgramBoxTitles() {
    const std::vector<fs::path> files = ProgramSources();
    std::map<std::string, std::string> named;
    const std::regex constant(R"re(\b(k[A-Z]\w*)(?:\[\])?\s*=\s*"([^"\\]*)")re");
    std::vector<std::string> texts;
    for (const fs::path& f : files) {
        texts.push_back(ReadAll(f));
        for (std::sregex_iterator m(texts.back().begin(), texts.back().end(), constant), end;
             m != end; ++m)
            named[(*m)[1]] = (*m)[2];
    }
    // The title's place among each call's arguments (the wrapper of four arguments takes it
    // third, the one of five or six fifth).
    struct Call {
        const char* name;
        size_t title;
    };
    const Call calls[] = {
        {"MsgBox", 2}, {"InputBox", 1}, {"ShowErrorMessage", 3}, {"ShowError", 4}};
    std::set<std::string> titles;
    for (const std::string& src : texts)
        for (const Call& call : calls) {
            const std::string needle = std::string(call.name) + "(";
            for (size_t at = src.find(needle); at != std::string::npos;
                 at = src.find(needle, at + 1)) {
                if (at > 0 &&
                    (std::isalnum(static_cast<unsigned char>(src[at - 1])) || src[at - 1] == '_'))
                    continue;
                const auto args = Arguments(src, at + needle.size() - 1);
                size_t place = call.title;
                if (std::string(call.name) == "ShowError" && args.size() == 4) place = 2;
                if (args.size() <= place) continue;
                const std::string title = TitleText(args[place], named);
                if (!Trimmed(title).empty()) titles.insert(Trimmed(title));
            }
        }
    return titles;
}

// What a title bar of the desktop's window manager takes to show `title` whole: the title in
// its font (sans, bold, 8 points), the window's icon and its three buttons, each a title line
// high with padding of 3 pixels and a pixel of border, and the padding at both ends.
int TitleBarNeeds(const std::string& title) {
    QFont font("Sans", 8);
    font.setBold(true);
    const QFontMetrics fm(font);
    constexpr int kPadding = 3;
    return fm.horizontalAdvance(QString::fromStdString(title)) + 4 * (fm.height() + kPadding + 1) +
           2 * (kPadding + 1);
}

TEST(BoxTitles, EveryTitleOfTheProgramsBoxesShowsWhole) {
    App();
    const std::set<std::string> titles = ProgramBoxTitles();
    ASSERT_GT(titles.size(), 80u) << "the sources' box titles were found";
    EXPECT_TRUE(titles.count("Invalid Project Name")) << "the title once cut is among them";
    const auto boxes = qt::MakeQtMessageBoxService([] { return std::string("QZT42"); });
    for (const std::string& title : titles) {
        int shown = -1, input = -1;
        // Answered as soon as it shows, after its size is settled.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->width();
                box->done(QMessageBox::Ok);
            }
        });
        boxes->MsgBox("Done.", vbOKOnly, title);
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                input = box->width();
                box->reject();
            }
        });
        (void)boxes->InputBox("Name:", title, "");
        const int need = TitleBarNeeds(title);
        EXPECT_GE(shown, need) << "message box \"" << title << "\"";
        EXPECT_GE(input, need) << "input box \"" << title << "\"";
    }
}

// A title says what the user was doing ("Save Project As"), never the name of the procedure
// that failed ("ProjectSave()"): that name tells the user nothing.
TEST(BoxTitles, NoTitleNamesAProcedure) {
    std::set<std::string> titles = ProgramBoxTitles();
    ASSERT_GT(titles.size(), 80u) << "the sources' box titles were found";
    // Titles kept in a variable before the call takes them.
    const std::regex held(R"re(\b\w*[Tt]itle\s*=\s*([^;]*);)re");
    const std::regex literal(R"re("([^"\\]*)")re");
    for (const fs::path& f : ProgramSources()) {
        const std::string src = ReadAll(f);
        for (std::sregex_iterator m(src.begin(), src.end(), held), end; m != end; ++m) {
            const std::string value = (*m)[1];
            for (std::sregex_iterator l(value.begin(), value.end(), literal); l != end; ++l)
                titles.insert((*l)[1]);
        }
    }
    for (const std::string& title : titles)
        EXPECT_FALSE(m44::testing::NamesAProcedure(title)) << "a box is titled \"" << title << "\"";
}

}  // namespace
}  // namespace m44::forms
