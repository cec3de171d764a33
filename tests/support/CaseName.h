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

// A code or value as it is written, for a case named by it: letters and
// digits kept as they are, any other character an underscore, and "Empty"
// for nothing at all.
//
//     literalCaseName("1.001.0000")  -> "1_001_0000"
std::string literalCaseName(const std::string &text);

// A signal's name, for a case named by it: signalCaseName(SIGTERM) -> "SIGTERM".
std::string signalCaseName(int signalNumber);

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
