#pragma once

#include <memory>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/TestInstallation.h"

class Tdm;

// A small municipality of Goiás whose 2019 and 2020 databases and SIOPS code
// lists exercise every rule of the bimonthly files; the expected files are
// under golden/ (worked out by hand in BimonthlyFixture.cpp).
class BimonthlyFixture
{
public:
    // sourceSetting: CADCLI.SIOPS_FONTE of 2019. withNextYear: whether MERU2020.FDB exists.
    explicit BimonthlyFixture(const QString &sourceSetting = QStringLiteral("S"), bool withNextYear = true);
    ~BimonthlyFixture();

    // Creates the shared data module (needs the databases in place).
    void openModule();
    void closeModule();

    QString path2019() const { return m_path2019; }
    QString path2020() const { return m_path2020; }
    QString quadrel() const;    // auxiliary-tables folder, local form with trailing "/"
    QString dataFolder() const; // the year's data folder, local form with trailing "/"
    QString output() const { return m_output.path() + QStringLiteral("/"); }

    // Every file of the output folder, by name.
    QStringList outputFiles() const;
    QByteArray outputFile(const QString &name) const;

    static QByteArray golden(const QString &name);

    TestInstallation install;

private:
    QString m_path2019;
    QString m_path2020;
    QTemporaryDir m_output;
    std::unique_ptr<Tdm> m_module;
};

// Names of the bimonthly files, after the folder and the bimester prefix.
namespace Impt {
extern const QString revenue;
QString expense(int source, int subFunction);
}
