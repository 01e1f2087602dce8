// mapwatch [--windows N] [--timeout-ms MS] -- PROGRAM [ARGUMENT...]
//
// Starts PROGRAM and tells how long after its start N top-level windows of
// it were mapped on the X server of $DISPLAY, and how long until each of
// them had been drawn once all over, the two moments a user sees them
// appear and sees what they show. It listens to the root window's
// structure events and to every drawing on the screen (a DAMAGE object on
// the root window, reporting each drawn rectangle) before the program
// starts, so no poll interval blurs either figure.
//
// A window counts as mapped when its MapNotify reaches the root, either the
// program's own window (without a window manager) or the frame a
// reparenting window manager made for it (with one). Override-redirect
// windows (menus, tool tips) and windows that existed before the start do
// not count. Only one program should start on that X server meanwhile: any
// new top-level window counts.
//
// A window counts as painted once every pixel of its client area (the
// program's own window inside the frame, within the window's shape, so cut
// corners do not count and the frame's decorations never do) has been drawn
// on the screen after the map and after its first exposure: a window with a
// background is cleared to it by the server as it is mapped, before the
// program is told to draw, and that clearing is not the program's picture.
// Drawing is counted where it lands on the
// screen, so a part that another window covers counts with what that
// window draws there. The window's place, size and shape are followed as
// they change.
//
// It prints, each line flushed at once:
//   started pid PID
//   mapped_ms MS windows WxH[,WxH...]    or    timeout    or    exited
//   painted_ms MS each MS[,MS...]        or    unpainted timeout|exited
// (the third line only after a mapped_ms line), then waits for PROGRAM to
// end (the caller ends it by its pid) and exits with its exit code.
// PROGRAM's own output goes to standard error.
#include <xcb/damage.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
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
               "top-level windows (default 2) were mapped on $DISPLAY, then how many until\n"
               "each had been drawn all over (default timeout 20000 for both).\n",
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
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) {
        return "?";
    }
    const std::string size = std::to_string(geometry->width) + "x" + std::to_string(geometry->height);
    std::free(geometry);
    return size;
}

// The top-level window (a child of the root) that holds window, or none.
xcb_window_t topLevelOf(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window)
{
    while (window != XCB_WINDOW_NONE) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree) {
            return XCB_WINDOW_NONE;
        }
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root) {
            return window;
        }
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

// One mapped window on its way to being painted: which of the client
// area's pixels lie within its shape and which of them have been drawn.
// Which window is the client, and when to look again at its place and
// shape, is the event loop's to say.
class PaintedArea
{
public:
    PaintedArea(xcb_window_t top, xcb_window_t client, const xcb_screen_t &screen)
        : m_top(top)
        , m_client(client)
        , m_screenWidth(screen.width_in_pixels)
        , m_screenHeight(screen.height_in_pixels)
    {
    }

    xcb_window_t top() const { return m_top; }
    xcb_window_t client() const { return m_client; }

    // Until the window's first exposure, what the X server draws is the
    // window's own background (a window that has one is cleared to it as it
    // is mapped), not the program's picture: drawing counts only after it.
    void waitForExposure() { m_waitsForExposure = true; }
    void exposed() { m_waitsForExposure = false; }
    bool painted() const { return m_required > 0 && m_covered == m_required; }
    // Since when it has been painted (after an event that may have changed it).
    double paintedMs() const { return m_paintedMs; }
    void note(double ms)
    {
        if (!painted()) {
            m_paintedMs = -1;
        } else if (m_paintedMs < 0) {
            m_paintedMs = ms;
        }
    }

