#include <QFile>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "dataset/DatasetError.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/reports/TdmRelatorio.h"
#include "siops/support/FonteSTNFixture.h"
#include "support/QtPrint.h"

namespace {

QStringList codes(ClientDataSet &list)
{
    QStringList values;
    for (list.First(); !list.Eof(); list.Next())
        values << list.FieldByName(QStringLiteral("CODIGO")).AsString();
    return values;
}

TEST(TdmRelatorioTest, CreationLoadsBothListsInTheOrderOfTheirFiles)
{
    FonteSTNFixture f;
    f.lists.write2018(SiopsCodeList::Receita2018, {{QStringLiteral("1718010100"), QStringLiteral("FPM"), QStringLiteral("#2"), QStringLiteral("R")},
                                                   {QStringLiteral("1000000000"), QStringLiteral("CORRENTES"), QStringLiteral("N"), QString()},
                                                   {QStringLiteral("1112500100"), QStringLiteral("IPTU"), QStringLiteral("#1"), QStringLiteral("R")}});
    f.openModule();
    {
        TdmRelatorio module;
        EXPECT_EQ(dmRelatorio, &module);
        EXPECT_EQ(codes(module.cdsXMLReceita),
                  (QStringList{QStringLiteral("1718010100"), QStringLiteral("1000000000"), QStringLiteral("1112500100")}));
        ClientDataSet demo;
        demo.LoadFromFile(f.lists.path(SiopsCodeList::Despesa2018));
        EXPECT_EQ(codes(module.cdsXMLDespesa), codes(demo));
        EXPECT_GT(module.cdsXMLDespesa.RecordCount(), 0);
        EXPECT_FALSE(module.cdsFichas.Active());
    }
    EXPECT_EQ(dmRelatorio, nullptr);
}

TEST(TdmRelatorioTest, AMissingListFailsTheCreation)
{
    for (const QString &missing : {SiopsCodeList::Receita2018, SiopsCodeList::Despesa2018}) {
        SCOPED_TRACE(missing.toStdString());
        FonteSTNFixture f;
        ASSERT_TRUE(QFile::remove(f.lists.path(missing)));
        f.openModule();
        try {
            TdmRelatorio module;
            ADD_FAILURE() << "created without its list";
        } catch (const DatasetError &error) {
            EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
        }
        EXPECT_EQ(dmRelatorio, nullptr);
    }
}

}
