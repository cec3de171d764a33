#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "siops/support/CodeListTestSupport.h"

class Tdm;

// An exercise for the fund-source screen: a database whose health expense
// records (function 10) have a source that is null, empty, valid and valid
// only in 2019, one lacks its category row and the rows of its fund and
// vínculo, one has a fund whose descriptions are null; beside them a record
// of another function and an extra-budgetary one, both without a source.
// FONTE_STN holds the two "970" codes, a code of 2020 only and a name with an
// apostrophe. The demo code lists are in the auxiliary-tables folder.
//
//   ficha  source       notes
//   1      null         complete
//   2      ""           complete
//   3      1.001.0000   complete
//   4      2.410.0213   valid in 2019 only
//   5      null         category, fund and vínculo rows missing
//   6      null         fund code and group with null descriptions
//   7      null         function 04: neither counted nor listed
//   8      null         extra-budgetary: neither counted nor listed
class FonteSTNFixture
{
public:
    explicit FonteSTNFixture(int year = 2019);
    ~FonteSTNFixture();

    // Creates the shared data module (dm).
    void openModule();
    void closeModule();

    QString database() const { return m_database; }
    // Runs statements on the database through a connection of their own.
    void run(const QStringList &statements) const;
    // The stored source of a record: null, or its text.
    QVariant source(int ficha) const;
    // What the main window's check counts: health records without a source.
    int withoutSource() const;

    CodeListInstallation lists;

private:
    QString m_database;
    std::unique_ptr<Tdm> m_module;
};
