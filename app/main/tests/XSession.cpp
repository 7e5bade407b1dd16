// A private Xvfb display with real input and window pictures, for desktop window tests.
#include "app/main/tests/XSession.h"

// Qt before Xlib: Xlib's macros (Status, CursorShape) break Qt's headers.
#include <QImage>
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "platform/runtime/testing/ScriptedMessageBox.h"

// Runs a private Xvfb server, with openbox on it if asked, drives programs there through XTest
// input and reads their windows back over Xlib. Start has to succeed first, since it opens dpy_,
// the connection that input and window reading use; Launch then puts a program on that display.
// Click, Key, Drag and the typing methods send fake events and let Paced wait until the programs
// have answered pings, which travel over a second connection, pinger_, opened by the first
// Answered. Window lookups rest on Tops, a fresh snapshot of the shown top-level windows, bottom
// first. The Wait methods repeat such looks through Poll, whose time limits Scaled stretches on
// slow or busy machines.
extern char** environ;

namespace m44::qzt::testing {

namespace {

// Takes the first PATH entry that holds an executable of this name and gives an empty string when
// none does. With PATH "/a:/b" the first colon is at 2, so "/a/name" is tried and start moves to
// 3; the last entry ends at the size, 5, so start becomes 6 and the loop stops.
std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Gives an empty string for a missing property and also for one of another type, as the server
// then reports a count of 0. The atom is only looked up, not created: if no client has made it
// yet, no window can carry it.
std::string TextProperty(Display* dpy, Window w, const char* name, Atom type) {
    Atom prop = XInternAtom(dpy, name, True);
    if (prop == None) return {};
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    // The length is counted in 32-bit units, so 1024 of them cut a text at 4096 bytes.
    if (XGetWindowProperty(dpy, w, prop, 0, 1024, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 8) out.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return out;
}

}  // namespace

// Multiplies a wait by the fixed slowdown and by the larger of the two processor factors, not by
// their product. With a slowdown of 2, two processors (3) and a load factor of 2, a wait of 10 s
// becomes 10 * 2 * 3 = 60 s. The fixed slowdown and the processor counts are read once per
// process, the load at each call.
std::chrono::milliseconds XSession::Scaled(std::chrono::milliseconds d) {
    static const long fixed = [] {
        const char* v = std::getenv("M44K_TEST_SLOWDOWN");
        long f = v ? std::strtol(v, nullptr, 10) : 1;
        // Text that is no number comes out of strtol as 0 and so falls back to 1, like a value
        // outside 1 to 100.
        if (f < 1 || f > 100) f = 1;
        return f;
    }();
    // The program, the X server and the window manager share the processors the test may
    // use; with two or fewer (and other tests running beside) each step waits longer.
    static const long fewProcessors = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        return ::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) <= 2 ? 3L : 1L;
    }();
    // A machine busier than its processors (other builds and tests beside this one) runs
    // every step later by about as much as the load is over them. Read at each wait: the
    // load comes and goes while the tests run.
    static const long online = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    long busy = 1;
    double load = 0;
    // A load of 9 on 4 processors gives 2.25, rounded up to 3; the factor stops at 4 however high
    // the load climbs. If the load cannot be read, busy stays 1.
    if (::getloadavg(&load, 1) == 1 && load > static_cast<double>(online))
        busy = std::min(4L, static_cast<long>(std::ceil(load / static_cast<double>(online))));
    return d * (fixed * std::max(fewProcessors, busy));
}

// The order matters: the probe window belongs to pinger_ and goes before it, and both connections
// close while the server still runs, because Xlib ends the whole process when it finds a
// connection broken. The manager goes before the server for its own connection's sake. Each
// waitpid takes in the ended child so that no zombie stays. Programs from Launch are not ended
// here; that is for Kill or WaitExit.
XSession::~XSession() {
    if (pinger_ && probe_) XDestroyWindow(pinger_, probe_);
    if (pinger_) XCloseDisplay(pinger_);
    if (dpy_) XCloseDisplay(dpy_);
    if (wm_ > 0) {
        ::kill(wm_, SIGTERM);
        int status = 0;
        ::waitpid(wm_, &status, 0);
    }
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        int status = 0;
        ::waitpid(server_, &status, 0);
    }
}

