#pragma once

#include <csignal>
#include <sys/resource.h>

namespace mireka::test {

// While it lives, no file of this process may grow past a number of bytes:
// a write beyond fails with EFBIG, as on a full disk (the limit holds for
// every user, root included), instead of the signal ending the test.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_set = m_set && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set) {
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        }
        std::signal(SIGXFSZ, m_previous);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit holds; a test that needs it asserts this.
    bool isSet() const { return m_set; }

private:
    struct rlimit m_saved {};
    void (*m_previous)(int) = SIG_DFL;
    bool m_set = false;
};

} // namespace mireka::test
