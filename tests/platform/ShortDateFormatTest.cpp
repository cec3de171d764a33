#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

#include "platform/ShortDateFormat.h"
#include "support/QtPrint.h"

namespace {

// The regional format until a screen sets the program's own, which then stays.
TEST(ShortDateFormat, RegionalUntilAScreenSetsItsOwn)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ShortDateFormat::set(QString());
    const QDate date(2019, 2, 28);
    EXPECT_EQ(ShortDateFormat::text(date), QStringLiteral("2/28/19"));
    ShortDateFormat::set(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(ShortDateFormat::text(date), QStringLiteral("28/02/2019"));
    ShortDateFormat::set(QString());
    QLocale::setDefault(before);
}

}