// On failure gives false and puts the reason in why; a server already forked by then stays in
// server_ and is ended by the destructor. A missing or failing window manager is no failure: the
// session then runs without one.
bool XSession::Start(std::string& why, bool windowManager) {
    const std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty()) {
        why = "Xvfb is not installed (scripts/bootstrap installs the xvfb package)";
        return false;
    }
    // Xvfb inherits the write end across the exec and is told its number with -displayfd. It picks
    // a free display itself, so sessions running side by side do not fight over a number.
    int fds[2];
    if (::pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    const std::string fd = std::to_string(fds[1]);
    // With -noreset the server keeps its state when its last client disconnects, so a program that
    // ends does not reset the display for the next one.
    std::vector<std::string> args = {xvfb,           "-displayfd", fd,    "-screen", "0",
                                     "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
    // The pointers lead into the strings of args, which must not change between here and the exec.
    // Both vectors are built before the fork, so the child has little left to do but system calls.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    server_ = ::fork();
    if (server_ == 0) {
        // The display goes with the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);
        ::execv(xvfb.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (server_ < 0) {
        ::close(fds[0]);
        why = "Xvfb could not be started";
        return false;
    }
    // Xvfb writes the number of the display it took once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The number may arrive in pieces, so reading goes on until its newline. Each poll waits 100
    // ms at most, which keeps the ten second limit in view while Xvfb is silent.
    while (std::chrono::steady_clock::now() < until && number.find('\n') == std::string::npos) {
        if (::poll(&p, 1, 100) > 0) {
            char buf[32];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            // A read of 0 means that Xvfb ended without a further word. This shows only because
            // the parent has closed its own copy of the write end; with that open, the pipe would
            // never report its end.
            if (n <= 0) break;
            number.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not report a display";
        return false;
    }
    display_ = std::atoi(number.c_str());
    // Windows come and go while the test looks at them: a request about one that just
    // went is no error of the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The error handler set just above holds for the whole process, so it covers pinger_ too,
    // which is opened later.
    dpy_ = XOpenDisplay(DisplayName().c_str());
    if (!dpy_) {
        why = "the Xvfb display could not be opened";
        return false;
    }
    // The four values are not looked at. What counts is that the extension is there, as all the
    // fake input depends on it.
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) {
        why = "the X server has no XTest extension";
        return false;
    }
    if (windowManager) StartWindowManager();
    return true;
}

// Returns only when the manager has the screen or has been given up. Without openbox wm_ is left
// as it was, and ManagerDone waits for a manager only when wm_ is above 0.
void XSession::StartWindowManager() {
    const std::string openbox = FindInPath("openbox");
    if (openbox.empty()) return;
    const std::string display = DisplayName();
    // The system's own configuration, not the user's: the same behaviour wherever it runs.
    const std::string rc = "/etc/xdg/openbox/rc.xml";
    wm_ = ::fork();
    if (wm_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setenv("DISPLAY", display.c_str(), 1);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        if (::access(rc.c_str(), R_OK) == 0)
            ::execl(openbox.c_str(), "openbox", "--sm-disable", "--config-file", rc.c_str(),
                    static_cast<char*>(nullptr));
        else
            ::execl(openbox.c_str(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (wm_ < 0) return;
    // The manager announces itself on the root window once it manages the screen.
    const Atom check = XInternAtom(dpy_, "_NET_SUPPORTING_WM_CHECK", False);
    const bool up = Poll(
        [&] {
            Atom actual = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // The call also succeeds for a property that is not set, with a count of 0, so success
            // alone would end the wait too early; the one window id must be there.
            const bool found =
                XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), check, 0, 1, False, XA_WINDOW,
                                   &actual, &format, &count, &after, &data) == Success &&
                count == 1;
            if (data) XFree(data);
            return found;
        },
        std::chrono::seconds(10));
    // A manager that did not announce itself in time is ended and taken in here. Setting wm_ to -1
    // then keeps the destructor from signalling a process id that may belong to another process by
    // now, and ManagerDone from waiting for answers.
    if (!up) {
        ::kill(wm_, SIGKILL);
        ::waitpid(wm_, nullptr, 0);
        wm_ = -1;
    }
}

// The program's environment is built in layers: the test's own, then the changes for this display,
// then env, which wins over both. Gives the child's process id, or -1 if the fork failed. A
// program that cannot be run shows up later as exit code 127, a user that cannot be taken on as
// 126. The caller has to take the child in through WaitExit or Kill.
pid_t XSession::Launch(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env, std::optional<uid_t> asUser,
                       const std::string& errorFile) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        // Split at the first equals sign only, so that "A=b=c" gives A the value "b=c".
        const std::string kv = *e;
        const size_t eq = kv.find('=');
        if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // A platform chosen for the test process itself, such as offscreen, would be inherited and
    // keep the program's windows off this display. A caller can still set one through env.
    all.erase("QT_QPA_PLATFORM");
    all["DISPLAY"] = DisplayName();
    // A window repaints on the next turn of its event loop rather than after Qt's 5 ms timer:
    // once the program answers the pings of Handled, what it changed is drawn.
    all["QT_QPA_UPDATE_IDLE_TIME"] = "0";
    for (const auto& [k, v] : env) {
        if (v.empty())
            all.erase(k);  // an empty value takes the variable away
        else
            all[k] = v;
    }
    // Both text vectors are filled completely before pointers into them are taken below; a later
    // push_back could move the strings and leave the pointers dangling. The program's path goes in
    // first, as argv[0].
    std::vector<std::string> envText, argText = {program};
    for (const auto& [k, v] : all) envText.push_back(k + "=" + v);
    for (const auto& a : args) argText.push_back(a);
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    for (auto& e : envText) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Opened before the change of user, so the file is created with the test's rights and the
        // other user needs none in its folder. If it cannot be opened, stderr stays the test's.
        if (!errorFile.empty()) {
            const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) ::dup2(fd, 2);
        }
        // The group has to change first: once the user id is given up, the process may no longer
        // change its group. The same number serves as user and group id.
        if (asUser) {
            if (::setgid(*asUser) != 0 || ::setuid(*asUser) != 0) ::_exit(126);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// Gives the exit code, or 128 for a program ended by a signal, whichever signal it was. Empty
// means that it still runs at the time limit, or that pid is no child left to wait for. A result
// also takes the child in, so its process id must not be waited for or signalled afterwards.
std::optional<int> XSession::WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    std::optional<int> result;
    Poll(
        [&] {
            int status = 0;
            const pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) result = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            return r == pid || r < 0;
        },
        timeout);
    return result;
}

// Blocks until the program is really gone, which is soon, as SIGKILL cannot be caught. The pid
// must be that of a child not yet taken in by WaitExit.
void XSession::Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// The order is that of the window stack, bottom first. Callers rely on it: one that keeps its last
// match ends up with the topmost window.
std::vector<XWindowInfo> XSession::Windows() {
    std::vector<XWindowInfo> out;
    for (const auto& t : Tops()) out.push_back(t.client);
    return out;
}

// The program's window inside a window manager's frame: the one the manager marked with
// WM_STATE. Without a manager the top-level window is the program's own.
unsigned long XSession::ClientOf(unsigned long frame) {
    // No such atom means that no client has used the name so far, so no window can be marked and
    // the frame stands for itself.
    const Atom state = XInternAtom(dpy_, "WM_STATE", True);
    if (state == None) return frame;
    std::vector<Window> pending = {frame};
    // Searches level by level, the frame itself first and then up to three levels below it, so the
    // marked window nearest to the frame is found. The limit keeps the number of requests small
    // when a window has a deep tree and no mark.
    for (int depth = 0; depth < 4 && !pending.empty(); ++depth) {
        std::vector<Window> next;
        for (Window w : pending) {
            Atom actual = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // A length of 0 asks for no data, just whether the property exists: actual is None if
            // it does not and its type if it does.
            if (XGetWindowProperty(dpy_, w, state, 0, 0, False, AnyPropertyType, &actual, &format,
                                   &count, &after, &data) == Success) {
                if (data) XFree(data);
                if (actual != None) return w;
            }
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int n = 0;
            if (XQueryTree(dpy_, w, &root, &parent, &children, &n)) {
                for (unsigned int i = 0; i < n; ++i) next.push_back(children[i]);
                if (children) XFree(children);
            }
        }
        pending = std::move(next);
    }
    return frame;
}

// The server lists the root's children in stacking order, bottom first, and that order is kept.
// Each entry joins two rectangles: its own x, y, width and height are those of the outer window,
// frame included, while client describes the program's window inside it.
std::vector<XSession::Top> XSession::Tops() {
    std::vector<Top> out;
    Window root = DefaultRootWindow(dpy_), parent = 0, *children = nullptr;
    unsigned int count = 0;
    XSync(dpy_, False);
    if (!XQueryTree(dpy_, root, &root, &parent, &children, &count)) return out;
    const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a{};
        // A window may go between the listing and this request, which then fails; it is passed
        // over like one that is not shown.
        if (!XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable) continue;
        const Window client = ClientOf(children[i]);
        XWindowAttributes ca = a;
        // A frame can still be up when the program has already hidden its window, so the client
        // has to be viewable in its own right.
        if (client != children[i] &&
            (!XGetWindowAttributes(dpy_, client, &ca) || ca.map_state != IsViewable))
            continue;
        Top t;
        t.client.id = client;
        // The client's place is wanted on the screen, not inside its frame. For a client 1 pixel
        // in and 20 down in a frame at 100,50 the translation gives 101,70, while frameX and
        // frameY below stay 100,50; the difference is the title bar. Without a frame both places
        // are the same.
        int rx = a.x, ry = a.y;
        Window child = 0;
        if (client != children[i])
            XTranslateCoordinates(dpy_, client, root, 0, 0, &rx, &ry, &child);
        t.client.x = rx;
        t.client.y = ry;
        t.client.width = ca.width;
        t.client.height = ca.height;
        t.client.role = TextProperty(dpy_, client, "WM_WINDOW_ROLE", XA_STRING);
        t.client.title = TextProperty(dpy_, client, "_NET_WM_NAME", utf8);
        t.x = a.x;
        t.y = a.y;
        t.client.frameX = a.x;
        t.client.frameY = a.y;
        // X gives the size without the border but the position of the border's outer corner, so
        // the border counts twice: 300 wide with a border of 1 covers 302 pixels.
        t.width = a.width + 2 * a.border_width;
        t.height = a.height + 2 * a.border_width;
        out.push_back(t);
    }
    if (children) XFree(children);
    return out;
}

// Goes through the stack from its top, so a covered window is not reported. A point on the title
// bar counts as its window. The right and bottom edges are outside: x 10 and width 5 cover 10 to
// 14.
std::optional<XWindowInfo> XSession::TopAt(int x, int y) {
    const auto tops = Tops();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (x >= it->x && x < it->x + it->width && y >= it->y && y < it->y + it->height)
            return it->client;
    return std::nullopt;
}

// Climbs from the focused window through its parents until it meets one of the programs' windows.
// Empty when nothing has the focus, when it follows the pointer, or when the climb reaches the
// root without a match, as it does when the focus sits on a window of the manager's own.
std::optional<XWindowInfo> XSession::Focused() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    const auto tops = Windows();
    // The focus may sit on a child of the top-level window.
    for (Window w = focus; w != 0 && w != PointerRoot;) {
        for (const auto& top : tops)
            if (top.id == w) return top;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, w, &root, &parent, &children, &n)) return std::nullopt;
        if (children) XFree(children);
        if (parent == root || parent == 0) return std::nullopt;
        w = parent;
    }
    return std::nullopt;
}

