#pragma once

#include <string>

#include <QString>
#include <gtest/gtest.h>

// A case's readable name as GoogleTest takes it in a parameterised test's
// name, so that a failure (and CTest) names the case: the letters and digits
// of each word, accents dropped, each word capitalised.
//
//     caseName("trailing separator")  -> "TrailingSeparator"
//     caseName("não é R$ 1,00")       -> "NaoER100"
std::string caseName(const QString &text);
std::string caseName(const char *utf8);
std::string caseName(const std::string &utf8);

// Names each case of a table from its `name` field:
//
//     INSTANTIATE_TEST_SUITE_P(, WindowsPathCases, ::testing::ValuesIn(kCases), NameOfCase());
struct NameOfCase
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return caseName(info.param.name);
    }
};
