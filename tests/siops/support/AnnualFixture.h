#pragma once

#include <memory>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/TestInstallation.h"

class Tdm;

// A municipality of two entities whose 2019 and 2020 databases and 2016
// SIOPS code lists exercise the rules of the annual files; the expected files
// are under golden/anual/ (worked out by hand in AnnualFixture.cpp).
class AnnualFixture
{
public:
    // withNextYear: whether MERU2020.FDB exists.
    explicit AnnualFixture(bool withNextYear = true);
    ~AnnualFixture();

    // Creates the shared data module (needs the databases in place).
    void openModule();

    QString quadrel() const;    // auxiliary-tables folder, local form with trailing "/"
    QString dataFolder() const; // the year's data folder, local form with trailing "/"
    QString output() const { return m_output.path() + QStringLiteral("/"); }
    QString path2019() const { return m_path2019; }

    // Every entry of the output folder, hidden ones included, by name.
    QStringList outputFiles() const;
    QByteArray outputFile(const QString &name) const;

    static QByteArray golden(const QString &name);

    TestInstallation install;

    static const QString ibge;
    // The output file names of municipality ibge in 2019.
    static const QString revenue;
    static const QString expense;
    static const QString subFunction;

private:
    QString m_path2019;
    QTemporaryDir m_output;
    std::unique_ptr<Tdm> m_module;
};