// Gives the names without their common prefix, so _NET_WM_ACTION_CLOSE comes out as "CLOSE"; a
// name without that prefix is kept whole. Empty if the property is not set on the window.
std::vector<std::string> XSession::AllowedActions(const XWindowInfo& w) {
    std::vector<std::string> out;
    const Atom prop = XInternAtom(dpy_, "_NET_WM_ALLOWED_ACTIONS", False);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, w.id, prop, 0, 64, False, XA_ATOM, &actual, &format, &count,
                           &after, &data) != Success ||
        !data)
        return out;
    // Xlib hands over 32-bit items as an array of long, eight bytes each on a 64-bit system, which
    // is the size of an Atom. Reading them as 32-bit integers would go wrong.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(dpy_, atoms[i]);
        if (!name) continue;
        std::string n = name;
        XFree(name);
        const std::string prefix = "_NET_WM_ACTION_";
        out.push_back(n.rfind(prefix, 0) == 0 ? n.substr(prefix.size()) : n);
    }
    XFree(data);
    return out;
}

// The first item of the Motif hints holds flags, and its lowest bit says whether the second, the
// functions, is meant at all. Without that bit, or with fewer than two items, the result is empty,
// which is different from a declared 0.
std::optional<long> XSession::DeclaredFunctions(const XWindowInfo& w) {
    const Atom prop = XInternAtom(dpy_, "_MOTIF_WM_HINTS", False);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> out;
    if (XGetWindowProperty(dpy_, w.id, prop, 0, 5, False, AnyPropertyType, &actual, &format, &count,
                           &after, &data) == Success &&
        data) {
        const auto* v = reinterpret_cast<const long*>(data);
        if (format == 32 && count >= 2 && (v[0] & 1)) out = v[1];
        XFree(data);
    }
    return out;
}

