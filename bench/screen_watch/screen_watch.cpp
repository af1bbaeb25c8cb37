// A small X client that times a program as a user sees it: when its windows
// are mapped and when the screen settles. It selects the map events of the
// root window's children and, every few milliseconds, copies the whole screen
// through shared memory and hashes it; the screen has settled at its last
// change once it has stayed the same for the quiet time. Times are
// milliseconds from the start (the fork before exec, or the key press).
//
//   screen_watch start QUIET TIMEOUT PROGRAM [ARG...]
//       waits until no window is shown, forks and execs the program;
//       prints "pid P mapped M settled S" and leaves the program running.
//   screen_watch key KEYS QUIET TIMEOUT [TITLE]
//       presses KEYS through the XTEST extension ("Return", "ctrl+o");
//       prints "mapped M settled S" (M is -1 when no window was mapped).
//       With TITLE, the screen settles only once a window whose name holds
//       TITLE is shown: a slow step must not pass for a quiet screen.
//   screen_watch click X Y QUIET TIMEOUT [TITLE]
//       clicks the first button at (X, Y) on the screen, then as key.
//   screen_watch settle QUIET TIMEOUT
//       waits for the screen to settle; prints "settled S".
//
// The screen is sampled every kPollMs; a change is seen at most kPollMs
// plus one copy (about 1 ms for 1024 x 768 on Xvfb) after it is drawn.
// Exit status 2 when the screen did not settle (or nothing was mapped at
// start) within the timeout.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPollMs = 4;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows come and go while they are looked at: an error about one that is
// already gone is no reason to stop.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

class ScreenProbe {
public:
    bool Open()
    {
        XSetErrorHandler(IgnoreXErrors);
        m_display = XOpenDisplay(nullptr);
        if (!m_display || !XShmQueryExtension(m_display))
            return false;
        const int screen = DefaultScreen(m_display);
        m_root = RootWindow(m_display, screen);
        m_image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), unsigned(DefaultDepth(m_display, screen)),
                                  ZPixmap, nullptr, &m_shm, unsigned(DisplayWidth(m_display, screen)),
                                  unsigned(DisplayHeight(m_display, screen)));
        if (!m_image)
            return false;
        m_shm.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size_t(m_image->height), IPC_CREAT | 0600);
        if (m_shm.shmid < 0)
            return false;
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        const bool attached = XShmAttach(m_display, &m_shm);
        XSync(m_display, False);
        // Marked for removal now, so no segment outlives the process.
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
        if (!attached)
            return false;
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
        return true;
    }

    // A hash of every pixel of the screen.
    uint64_t Hash()
    {
        XShmGetImage(m_display, m_root, m_image, 0, 0, AllPlanes);
        const size_t bytes = size_t(m_image->bytes_per_line) * size_t(m_image->height);
        uint64_t h = 1469598103934665603ull;
        const auto* p = reinterpret_cast<const unsigned char*>(m_image->data);
        for (size_t i = 0; i + 8 <= bytes; i += 8) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            h = (h ^ word) * 1099511628211ull;
        }
        return h;
    }

    // True when no window is shown on the root: a program ended before
    // may leave its windows for a moment, and they would hide a new one's.
    bool RootIsBare() { return !ShownWindow(nullptr); }

    // True when a window on the root is shown whose name holds the text
    // (any shown window when the text is null).
    bool ShownWindow(const char* text)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, m_root, &root, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable)
                continue;
            char* name = nullptr;
            found = !text || (XFetchName(m_display, children[i], &name) && name && std::strstr(name, text));
            if (name)
                XFree(name);
        }
        if (children)
            XFree(children);
        return found;
    }

    // True when a window was mapped on the root since the last call.
    bool TakeMapped()
    {
        bool mapped = false;
        while (XPending(m_display)) {
            XEvent e;
            XNextEvent(m_display, &e);
            if (e.type == MapNotify)
                mapped = true;
        }
        return mapped;
    }

    bool PressKeys(const std::string& keys)
    {
        std::vector<KeyCode> codes;
        size_t from = 0;
        while (from <= keys.size()) {
            size_t to = keys.find('+', from + 1);
            if (to == std::string::npos)
                to = keys.size();
            std::string name = keys.substr(from, to - from);
            if (name == "ctrl")
                name = "Control_L";
            else if (name == "shift")
                name = "Shift_L";
            else if (name == "alt")
                name = "Alt_L";
            const KeySym sym = XStringToKeysym(name.c_str());
            const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
            if (code == 0) {
                std::fprintf(stderr, "screen_watch: no key %s\n", name.c_str());
                return false;
            }
            codes.push_back(code);
            from = to + 1;
        }
        for (KeyCode c : codes)
            XTestFakeKeyEvent(m_display, c, True, CurrentTime);
        for (auto c = codes.rbegin(); c != codes.rend(); ++c)
            XTestFakeKeyEvent(m_display, *c, False, CurrentTime);
        XFlush(m_display);
        return true;
    }

    void Click(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XSync(m_display, False);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display* m_display = nullptr;
    Window m_root = 0;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_shm{};
};