    // Where the client area is on the screen and how large; what was drawn
    // keeps its place in the window.
    void place(xcb_connection_t *connection, xcb_window_t root)
    {
        xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, m_client, root, 0, 0), nullptr);
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_client), nullptr);
        if (origin && geometry
            && (origin->dst_x != m_x || origin->dst_y != m_y || geometry->width != m_width
                || geometry->height != m_height)) {
            std::vector<uint8_t> drawn(size_t(geometry->width) * geometry->height, 0);
            for (int y = 0; y < std::min<int>(m_height, geometry->height); ++y) {
                std::copy_n(m_drawn.begin() + y * m_width, std::min<int>(m_width, geometry->width),
                            drawn.begin() + y * geometry->width);
            }
            m_drawn.swap(drawn);
            m_x = origin->dst_x;
            m_y = origin->dst_y;
            m_width = geometry->width;
            m_height = geometry->height;
            reshape(connection);
        }
        std::free(origin);
        std::free(geometry);
    }

    // The window's bounding shape as it is now (a plain rectangle when it
    // has none), without what lies beyond the screen's edges, where
    // nothing is ever drawn.
    void reshape(xcb_connection_t *connection)
    {
        m_inShape.assign(size_t(m_width) * m_height, 0);
        xcb_shape_get_rectangles_reply_t *shape = xcb_shape_get_rectangles_reply(
            connection, xcb_shape_get_rectangles(connection, m_client, XCB_SHAPE_SK_BOUNDING), nullptr);
        if (shape) {
            const xcb_rectangle_t *r = xcb_shape_get_rectangles_rectangles(shape);
            for (int i = 0, n = xcb_shape_get_rectangles_rectangles_length(shape); i < n; ++i) {
                forEachPixel(r[i].x, r[i].y, r[i].width, r[i].height, [this](size_t at) { m_inShape[at] = 1; });
            }
            std::free(shape);
        } else {
            std::fill(m_inShape.begin(), m_inShape.end(), 1);
        }
        std::vector<uint8_t> onScreen(m_inShape.size(), 0);
        forEachPixel(-m_x, -m_y, m_screenWidth, m_screenHeight, [&onScreen](size_t at) { onScreen[at] = 1; });
        for (size_t at = 0; at < m_inShape.size(); ++at) {
            m_inShape[at] &= onScreen[at];
        }
        m_required = std::count(m_inShape.begin(), m_inShape.end(), 1);
        m_covered = 0;
        for (size_t at = 0; at < m_inShape.size(); ++at) {
            m_covered += m_inShape[at] & m_drawn[at];
        }
    }

    // A rectangle drawn on the screen (root coordinates).
    void drawn(const xcb_rectangle_t &area)
    {
        if (m_waitsForExposure) {
            return;
        }
        forEachPixel(area.x - m_x, area.y - m_y, area.width, area.height, [this](size_t at) {
            if (!m_drawn[at]) {
                m_drawn[at] = 1;
                m_covered += m_inShape[at];
            }
        });
    }