// Gives 0 for a window that names no owner.
unsigned long XSession::TransientFor(const XWindowInfo& w) {
    Window owner = 0;
    return XGetTransientForHint(dpy_, w.id, &owner) ? owner : 0;
}

bool XSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return Poll(done, timeout);
}

// Looks before it checks the clock, so done runs at least once even with a timeout of 0, and a
// condition that comes true during the last pause still counts. The timeout is stretched by Scaled
// here, so callers pass plain times; the 25 ms between looks are not stretched.
bool XSession::Poll(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + Scaled(timeout);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

std::optional<XWindowInfo> XSession::WaitWindow(const std::string& role,
                                                std::chrono::milliseconds timeout) {
    std::optional<XWindowInfo> found;
    Poll(
        [&] {
            // No break at a match: the list runs bottom first, so the last one kept is the topmost
            // window of that role.
            for (const auto& w : Windows())
                if (w.role == role) found = w;
            return found.has_value();
        },
        timeout);
    // Every message box a desktop test waits for is judged by the title its bar shows.
    if (found && role == "MsgBox" && m44::testing::NamesAProcedure(found->title))
        ADD_FAILURE() << "A message box is titled with a procedure's name: \"" << found->title
                      << "\"";
    return found;
}

std::optional<XWindowInfo> XSession::WaitWindowTitled(const std::string& title,
                                                      std::chrono::milliseconds timeout) {
    std::optional<XWindowInfo> found;
    Poll(
        [&] {
            for (const auto& w : Windows())
                if (w.title == title) found = w;
            return found.has_value();
        },
        timeout);
    return found;
}

// A window has settled once its place and size have stayed the same for 300 ms, stretched by
// Scaled. Seen first at 0 ms and moved by the manager at 100 ms, it settles at about 400 ms. At
// the time limit the last look is returned even if the window was still moving, so a result proves
// that it was there, not that it was at rest.
std::optional<XWindowInfo> XSession::WaitSettled(const std::string& role,
                                                 std::chrono::milliseconds timeout) {
    std::optional<XWindowInfo> last;
    auto since = std::chrono::steady_clock::now();
    const auto steady = Scaled(std::chrono::milliseconds(300));
    Poll(
        [&] {
            std::optional<XWindowInfo> now;
            for (const auto& w : Windows())
                if (w.role == role) now = w;
            const auto t = std::chrono::steady_clock::now();
            // A first sighting, a change and a missing window all restart the clock, so a window
            // that flickers away has to hold still for the full time again.
            if (!now || !last || now->x != last->x || now->y != last->y ||
                now->width != last->width || now->height != last->height) {
                last = now;
                since = t;
                return false;
            }
            return t - since >= steady;
        },
        timeout);
    return last;
}

// Waits until no window of the role is shown at all. A hidden window counts as gone, since Windows
// lists only viewable ones.
bool XSession::WaitGone(const std::string& role, std::chrono::milliseconds timeout) {
    return Poll(
        [&] {
            for (const auto& w : Windows())
                if (w.role == role) return false;
            return true;
        },
        timeout);
}

// Goes by the window's id, so it ends even if another window of the same role is open or has taken
// this one's place.
bool XSession::WaitGone(const XWindowInfo& w, std::chrono::milliseconds timeout) {
    return Poll(
        [&] {
            for (const auto& o : Windows())
                if (o.id == w.id) return false;
            return true;
        },
        timeout);
}

bool XSession::WaitTitle(const std::string& role, const std::string& title,
                         std::chrono::milliseconds timeout) {
    return Poll(
        [&] {
            for (const auto& w : Windows())
                if (w.role == role && w.title == title) return true;
            return false;
        },
        timeout);
}

bool XSession::WaitFocus(const std::string& role, std::chrono::milliseconds timeout) {
    return Poll(
        [&] {
            const auto f = Focused();
            return f && f->role == role;
        },
        timeout);
}

std::optional<XWindowInfo> XSession::WaitFocusTitled(const std::string& title,
                                                     std::chrono::milliseconds timeout) {
    std::optional<XWindowInfo> found;
    Poll(
        [&] {
            const auto f = Focused();
            if (f && f->title == title) found = f;
            return found.has_value();
        },
        timeout);
    return found;
}

// Judged by pixels, as the rows are no windows of their own: a strip of 250 by 12 pixels at 30,82
// of the dialog must show at least three colours. A plain strip gives 1 and an unreadable window
// 0, and both keep it waiting. The numbers hang on the dialog's layout.
bool XSession::WaitFileRows(const XWindowInfo& dialog, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return ColoursIn(dialog, 30, 82, 250, 12) > 2; }, timeout);
}