struct Watch {
    double mapped = -1;
    double settled = -1;
};

// Samples until the screen has stayed the same for quiet ms or the timeout
// has passed. When a map is awaited, the screen settles only after a map and
// its drawing; when a title is given, only once a window of that name shows.
bool WatchScreen(ScreenProbe& screen, Clock::time_point start, double quiet, double timeout, bool awaitMap,
                 const char* title, Watch& watch)
{
    uint64_t last = screen.Hash();
    double changed = 0;
    bool titled = !title;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        const bool mapped = screen.TakeMapped();
        const uint64_t hash = screen.Hash();
        const double now = MsSince(start);
        if (mapped && watch.mapped < 0)
            watch.mapped = now;
        if (hash != last) {
            last = hash;
            changed = now;
        }
        if (!titled)
            titled = screen.ShownWindow(title);
        // A window mapped shows nothing new until it is drawn.
        const bool drawn = !awaitMap || (watch.mapped >= 0 && changed >= watch.mapped);
        if (drawn && titled && now - changed >= quiet) {
            watch.settled = changed;
            return true;
        }
        if (now > timeout)
            return false;
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: screen_watch start QUIET TIMEOUT PROGRAM [ARG...]\n"
                         "       screen_watch key KEYS QUIET TIMEOUT [TITLE]\n"
                         "       screen_watch click X Y QUIET TIMEOUT [TITLE]\n"
                         "       screen_watch settle QUIET TIMEOUT\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string mode = argv[1];
    ScreenProbe screen;
    if (!screen.Open()) {
        std::fprintf(stderr, "screen_watch: no display with shared memory\n");
        return 1;
    }
    Watch watch;
    if (mode == "start" && argc >= 5) {
        const double quiet = std::atof(argv[2]);
        const double timeout = std::atof(argv[3]);
        const Clock::time_point wait = Clock::now();
        while (!screen.RootIsBare() && MsSince(wait) < 5000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            // Our output is the caller's; the program's goes to standard error.
            dup2(2, 1);
            execvp(argv[4], argv + 4);
            _exit(127);
        }
        if (pid < 0)
            return 1;
        const bool ok = WatchScreen(screen, start, quiet, timeout, true, nullptr, watch);
        std::printf("pid %d mapped %.1f settled %.1f\n", int(pid), watch.mapped, watch.settled);
        return ok ? 0 : 2;
    }
    if (mode == "key" && (argc == 5 || argc == 6)) {
        const double quiet = std::atof(argv[3]);
        const double timeout = std::atof(argv[4]);
        screen.TakeMapped();
        const Clock::time_point start = Clock::now();
        if (!screen.PressKeys(argv[2]))
            return 1;
        const bool ok = WatchScreen(screen, start, quiet, timeout, false, argc == 6 ? argv[5] : nullptr, watch);
        std::printf("mapped %.1f settled %.1f\n", watch.mapped, watch.settled);
        return ok ? 0 : 2;
    }
    if (mode == "click" && (argc == 6 || argc == 7)) {
        screen.TakeMapped();
        const Clock::time_point start = Clock::now();
        screen.Click(std::atoi(argv[2]), std::atoi(argv[3]));
        const bool ok = WatchScreen(screen, start, std::atof(argv[4]), std::atof(argv[5]), false,
                                    argc == 7 ? argv[6] : nullptr, watch);
        std::printf("mapped %.1f settled %.1f\n", watch.mapped, watch.settled);
        return ok ? 0 : 2;
    }
    if (mode == "settle" && argc == 4) {
        const bool ok =
            WatchScreen(screen, Clock::now(), std::atof(argv[2]), std::atof(argv[3]), false, nullptr, watch);
        std::printf("settled %.1f\n", watch.settled);
        return ok ? 0 : 2;
    }
    return Usage();
}
