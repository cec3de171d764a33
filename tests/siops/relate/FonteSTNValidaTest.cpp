/*
 * Checks FonteSTNValida in three ways: against a table of code and year pairs, against counts of
 * accepted group and detail combinations in each exercise, and against the exercise taken from the
 * client record when no year is passed. The cases pin the accepted formats (dots optional, a
 * leading zero, a trailing space), first digits out of range, numbers past the int range, and
 * lists that change with the year.
 */
#include <gtest/gtest.h>

#include "siops/relate/FonteSTNValida.h"
#include "siops/support/FonteSTNFixture.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

struct CodeCase
{
    const char *code;
    int year;
    bool valid;
};

// The 2018 rows expect acceptance even of an empty code and of 1.970.0000, which 2019 and 2020
// refuse.
const CodeCase kFonteSTNValidaCodeCases[] = {
    {"1.001.0000", 2019, true},   {"2.001.0000", 2020, true},  {"1.001.0001", 2019, false},
    {"2.410.0213", 2019, true},   {"2.410.0213", 2020, false}, {"1.420.0391", 2019, true},
    {"1.410.0391", 2019, false},  {"1.420.0222", 2019, false}, {"1.410.0222", 2019, true},
    {"1.550.0000", 2019, false},  {"1.550.0000", 2020, true},  {"1.962.0000", 2021, true},
    {"1.116.0040", 2020, true},   {"2.117.0060", 2019, true},  {"1.116.0050", 2019, false},
    {"1.970.0000", 2019, false},  {"1.970.0000", 2020, false}, {"3.001.0000", 2019, false},
    {"0.001.0000", 2019, false},  {"10010000", 2019, true},    {"01.001.0000", 2019, true},
    {"1.001", 2019, false},       {"", 2019, false},           {"abc", 2020, false},
    {"99999999999", 2019, false}, {"1.970.0000", 2018, true},  {"", 2018, true},
    {"21474836470", 2020, false}, {"1.001.0000 ", 2019, true},
};

class FonteSTNValidaCodeTest : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(FonteSTNValidaCodeTest, CodesOfEachExercise)
{
    const CodeCase &c = GetParam();
    EXPECT_EQ(FonteSTNValida(QString::fromLatin1(c.code), c.year), c.valid);
}

INSTANTIATE_TEST_SUITE_P(, FonteSTNValidaCodeTest, ::testing::ValuesIn(kFonteSTNValidaCodeCases), [](const auto &info) {
    return literalCaseName(info.param.code) + "_In" + std::to_string(info.param.year);
});

// Every group with every detail that any list names, and some no list names.
TEST(FonteSTNValidaTest, EachListAcceptsTheSamePairsForBothFirstDigits)
{
    // Besides details that lists name, 0, 999 and 9999 probe codes that no list has.
    const int details[] = {0,   1,   40,  60,  111, 121, 131, 211, 212, 213, 214, 215,
                           221, 222, 223, 231, 232, 390, 391, 511, 611, 621, 999, 9999};
    // The 2030 count matches 2020, so later years take the 2020 list; each first digit must reach
    // the count on its own.
    for (const auto &[year, perDigit] : {std::pair{2019, 92}, std::pair{2020, 62}, std::pair{2030, 62}}) {
        for (int first : {1, 2}) {
            int accepted = 0;
            // 1000 groups times 24 details gives 24000 codes per first digit and year.
            for (int group = 0; group < 1000; ++group)
                for (int detail : details)
                    accepted += FonteSTNValida(QStringLiteral("%1.%2.%3")
                                                   .arg(first)
                                                   .arg(group, 3, 10, QLatin1Char('0'))
                                                   .arg(detail, 4, 10, QLatin1Char('0')),
                                               year);
            EXPECT_EQ(accepted, perDigit) << year << " first digit " << first;
        }
    }
}

class FonteSTNValidaYearTest : public ::testing::TestWithParam<std::pair<int, bool>>
{
};

// The fixture's year goes into the client record, and openModule lets the one-argument
// FonteSTNValida read it; 2.410.0213 passes in 2018 and 2019 and fails in 2020, as in the
// explicit-year table.
TEST_P(FonteSTNValidaYearTest, TheExerciseComesFromTheClientRecord)
{
    const auto &[year, valid] = GetParam();
    FonteSTNFixture f(year);
    f.openModule();
    EXPECT_EQ(FonteSTNValida(QStringLiteral("2.410.0213")), valid);
}

INSTANTIATE_TEST_SUITE_P(, FonteSTNValidaYearTest,
                         ::testing::Values(std::pair{2018, true}, std::pair{2019, true}, std::pair{2020, false}),
                         [](const auto &info) { return "In" + std::to_string(info.param.first); });

}
