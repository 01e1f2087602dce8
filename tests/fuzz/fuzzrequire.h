#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run at a broken invariant, naming it and where it is checked, so
// that a crash input libFuzzer keeps says what it broke.
#define FUZZ_REQUIRE(condition) ((condition) ? void(0) : ::mireka::fuzz::broken(#condition, __FILE__, __LINE__))

namespace mireka::fuzz {

[[noreturn]] inline void broken(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace mireka::fuzz