void XSession::Click(int x, int y, int button, bool twice) {
    // Coordinates are those of the screen, and -1 means the screen the pointer is on. The last
    // argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so the event goes
    // out at once.
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XSync(dpy_, False);
    Paced();  // the pointer's arrival (hover) taken in before the press
    // A double click is its two clicks sent at once: well within any double-click interval.
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
    }
    XSync(dpy_, False);
    Paced();
}

void XSession::MovePointer(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XSync(dpy_, False);
    Paced();
}

// The modifier goes down before the key and up after it; left down, it would change every later
// input. Names other than Alt, Control and Shift press no modifier.
void XSession::Key(const std::string& keysym, const std::string& modifier) {
    KeyCode mod = 0;
    if (modifier == "Alt") mod = XKeysymToKeycode(dpy_, XK_Alt_L);
    if (modifier == "Control") mod = XKeysymToKeycode(dpy_, XK_Control_L);
    if (modifier == "Shift") mod = XKeysymToKeycode(dpy_, XK_Shift_L);
    // A keycode stands for the key, not for the character on it: "a" and "A" give the same one.
    // Whoever wants the shifted character has to pass Shift.
    const KeyCode code = XKeysymToKeycode(dpy_, XStringToKeysym(keysym.c_str()));
    if (mod) XTestFakeKeyEvent(dpy_, mod, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    if (mod) XTestFakeKeyEvent(dpy_, mod, False, CurrentTime);
    XSync(dpy_, False);
    Paced();
}

void XSession::Type(const std::string& text) {
    // Keys by the name X gives them; shifted ones on a US keyboard.
    static const std::map<char, std::pair<const char*, bool>> named = {
        {' ', {"space", false}},    {'.', {"period", false}},    {',', {"comma", false}},
        {'-', {"minus", false}},    {'/', {"slash", false}},     {'_', {"minus", true}},
        {':', {"semicolon", true}}, {';', {"semicolon", false}}, {'(', {"9", true}},
        {')', {"0", true}},         {'+', {"equal", true}},      {'=', {"equal", false}},
        {'$', {"4", true}},         {'%', {"5", true}},          {'\'', {"apostrophe", false}}};
    // Letters and digits are their own key names, so "Q7" becomes q with Shift and then 7. Any
    // other mark must be in the table, because its X name is not the character itself. TypeText
    // has no such table and asks the keyboard's own mapping.
    for (char c : text) {
        if (auto it = named.find(c); it != named.end()) {
            Key(it->second.first, it->second.second ? "Shift" : "");
        } else if (std::isupper(static_cast<unsigned char>(c))) {
            Key(std::string(1, static_cast<char>(std::tolower(c))), "Shift");
        } else {
            Key(std::string(1, c));
        }
    }
}

// Finds the key through the server's keyboard mapping, so it does not depend on a US layout for
// its marks. Characters outside printable ASCII, line breaks among them, and those without a key
// are left out silently.
void XSession::TypeText(const std::string& text) {
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7e) continue;
        // The keysym of a printable ASCII character is its code.
        const KeySym sym = u;
        const KeyCode code = XKeysymToKeycode(dpy_, sym);
        if (code == 0) continue;
        // Whether the character is the key's shifted one.
        const bool shifted = XkbKeycodeToKeysym(dpy_, code, 0, 0) != sym;
        const KeyCode shift = XKeysymToKeycode(dpy_, XK_Shift_L);
        if (shifted) XTestFakeKeyEvent(dpy_, shift, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(dpy_, shift, False, CurrentTime);
        XSync(dpy_, False);
        Paced();
    }
}

