// Starts a program and reports, from the moment just before exec:
//   map_ms    its first top-level window (by _NET_WM_PID) is mapped;
//   paint_ms  the first drawing into that window after the map (a Damage
//             event: X draws nothing itself into a window without a
//             background, so this is the program's own first paint);
//   cpu_ms    CPU time (user + system) of its threads up to that paint;
//   hwm_kb    its peak resident set (VmHWM) after a short settling time;
//   priv_kb   its private memory (clean + dirty pages no other process
//             maps at that moment: it depends on what else runs);
//   dirty_kb  the private pages it wrote itself (its heap, stacks and
//             relocated data), which do not depend on other processes.
// Then it ends the program with SIGTERM. One line "map_ms=... paint_ms=...
// cpu_ms=... hwm_kb=... priv_kb=... dirty_kb=..." on stdout; exit status 1 when the
// window never showed.
//
// With --callgrind-dump the program runs under valgrind's callgrind, which
// is told to write its counts at the paint ("callgrind_control -d PID").
//
//   startup_watch [--timeout-ms N] [--settle-ms N] [--callgrind-dump] -- PROGRAM [ARGS...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's _NET_WM_PID, or -1.
long WindowPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom) {
    XcbReply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr), &std::free);
    if (!r || xcb_get_property_value_length(r.get()) < 4) return -1;
    return static_cast<long>(*static_cast<const uint32_t*>(xcb_get_property_value(r.get())));
}

long PeakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Run time of every live thread (the schedulers' nanosecond count, user and
// system together), in ms.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    struct DirCloser {
        void operator()(DIR* d) const { closedir(d); }
    };
    std::unique_ptr<DIR, DirCloser> dir(opendir(tasks.c_str()));
    if (!dir) return -1;
    unsigned long long ns = 0;
    while (const dirent* e = readdir(dir.get())) {
        if (e->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + e->d_name + "/schedstat");
        unsigned long long run = 0;
        if (stat >> run) ns += run;
    }
    return static_cast<double>(ns) / 1e6;
}

// The sum of the named fields of the whole process's smaps, in kB; -1 when unreadable.
long SmapsKb(pid_t pid, std::initializer_list<const char*> fields) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long kb = 0;
    bool found = false;
    while (std::getline(rollup, line)) {
        for (const char* field : fields) {
            if (line.rfind(field, 0) == 0 && line[std::strlen(field)] == ':') {
                kb += std::strtol(line.c_str() + std::strlen(field) + 1, nullptr, 10);
                found = true;
            }
        }
    }
    return found ? kb : -1;
}

// Has callgrind write the counts so far and waits until it has.
void DumpCallgrind(pid_t pid) {
    const pid_t control = fork();
    if (control == 0) {
        const std::string target = std::to_string(pid);
        execlp("callgrind_control", "callgrind_control", "-d", target.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (control > 0) waitpid(control, nullptr, 0);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: startup_watch [--timeout-ms N] [--settle-ms N] [--callgrind-dump] -- PROGRAM [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int timeoutMs = 10000;
    int settleMs = 1000;
    int i = 1;
    bool callgrindDump = false;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--callgrind-dump") == 0) {
            callgrindDump = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        if (std::strcmp(argv[i], "--timeout-ms") == 0) timeoutMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--settle-ms") == 0) settleMs = std::atoi(argv[++i]);
        else return Usage();
    }
    if (i + 1 >= argc) return Usage();
    std::vector<char*> command;
    if (callgrindDump) {
        for (const char* a : {"valgrind", "--tool=callgrind", "--callgrind-out-file=callgrind.out.%p"})
            command.push_back(const_cast<char*>(a));
    }
    command.insert(command.end(), argv + i + 1, argv + argc);
    command.push_back(nullptr);
    char** program = command.data();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_watch: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(c, &xcb_damage_id);
    if (damageExt == nullptr || !damageExt->present) {
        std::fprintf(stderr, "startup_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(c);

    const Clock::time_point t0 = Clock::now();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execvp(program[0], program);
        std::perror("startup_watch: exec");
        _exit(127);
    }

    // Every top-level window created from now on is followed; only one of
    // the child's counts once it is mapped.
    const uint32_t windowMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::set<xcb_window_t> followed;
    xcb_window_t mappedWindow = XCB_WINDOW_NONE;
    double mapMs = -1;
    double paintMs = -1;
    double cpuMs = -1;
    struct pollfd pfd {
        xcb_get_file_descriptor(c), POLLIN, 0
    };
    while (paintMs < 0 && MsSince(t0) < timeoutMs) {
        xcb_generic_event_t* ev = xcb_poll_for_event(c);
        if (ev == nullptr) {
            if (xcb_connection_has_error(c)) break;
            poll(&pfd, 1, 50);
            continue;
        }
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(ev);
            if (e->parent == root && followed.insert(e->window).second) {
                xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &windowMask);
                xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
            if (mappedWindow == XCB_WINDOW_NONE && followed.count(e->window) != 0 &&
                WindowPid(c, e->window, pidAtom) == child) {
                mapMs = MsSince(t0);
                mappedWindow = e->window;
            }
        } else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
            if (mappedWindow != XCB_WINDOW_NONE && e->drawable == mappedWindow) {
                paintMs = MsSince(t0);
                cpuMs = CpuMs(child);
                if (callgrindDump) DumpCallgrind(child);
            }
        }
        std::free(ev);
    }

    long hwmKb = -1;
    long privateKb = -1;
    long dirtyKb = -1;
    if (paintMs >= 0) {
        usleep(static_cast<useconds_t>(settleMs) * 1000);
        hwmKb = PeakRssKb(child);
        privateKb = SmapsKb(child, {"Private_Clean", "Private_Dirty"});
        dirtyKb = SmapsKb(child, {"Private_Dirty"});
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(c);
    std::printf("map_ms=%.1f paint_ms=%.1f cpu_ms=%.1f hwm_kb=%ld priv_kb=%ld dirty_kb=%ld\n", mapMs, paintMs, cpuMs,
                hwmKb, privateKb, dirtyKb);
    return paintMs >= 0 ? 0 : 1;
}
