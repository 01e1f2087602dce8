#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

namespace mireka::test {

// The name of a parameterised case in the letters, digits and underscores
// GoogleTest takes, made from a text that tells the case: CTest then lists
// "Cases/Suite.Test/route_12" instead of a number or the raw bytes of the
// parameter, the same on every run. A blank becomes "_"; when other
// characters had to go (punctuation, kana), the case's index follows, so
// that two texts differing only there keep names of their own.
inline std::string caseName(const std::string &text, size_t index)
{
    std::string name;
    bool lost = false;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u)) {
            name += c;
            continue;
        }
        lost = lost || c != ' ';
        if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    if (name.size() > 60) {
        name.resize(60);
        lost = true;
    }
    if (name.empty()) {
        return "case_" + std::to_string(index);
    }
    return lost ? name + '_' + std::to_string(index) : name;
}

// Names each case after its printed value (its PrintTo).
struct PrintedName {
    template<typename T>
    std::string operator()(const ::testing::TestParamInfo<T> &info) const
    {
        return caseName(::testing::PrintToString(info.param), info.index);
    }
};

// Names each case after the text that tell gives for it.
template<typename Tell>
struct NameFrom {
    explicit NameFrom(Tell t)
        : tell(std::move(t))
    {
    }
    template<typename T>
    std::string operator()(const ::testing::TestParamInfo<T> &info) const
    {
        return caseName(std::string(tell(info.param)), info.index);
    }
    Tell tell;
};

} // namespace mireka::test