// Gives the colour that fills most of the area, in practice the background behind text. Of equally
// frequent colours the lowest value wins, as the map is in ascending order and only a higher count
// replaces the best. The area has to lie wholly inside the window, or the server refuses it and
// the result is 0, the same as for black.
unsigned long XSession::CommonColourIn(const XWindowInfo& w, int x, int y, int width, int height) {
    XImage* img = XGetImage(dpy_, w.id, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img) return 0;
    std::map<unsigned long, int> counts;
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) ++counts[XGetPixel(img, xx, yy) & 0xFFFFFF];
    XDestroyImage(img);
    unsigned long best = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            best = colour;
        }
    return best;
}

// Counts from the client area's corner, without the title bar. The place comes from the snapshot
// in w, so after the window has moved it has to be looked up again.
void XSession::ClickIn(const XWindowInfo& w, int x, int y, bool twice) {
    Click(w.x + x, w.y + y, 1, twice);
}

void XSession::Drag(int fromX, int fromY, int toX, int toY) {
    XTestFakeMotionEvent(dpy_, -1, fromX, fromY, CurrentTime);
    XSync(dpy_, False);
    Paced();
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XSync(dpy_, False);
    const int steps = 10;
    // Moves in ten steps with the button held, as a single jump may not be taken for a drag.
    // Multiplying before dividing makes the last step land exactly: from 100 to 205 the steps go
    // 110, 121, 131 and so on to 205.
    for (int i = 1; i <= steps; ++i) {
        Paced();  // each step of the drag taken in before the next
        XTestFakeMotionEvent(dpy_, -1, fromX + (toX - fromX) * i / steps,
                             fromY + (toY - fromY) * i / steps, CurrentTime);
        XSync(dpy_, False);
    }
    // The last position is taken in before the button comes up, so the drop happens there and not
    // a step earlier.
    Paced();
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XSync(dpy_, False);
    Paced();
}

void XSession::Activate(const XWindowInfo& w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.id;
    e.xclient.message_type = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // as a pager or task bar asks: the user's own choice
    e.xclient.data.l[1] = CurrentTime;
    // Sent to the root with these masks, the request reaches the window manager, which listens
    // there, and not the window itself. Nothing is awaited: the focus may still be elsewhere on
    // return.
    XSendEvent(dpy_, DefaultRootWindow(dpy_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy_, False);
}

// Sends the program what a manager sends when the close button is clicked, so it can still ask or
// refuse, unlike with Kill. It goes straight to the window, with an empty mask, and nothing is
// awaited; WaitGone tells whether it closed.
void XSession::CloseBox(const XWindowInfo& w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.id;
    e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, w.id, False, NoEventMask, &e);
    XSync(dpy_, False);
}

bool XSession::Screenshot(const XWindowInfo& w, const std::string& pngPath) {
    // The size is that of the snapshot. If the window has shrunk or gone since, the server refuses
    // the request and the method gives false.
    XImage* img = XGetImage(dpy_, w.id, 0, 0, static_cast<unsigned>(w.width),
                            static_cast<unsigned>(w.height), AllPlanes, ZPixmap);
    if (!img) return false;
    QImage out(w.width, w.height, QImage::Format_RGB32);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            out.setPixel(x, y, static_cast<QRgb>(XGetPixel(img, x, y) & 0xFFFFFF));
    XDestroyImage(img);
    return out.save(QString::fromStdString(pngPath), "PNG");
}

void XSession::SaveWindowPictures(const std::filesystem::path& folder, const std::string& prefix,
                                  bool withRoleOnly) {
    int i = 0;
    for (const auto& w : Windows()) {
        // Windows passed over take no number, so the pictures are numbered without gaps, bottom
        // window first. The number also keeps two windows of one role from writing the same file.
        if (withRoleOnly && w.role.empty()) continue;
        const std::string name = prefix + "-" + std::to_string(i++) + "-" + w.role + ".png";
        Screenshot(w, (folder / name).string());
        std::cerr << "window " << name << " \"" << w.title << "\" " << w.width << "x" << w.height
                  << "\n";
    }
}

// A plain area gives 1; 0 means that it could not be read.
int XSession::ColoursIn(const XWindowInfo& w, int x, int y, int width, int height) {
    XImage* img = XGetImage(dpy_, w.id, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img) return 0;
    std::set<unsigned long> colours;
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) colours.insert(XGetPixel(img, xx, yy));
    XDestroyImage(img);
    return static_cast<int>(colours.size());
}

// The colours as raw bytes, handy for comparing two looks at the same area with one ==. Four bytes
// go to a pixel, so 10 by 2 pixels give 80; an empty string means that the area could not be read.
std::string XSession::PixelsIn(const XWindowInfo& w, int x, int y, int width, int height) {
    const std::vector<unsigned> p = Pixels(w, x, y, width, height);
    return std::string(reinterpret_cast<const char*>(p.data()), p.size() * sizeof(unsigned));
}

// Row by row from the top: the pixel at column 3 of row 2 in an area 10 wide is item 23. Empty if
// the server refuses the area.
std::vector<unsigned> XSession::Pixels(const XWindowInfo& w, int x, int y, int width, int height) {
    std::vector<unsigned> out;
    XImage* img = XGetImage(dpy_, w.id, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img) return out;
    out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx)
            out.push_back(static_cast<unsigned>(XGetPixel(img, xx, yy) & 0xFFFFFF));
    XDestroyImage(img);
    return out;
}

