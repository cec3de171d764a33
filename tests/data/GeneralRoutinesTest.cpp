/*
 * Pins down the behaviour of the general routines with plain and parameterised gtest cases: text
 * helpers, code masks, LIKE clause building, rounding, month lengths, message dialogs and the
 * version lookup. Each parameter table feeds a TEST_P through INSTANTIATE_TEST_SUITE_P, whose name
 * generator turns case fields into unique test names. The dialog test relies on the shared
 * RecordingMessageService collecting every request in order. The version test changes a
 * process-wide value and puts it back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "data/GeneralRoutines.h"
#include "data/TdmPCASP.h"
#include "platform/ConversionError.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"

namespace {

TEST(GeneralRoutinesTest, TextHelpers)
{
    EXPECT_EQ(TrocaEspacos(QStringLiteral(" a b  c")), QStringLiteral("_a_b__c"));
    // Every non-digit is removed, including dots, dashes, slashes, letters, accented letters and
    // spaces, so only 1718019 survives in order. A string with no digits gives an empty QString.
    EXPECT_EQ(SoNumeros(QStringLiteral("1.7-18/a01 ç9")), QStringLiteral("1718019"));
    EXPECT_EQ(SoNumeros(QStringLiteral("sem dígitos")), QString());
    // StrZero left-pads with zeros up to the width and never truncates: "123" keeps three digits
    // at width 2, and an empty string becomes all zeros.
    EXPECT_EQ(StrZero(QStringLiteral("7"), 2), QStringLiteral("07"));
    EXPECT_EQ(StrZero(QStringLiteral("123"), 2), QStringLiteral("123"));
    EXPECT_EQ(StrZero(QString(), 3), QStringLiteral("000"));
    EXPECT_EQ(RetiraPontos(QStringLiteral("1.7.18.01")), QStringLiteral("171801"));
    // The result is a QVariant, so the two branches may hold different types, an int and a string
    // here.
    EXPECT_EQ(IIf(true, 1, QStringLiteral("b")), QVariant(1));
    EXPECT_EQ(IIf(false, 1, QStringLiteral("b")), QVariant(QStringLiteral("b")));
    EXPECT_FALSE(RetornaPCASP());
}

struct MaskCase
{
    const char *code;
    int year;
    const char *expected;
};

// The mask depends on the year. Through 2017 (2016 too), digits group as 1.7.18.01.11.00, and from
// 2018 they group as 1718.01.1.1.00. Dots in the input are dropped before grouping. Short input
// leaves empty groups, as "1234" gives "1.2.34...". Digits past the mask are cut. A space becomes
// an underscore.
const MaskCase kFuncoesCodeMaskCases[] = {
    {"1718011100", 2017, "1.7.18.01.11.00"},
    {"1.7.18.01.11.00", 2017, "1.7.18.01.11.00"},
    {"1718011100", 2016, "1.7.18.01.11.00"},
    {"1718011100", 2018, "1718.01.1.1.00"},
    {"1.7.18.01.11.00", 2018, "1718.01.1.1.00"},
    {"1234", 2017, "1.2.34..."},
    {"", 2018, "...."},
    {"1718011100999", 2017, "1.7.18.01.11.00"},
    {"17 8011100", 2017, "1.7._8.01.11.00"},
};

class GeneralRoutinesCodeMaskTest : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(GeneralRoutinesCodeMaskTest, CodeMasks)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(FormataCodigo(QString::fromLatin1(c.code), c.year), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(, GeneralRoutinesCodeMaskTest, ::testing::ValuesIn(kFuncoesCodeMaskCases),
                         [](const auto &info) {
                             // The year is appended because the same code appears with several
                             // years, and gtest needs every name to be unique.
                             return literalCaseName(info.param.code) + "_In" + std::to_string(info.param.year);
                         });

TEST(GeneralRoutinesTest, FileCodeMasks)
{
    EXPECT_EQ(FormataCodigoArquivo(QStringLiteral("1718011100")), QStringLiteral("1.7.18.01.11.00"));
    EXPECT_EQ(FormataCodigoArquivo(QStringLiteral("17 8011100")), QStringLiteral("1.7. 8.01.11.00"));
    // Unlike FormataCodigo, dots are not stripped and a space is kept. Each character of "1.7.18"
    // fills a slot, so "1", ".", "7.", "18" and two empty groups join into "1...7..18..".
    EXPECT_EQ(FormataCodigoArquivo(QStringLiteral("1.7.18")), QStringLiteral("1...7..18.."));
    EXPECT_EQ(FormataCodigoArquivo(QStringLiteral("123")), QStringLiteral("1.2.3..."));
}

struct LikeCase
{
    const char *name;
    QString text;
    QString expected;
};

// The cases show the split on semicolons. The first part matches as a prefix, and every later part
// matches anywhere, with the parts joined by AND. Only parts before the last are trimmed, so "
// basica" keeps its space. Unaccented letters are upper-cased while ç and ã are not. Single quotes
// are doubled. A trailing separator yields an empty last part, giving '%%'.
const LikeCase kFuncoesMontaLikeCases[] = {
    {"two parts", QStringLiteral("saude; basica"),
     QStringLiteral(" (Upper(NOME) like 'SAUDE%') AND  (Upper(NOME) like '% BASICA%')")},
    {"empty", QString(), QStringLiteral(" (Upper(NOME) like '%')")},
    {"trailing separator", QStringLiteral("a;b;"),
     QStringLiteral(" (Upper(NOME) like 'A%') AND  (Upper(NOME) like '%B%') AND  (Upper(NOME) like '%%')")},
    {"inner parts trimmed, last kept", QStringLiteral("  a  ; b ;  c "),
     QStringLiteral(" (Upper(NOME) like 'A%') AND  (Upper(NOME) like '%B%') AND  (Upper(NOME) like '%  C %')")},
    {"accents keep their case", QStringLiteral("ação"), QStringLiteral(" (Upper(NOME) like 'AçãO%')")},
    {"quotes doubled", QStringLiteral("d'agua;o'x"),
     QStringLiteral(" (Upper(NOME) like 'D''AGUA%') AND  (Upper(NOME) like '%O''X%')")},
};

class GeneralRoutinesMontaLikeTest : public ::testing::TestWithParam<LikeCase>
{
};

TEST_P(GeneralRoutinesMontaLikeTest, MontaLikeBuildsOnePatternPerPart)
{
    const LikeCase &c = GetParam();
    EXPECT_EQ(MontaLike(QStringLiteral("NOME"), c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, GeneralRoutinesMontaLikeTest, ::testing::ValuesIn(kFuncoesMontaLikeCases), NameOfCase());

struct RoundCase
{
    int decimals;
    double value;
    double expected;
};

// Exact halves go away from zero: 0.125 becomes 0.13 and -2.5 becomes -3. Yet 2.675 gives 2.67 and
// 1.005 gives 1.0, because those doubles are stored just below the half. The sum 0.1 + 0.2, stored
// as 0.30000000000000004, still gives 0.3.
const RoundCase kFuncoesArredondaCases[] = {
    {2, 0.125, 0.13}, {2, -0.125, -0.13}, {2, 2.675, 2.67},     {2, 1.005, 1.0},
    {2, 0.005, 0.01}, {2, 0.0049, 0.0},   {2, 0.0004, 0.0},     {2, 9.995, 9.99},
    {2, 0.999, 1.0},  {2, 99.999, 100.0}, {2, -99.995, -100.0}, {2, 1234567.891, 1234567.89},
    {0, 2.5, 3.0},    {0, -2.5, -3.0},    {0, 0.4, 0.0},        {3, 1.0625, 1.063},
    {2, 0.0, 0.0},    {2, 10.0, 10.0},    {2, 1e20, 1e20},      {2, 0.1 + 0.2, 0.3},
};

class GeneralRoutinesArredondaTest : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(GeneralRoutinesArredondaTest, ArredondaRoundsThe18DigitTextHalfAwayFromZero)
{
    const RoundCase &c = GetParam();
    // EXPECT_EQ compares doubles exactly, so the result must be the very double nearest the
    // expected decimal.
    EXPECT_EQ(Arredonda(c.decimals, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, GeneralRoutinesArredondaTest, ::testing::ValuesIn(kFuncoesArredondaCases),
                         [](const auto &info) {
                             // This builds a name gtest accepts from 12 significant digits. A
                             // minus becomes "Minus", the point becomes "p", and the exponent's
                             // plus is dropped. For example, -2.5 gives "Minus2p5" and 1e20,
                             // printed "1e+20", gives "1e20".
                             const QString value = QString::number(info.param.value, 'g', 12)
                                                       .replace(QLatin1Char('-'), QLatin1String("Minus"))
                                                       .replace(QLatin1Char('.'), QLatin1Char('p'))
                                                       .remove(QLatin1Char('+'));
                             return value.toStdString() + "_To" + std::to_string(info.param.decimals) + "Decimals";
                         });

TEST(GeneralRoutinesTest, UltimoDiaMesWrapsMonthAndYear)
{
    // February follows the leap year: 2020 gives 29. Months 0, 13 and 65534 all give 31, so those
    // are not rejected. Month 65535, year 0 and December 9999 raise ConversionError.
    EXPECT_EQ(UltimoDiaMes(2, 2019), 28);
    EXPECT_EQ(UltimoDiaMes(2, 2020), 29);
    EXPECT_EQ(UltimoDiaMes(4, 2019), 30);
    EXPECT_EQ(UltimoDiaMes(12, 2019), 31);
    EXPECT_EQ(UltimoDiaMes(0, 2019), 31);
    EXPECT_EQ(UltimoDiaMes(13, 2019), 31);
    EXPECT_EQ(UltimoDiaMes(65534, 2019), 31);
    EXPECT_THROW(UltimoDiaMes(65535, 2019), ConversionError);
    EXPECT_THROW(UltimoDiaMes(5, 0), ConversionError);
    EXPECT_THROW(UltimoDiaMes(12, 9999), ConversionError);
}

TEST(GeneralRoutinesTest, MessageDialogsGoThroughTheMessageService)
{
    // The recorder is shared across tests, so it is cleared before use and again at the end.
    RecordingMessageService &messages = RecordingMessageService::current();
    messages.clear();
    // Three calls record three requests in call order. Caption and icon follow the MsgDlgType, and
    // the text passes through unchanged, carriage return included.
    MensagemBotoes(QStringLiteral("Arquivos Gerados Com Sucesso!"), MsgDlgType::Information, ButtonOk);
    Mensagem(QStringLiteral("linha 1\rlinha 2"), MsgDlgType::Warning);
    Mensagem(QStringLiteral("falhou"), MsgDlgType::Error);
    ASSERT_EQ(messages.shown().size(), 3u);
    const MessageRequest &info = messages.shown()[0];
    EXPECT_EQ(info.caption, QStringLiteral("Informação"));
    EXPECT_EQ(info.text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    EXPECT_EQ(info.icon, MessageIcon::Information);
    EXPECT_EQ(info.buttons, ButtonOk);
    EXPECT_EQ(messages.shown()[1].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(messages.shown()[1].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("linha 1\rlinha 2"));
    EXPECT_EQ(messages.shown()[2].caption, QStringLiteral("Erro"));
    EXPECT_EQ(messages.shown()[2].icon, MessageIcon::Error);
    messages.clear();
}

TEST(GeneralRoutinesTest, VersaoExeIsTheApplicationVersion)
{
    // The application version is process-wide, so the old value is saved here and restored after
    // both checks.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(VersaoExe(), QString());
    QCoreApplication::setApplicationVersion(QStringLiteral("8.0.19.3"));
    EXPECT_EQ(VersaoExe(), QStringLiteral("8.0.19.3"));
    QCoreApplication::setApplicationVersion(saved);
}
}
