// Entry point of the desktop tests: the real X platform under a reparenting
// window manager. Listing the tests needs no display. Without an X server
// the tests fail where the run asks for the desktop (MIREKA_DESKTOP_TESTS,
// set by scripts/test) and are skipped when started by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdio>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// The session bus library keeps a buffer it never frees once Qt's
// accessibility has asked the bus on a real display: not this program's
// leak.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

namespace {

bool xServerReachable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return false;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reachable = connection && !xcb_connection_has_error(connection);
    if (connection) {
        xcb_disconnect(connection);
    }
    return reachable;
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());

    if (!xServerReachable()) {
        if (!qEnvironmentVariableIsEmpty("MIREKA_DESKTOP_TESTS")) {
            std::fprintf(stderr,
                         "desktop tests: no X server at DISPLAY=\"%s\"; they need Xvfb with openbox "
                         "(scripts/test starts both)\n",
                         qgetenv("DISPLAY").constData());
            return 1;
        }
        // By hand without a desktop: every test skips itself (no application).
        return RUN_ALL_TESTS();
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