// Finds the stretches of columns in a strip where something is drawn, as first and last column.
// Columns no more than gap apart count as one stretch: with gap 4 and drawn columns 10 to 12, 15
// and 30 to 31, 15 - 12 = 3 joins and 30 - 15 = 15 splits, giving 10 to 15 and 30 to 31.
std::vector<std::pair<int, int>> XSession::DrawnRuns(const XWindowInfo& w, int y, int height,
                                                     int gap) {
    std::vector<std::pair<int, int>> runs;
    XImage* img = XGetImage(dpy_, w.id, 0, y, static_cast<unsigned>(w.width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img) return runs;
    // The background is taken from one pixel near the right edge at half height. That spot has to
    // be free of drawing, or the background itself would count as drawn.
    const unsigned long plain = XGetPixel(img, w.width - 3, height / 2);
    int start = -1, last = -1;
    for (int x = 0; x < w.width; ++x) {
        bool drawn = false;
        for (int yy = 0; yy < height && !drawn; ++yy) drawn = XGetPixel(img, x, yy) != plain;
        if (!drawn) continue;
        if (start >= 0 && x - last > gap) {
            runs.push_back({start, last});
            start = -1;
        }
        if (start < 0) start = x;
        last = x;
    }
    // A stretch is stored when a later one begins, so the last one is still open here.
    if (start >= 0) runs.push_back({start, last});
    XDestroyImage(img);
    return runs;
}

unsigned long XSession::PixelAt(const XWindowInfo& w, int x, int y) {
    const std::vector<unsigned> p = Pixels(w, x, y, 1, 1);
    // Colours are cut to 24 bits, so a value with all bits set cannot be one and stands for a
    // failed read.
    return p.empty() ? ~0UL : p[0];
}

// The windows of each program that answer the manager's ping, by the program's process.
std::map<long, std::vector<unsigned long>> XSession::PingableByProgram() {
    // Only windows that list the ping among their protocols are kept: one that does not would
    // leave Answered waiting until its time limit. Each list runs bottom first, like Windows.
    std::map<long, std::vector<unsigned long>> out;
    const Atom ping = XInternAtom(dpy_, "_NET_WM_PING", False);
    const Atom pidAtom = XInternAtom(dpy_, "_NET_WM_PID", False);
    for (const auto& w : Windows()) {
        Atom* protocols = nullptr;
        int n = 0;
        bool answers = false;
        if (XGetWMProtocols(dpy_, w.id, &protocols, &n)) {
            answers = std::find(protocols, protocols + n, ping) != protocols + n;
            XFree(protocols);
        }
        if (!answers) continue;
        // A negative key cannot clash with a real process id: window 2097153 gets -2097153.
        long pid = -static_cast<long>(w.id);  // a window naming no process stands alone
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy_, w.id, pidAtom, 0, 1, False, XA_CARDINAL, &actual, &format,
                               &count, &after, &data) == Success &&
            data) {
            if (format == 32 && count == 1) pid = *reinterpret_cast<const long*>(data);
            XFree(data);
        }
        out[pid].push_back(w.id);
    }
    return out;
}

// A program takes its events in order, so its answer to a ping shows that it has been through the
// input sent before it. Each round pings every program once and ends when all have answered; a
// further round also covers what they posted to themselves meanwhile. Gives false when the time
// limit, shared by all rounds, runs out.
bool XSession::Answered(int rounds, std::chrono::milliseconds timeout) {
    if (!dpy_) return true;
    if (!pinger_) {
        pinger_ = XOpenDisplay(DisplayName().c_str());
        if (!pinger_) return false;
        // The answers go to the root window for whoever hears its structure events.
        XSelectInput(pinger_, DefaultRootWindow(pinger_), StructureNotifyMask);
        XSync(pinger_, False);
    }
    // The input sent is in the server's hands, ahead of the pings in every program's queue.
    XSync(dpy_, False);
    const Atom protocols = XInternAtom(pinger_, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(pinger_, "_NET_WM_PING", False);
    const auto until = std::chrono::steady_clock::now() + Scaled(timeout);
    for (int round = 0; round < rounds; ++round) {
        // Per program: the stamp of the ping it is yet to answer and the window it went to.
        std::map<long, std::pair<long, unsigned long>> waiting;
        auto send = [&](long program, unsigned long window) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = window;
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(ping);
            // The counter makes each stamp unique, so a late answer to an earlier ping matches
            // nothing in waiting and is dropped.
            e.xclient.data.l[1] = 0x4d340000L + ++pings_;
            e.xclient.data.l[2] = static_cast<long>(window);
            XSendEvent(pinger_, window, False, NoEventMask, &e);
            waiting[program] = {e.xclient.data.l[1], window};
        };
        for (const auto& [program, windows] : PingableByProgram()) send(program, windows.front());
        XFlush(pinger_);
        auto lastLook = std::chrono::steady_clock::now();
        while (!waiting.empty()) {
            while (XPending(pinger_) > 0) {
                XEvent e{};
                XNextEvent(pinger_, &e);
                // The root connection also hears other events, and they are passed over. A ping
                // comes back with its data unchanged, which is why the stamp can be compared.
                if (e.type != ClientMessage || e.xclient.message_type != protocols ||
                    e.xclient.data.l[0] != static_cast<long>(ping))
                    continue;
                for (auto it = waiting.begin(); it != waiting.end(); ++it)
                    if (it->second.first == e.xclient.data.l[1]) {
                        waiting.erase(it);
                        break;
                    }
            }
            if (waiting.empty()) break;
            const auto now = std::chrono::steady_clock::now();
            if (now >= until) return false;
            // A window the input closed takes its ping with it: the program is asked again
            // through another of its windows, and a program with none left has nothing to do.
            if (now - lastLook >= std::chrono::milliseconds(100)) {
                lastLook = now;
                const auto programs = PingableByProgram();
                for (auto it = waiting.begin(); it != waiting.end();) {
                    const auto p = programs.find(it->first);
                    if (p == programs.end()) {
                        it = waiting.erase(it);
                        continue;
                    }
                    const auto& ws = p->second;
                    // Copied, and the iterator moved on, before send writes over this very entry.
                    // As the program is already a key of the map, the write adds nothing and the
                    // iterators stay valid.
                    const unsigned long sentTo = it->second.second;
                    const long program = it->first;
                    ++it;
                    if (std::find(ws.begin(), ws.end(), sentTo) == ws.end())
                        send(program, ws.front());
                }
                XFlush(pinger_);
            }
            // Sleeps until the server sends something, 20 ms at most, so the time limit and closed
            // windows are still looked at. XPending has emptied Xlib's own queue before; an event
            // left there would not wake the poll.
            pollfd pf{ConnectionNumber(pinger_), POLLIN, 0};
            ::poll(&pf, 1, 20);
        }
    }
    return true;
}

