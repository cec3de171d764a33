/*
 * Checks the Windows-1252 codec: all 256 bytes must decode to 256 characters and encode back to
 * the same bytes. Characters outside the code page must each become one question mark, and
 * canEncode must tell whether any such loss happened.
 */
#include <gtest/gtest.h>

#include "platform/Win1252.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

TEST(Win1252Test, EveryByteDecodesAndEncodesBack)
{
    QByteArray all;
    // Every byte value from 0 to 255 in order, so text.at(n) is the character decoded from byte n.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Win1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x93), QChar(0x201C));
    EXPECT_EQ(text.at(0x81), QChar(0x0081)); // unassigned, kept as the control of the same number
    EXPECT_EQ(text.at(0xE3), QChar(0x00E3));
    EXPECT_TRUE(Win1252::canEncode(text));
    EXPECT_EQ(Win1252::encode(text), all);
}

struct EncodeCase
{
    const char *name;
    QString text;
    QByteArray bytes;
};

const EncodeCase kWin1252EncodeCases[] = {
    {"inside", QStringLiteral("Ação € “x” Œ"), QByteArray("A\xE7\xE3o \x80 \x93x\x94 \x8C")},
    {"Greek letter", QStringLiteral("Ω=1"), QByteArray("?=1")},
    {"letter with a look-alike is not replaced", QStringLiteral("Ā"), QByteArray("?")},
    {"beyond 16 bits", QStringLiteral("a😀b"), QByteArray("a?b")},
    {"lone surrogate", QString(QChar(0xD800)) + QLatin1Char('x'), QByteArray("?x")},
    {"question mark itself", QStringLiteral("?"), QByteArray("?")},
};

class Win1252EncodeTest : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(Win1252EncodeTest, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const EncodeCase &c = GetParam();
    EXPECT_EQ(Win1252::encode(c.text), c.bytes);
    // canEncode is expected false exactly when the bytes hold a question mark that the text did
    // not: for "Ω=1" the bytes read "?=1", so false; for "?" itself, true.
    EXPECT_EQ(Win1252::canEncode(c.text), !c.bytes.contains('?') || c.text.contains(QLatin1Char('?')));
}

INSTANTIATE_TEST_SUITE_P(, Win1252EncodeTest, ::testing::ValuesIn(kWin1252EncodeCases), NameOfCase());

} // namespace