private:
    bool m_waitsForExposure = false;

    template<typename Visit>
    void forEachPixel(int x, int y, int width, int height, Visit visit) const
    {
        const int left = std::max(x, 0);
        const int right = std::min(x + width, m_width);
        for (int row = std::max(y, 0); row < std::min(y + height, m_height); ++row) {
            for (int column = left; column < right; ++column) {
                visit(size_t(row) * m_width + column);
            }
        }
    }

    xcb_window_t m_top;
    xcb_window_t m_client;
    int m_screenWidth;
    int m_screenHeight;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_inShape;
    std::vector<uint8_t> m_drawn;
    long m_required = 0;
    long m_covered = 0;
    double m_paintedMs = -1;
};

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
    const xcb_screen_t &screen = *xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t root = screen.root;
    const xcb_query_extension_reply_t *damageExtension = xcb_get_extension_data(connection, &xcb_damage_id);
    const xcb_query_extension_reply_t *shapeExtension = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!damageExtension || !damageExtension->present || !shapeExtension || !shapeExtension->present) {
        std::fputs("mapwatch: the X server lacks the DAMAGE or SHAPE extension (Xvfb has both)\n", stderr);
        return 2;
    }
    // Each extension wants its version asked before its first use; DAMAGE
    // stands on XFIXES.
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    // Checked, so both are in force before the program starts.
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    if (!error) {
        error = xcb_request_check(
            connection, xcb_damage_create_checked(connection, damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES));
    }
    if (error) {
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
    const auto since = [t0] { return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count(); };

    std::set<xcb_window_t> created;
    // Created windows whose exposures are watched from before their map, and
    // those exposed so far.
    std::set<xcb_window_t> exposureWatched;
    std::set<xcb_window_t> exposedWindows;
    // Windows a window manager took from the root into its frames.
    std::set<xcb_window_t> reparented;
    std::vector<PaintedArea> mapped;
    const auto painted = [&mapped, wanted] {
        return int(mapped.size()) >= wanted
            && std::all_of(mapped.begin(), mapped.end(), [](const PaintedArea &area) { return area.painted(); });
    };
    double mappedMs = 0;
    bool mapReported = false;
    int status = 0;
    bool exited = false;
    const auto deadline = t0 + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!painted()) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            // The moment of the event, before any round trip its handling makes.
            const double at = since();
            const uint8_t type = event->response_type & 0x7f;
            if (type == damageExtension->first_event + XCB_DAMAGE_NOTIFY) {
                const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                for (PaintedArea &area : mapped) {
                    area.drawn(notify->area);
                }
            } else if (type == shapeExtension->first_event + XCB_SHAPE_NOTIFY) {
                const auto *notify = reinterpret_cast<xcb_shape_notify_event_t *>(event);
                for (PaintedArea &area : mapped) {
                    if (area.client() == notify->affected_window && notify->shape_kind == XCB_SHAPE_SK_BOUNDING) {
                        area.reshape(connection);
                    }
                }
            } else if (type == XCB_CREATE_NOTIFY) {
                const auto *create = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (!create->override_redirect) {
                    created.insert(create->window);
                    // Its exposures too, to tell the server's clearing from the
                    // program's drawing; only if that is in force before the
                    // window is mapped is its first exposure sure to be seen.
                    const uint32_t exposure = XCB_EVENT_MASK_EXPOSURE;
                    xcb_change_window_attributes(connection, create->window, XCB_CW_EVENT_MASK, &exposure);
                    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                        connection, xcb_get_window_attributes(connection, create->window), nullptr);
                    if (attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
                        exposureWatched.insert(create->window);
                    }
                    std::free(attributes);
                }
            } else if (type == XCB_EXPOSE) {
                const auto *expose = reinterpret_cast<xcb_expose_event_t *>(event);
                exposedWindows.insert(expose->window);
                for (PaintedArea &area : mapped) {
                    if (area.client() == expose->window) {
                        area.exposed();
                    }
                }
            } else if (type == XCB_REPARENT_NOTIFY) {
                const auto *reparent = reinterpret_cast<xcb_reparent_notify_event_t *>(event);
                if (reparent->event == root && reparent->parent != root && created.count(reparent->window)) {
                    reparented.insert(reparent->window);
                }
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                const auto *configure = reinterpret_cast<xcb_configure_notify_event_t *>(event);
                for (PaintedArea &area : mapped) {
                    if (area.top() == configure->window) {
                        area.place(connection, root);
                    }
                }
            } else if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == root && !map->override_redirect && created.count(map->window)
                    && int(mapped.size()) < wanted
                    && std::none_of(mapped.begin(), mapped.end(),
                                    [map](const PaintedArea &area) { return area.top() == map->window; })) {
                    // The program's window is the frame's, else the mapped one itself.
                    xcb_window_t client = map->window;
                    for (const xcb_window_t candidate : reparented) {
                        if (topLevelOf(connection, root, candidate) == map->window) {
                            client = candidate;
                            break;
                        }
                    }
                    mapped.emplace_back(map->window, client, screen);
                    if (exposureWatched.count(client) && !exposedWindows.count(client)) {
                        mapped.back().waitForExposure();
                    }
                    // Selected before the shape is read, so no change slips between.
                    xcb_shape_select_input(connection, client, 1);
                    mapped.back().place(connection, root);
                    if (int(mapped.size()) == wanted) {
                        mappedMs = at;
                    }
                }
            }
            std::free(event);
            for (PaintedArea &area : mapped) {
                area.note(at);
            }
        }
        if (!mapReported && int(mapped.size()) >= wanted) {
            std::string sizes;
            for (const PaintedArea &area : mapped) {
                sizes += (sizes.empty() ? "" : ",") + sizeOf(connection, area.top());
            }
            std::printf("mapped_ms %.2f windows %s\n", mappedMs, sizes.c_str());
            std::fflush(stdout);
            mapReported = true;
        }
        if (painted()) {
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
    if (painted()) {
        std::string each;
        double last = 0;
        for (const PaintedArea &area : mapped) {
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.2f", area.paintedMs());
            each += (each.empty() ? "" : ",") + std::string(ms);
            last = std::max(last, area.paintedMs());
        }
        std::printf("painted_ms %.2f each %s\n", last, each.c_str());
    } else if (mapReported) {
        std::puts(exited ? "unpainted exited" : "unpainted timeout");
    } else {
        std::puts(exited ? "exited" : "timeout");
    }
    std::fflush(stdout);
    // Nothing reads the connection from here on; closing it ends the watch.
    xcb_disconnect(connection);
    if (!exited) {
        waitpid(child, &status, 0);
    }
    return exitCode(status);
}
