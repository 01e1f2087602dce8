// mapwatch [--windows N] [--timeout-ms MS] -- PROGRAM [ARGUMENT...]
//
// Starts PROGRAM and tells how long after its start N top-level windows of
// it were mapped on the X server of $DISPLAY, the moment a user can see
// them. It listens to the root window's structure events before the
// program starts, so no poll interval blurs the figure: a window counts
// when its MapNotify reaches the root, either the program's own window
// (without a window manager) or the frame a reparenting window manager
// made for it (with one). Override-redirect windows (menus, tool tips) and
// windows that existed before the start do not count. Only one program
// should start on that X server meanwhile: any new top-level window counts.
//
// It prints, each line flushed at once:
//   started pid PID
//   mapped_ms MS windows WxH[,WxH...]    or    timeout    or    exited
// then waits for PROGRAM to end (the caller ends it by its pid) and exits
// with its exit code. PROGRAM's own output goes to standard error.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

int usage(FILE *to, int code)
{
    std::fputs("usage: mapwatch [--windows N] [--timeout-ms MS] -- PROGRAM [ARGUMENT...]\n"
               "Starts PROGRAM and prints how many milliseconds after its start N new\n"
               "top-level windows (default 2) were mapped on $DISPLAY (default timeout 20000).\n",
               to);
    return code;
}

int exitCode(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

std::string sizeOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) {
        return "?";
    }
    const std::string size = std::to_string(geometry->width) + "x" + std::to_string(geometry->height);
    std::free(geometry);
    return size;
}

} // namespace

int main(int argc, char **argv)
{
    int wanted = 2;
    int timeoutMs = 20000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--help") {
            return usage(stdout, 0);
        }
        if ((arg == "--windows" || arg == "--timeout-ms") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value <= 0) {
                std::fprintf(stderr, "mapwatch: %s wants a positive number\n", arg.c_str());
                return 2;
            }
            (arg == "--windows" ? wanted : timeoutMs) = value;
            continue;
        }
        std::fprintf(stderr, "mapwatch: unknown option %s\n", arg.c_str());
        return usage(stderr, 2);
    }
    if (i >= argc) {
        return usage(stderr, 2);
    }

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("mapwatch: cannot open the X display; is DISPLAY set to a running server?\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program starts.
    if (xcb_generic_error_t *error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fputs("mapwatch: cannot watch the root window\n", stderr);
        return 2;
    }

    const auto t0 = SteadyClock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("mapwatch: fork");
        return 2;
    }
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[i], argv + i);
        std::fprintf(stderr, "mapwatch: cannot start %s: %s\n", argv[i], std::strerror(errno));
        _exit(127);
    }
    std::printf("started pid %d\n", int(child));
    std::fflush(stdout);

    std::set<xcb_window_t> created;
    std::vector<xcb_window_t> mapped;
    int status = 0;
    bool exited = false;
    const auto deadline = t0 + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (int(mapped.size()) < wanted) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto *create = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (!create->override_redirect) {
                    created.insert(create->window);
                }
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == root && !map->override_redirect && created.count(map->window)
                    && std::find(mapped.begin(), mapped.end(), map->window) == mapped.end()) {
                    mapped.push_back(map->window);
                }
                break;
            }
            default:
                break;
            }
            std::free(event);
        }
        if (int(mapped.size()) >= wanted) {
            break;
        }
        if (xcb_connection_has_error(connection)) {
            std::fputs("mapwatch: the X connection broke\n", stderr);
            break;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        const auto now = SteadyClock::now();
        if (now >= deadline) {
            break;
        }
        // Short slices only to notice the program's end; events wake at once.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        poll(&fd, 1, int(std::min<long long>(left, 20)));
    }
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();

    if (int(mapped.size()) >= wanted) {
        std::string sizes;
        for (const xcb_window_t window : mapped) {
            sizes += (sizes.empty() ? "" : ",") + sizeOf(connection, window);
        }
        std::printf("mapped_ms %.2f windows %s\n", ms, sizes.c_str());
    } else {
        std::puts(exited ? "exited" : "timeout");
    }
    std::fflush(stdout);
    xcb_disconnect(connection);
    if (!exited) {
        waitpid(child, &status, 0);
    }
    return exitCode(status);
}