// Without a manager there is nothing to wait for. The same goes before pinger_ is open, so an
// Answered has to come first, as it does in Handled.
bool XSession::ManagerDone(std::chrono::milliseconds timeout) {
    if (wm_ <= 0 || !pinger_) return true;
    // The manager answers a request for a window's frame extents by setting them on it; it
    // takes its requests in order, so the windows the programs asked it to map (before they
    // answered the pings) are mapped by then.
    if (!probe_) {
        // The probe is never mapped, so the manager gives it no frame and Tops does not list it.
        // The event mask is what brings the manager's answer to pinger_. It is made once and used
        // again for later requests.
        XSetWindowAttributes a{};
        a.event_mask = PropertyChangeMask;
        probe_ = XCreateWindow(pinger_, DefaultRootWindow(pinger_), -10, -10, 1, 1, 0,
                               CopyFromParent, InputOnly, CopyFromParent, CWEventMask, &a);
    }
    const Atom request = XInternAtom(pinger_, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(pinger_, "_NET_FRAME_EXTENTS", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = probe_;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(pinger_, DefaultRootWindow(pinger_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(pinger_);
    const auto until = std::chrono::steady_clock::now() + Scaled(timeout);
    for (;;) {
        while (XPending(pinger_) > 0) {
            XEvent got{};
            XNextEvent(pinger_, &got);
            // X reports a property that is set again to the same value too, so the answer shows
            // also when the extents have not changed.
            if (got.type == PropertyNotify && got.xproperty.window == probe_ &&
                got.xproperty.atom == extents)
                return true;
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        pollfd pf{ConnectionNumber(pinger_), POLLIN, 0};
        ::poll(&pf, 1, 20);
    }
}

// Each of the three waits has the full timeout, and the first that fails skips the rest. A failure
// is recorded in the running test without stopping it, so callers may ignore the result.
bool XSession::Handled(std::chrono::milliseconds timeout) {
    // Four rounds: the input itself, what it posted on, the repaint that asked for, and one
    // to spare for a slot that posts once more. Then the window manager's turn (the windows
    // the input opened or closed, the focus it moved) and the programs' answer to that.
    if (Answered(4, timeout) && ManagerDone(timeout) && Answered(2, timeout)) return true;
    ADD_FAILURE() << "the program or the window manager did not handle the input within "
                  << Scaled(timeout).count() << " ms";
    return false;
}

// A single look without waiting; of several windows with the role the topmost is given.
std::optional<XWindowInfo> XSession::Shown(const std::string& role) {
    std::optional<XWindowInfo> found;
    for (const auto& w : Windows())
        if (w.role == role) found = w;
    return found;
}

// Lets a test show that a window did not open: once the input is handled, one look is enough and
// no time limit has to run out.
bool XSession::ShowsAfterInput(const std::string& role) {
    Handled();
    for (const auto& w : Windows())
        if (w.role == role) return true;
    return false;
}

bool XSession::ShowsTitledAfterInput(const std::string& title) {
    Handled();
    for (const auto& w : Windows())
        if (w.title == title) return true;
    return false;
}

// Leaves out the manager's turn that Handled waits for, so a window or focus change that the input
// set off may still be under way afterwards. A timeout is passed over without a failure.
void XSession::Paced() {
    // Between two inputs the program takes the first in (as a user's next key comes after
    // the program answered the last); a program busy longer is judged by the test's next wait.
    (void)Answered(2, std::chrono::seconds(10));
}

}  // namespace m44::qzt::testing
