#pragma once

#include <vector>

#include <QString>

#include "support/TestInstallation.h"

// A throw-away installation whose auxiliary-tables folder ("TD") holds the
// demo SIOPS lists, and small list files written by the tests themselves.
class CodeListInstallation
{
public:
    CodeListInstallation();

    // The auxiliary-tables folder as a local path, with a trailing slash.
    QString quadrel() const { return m_quadrel; }
    QString path(const QString &fileName) const { return m_quadrel + fileName; }
    TestInstallation &installation() { return m_installation; }

    struct Row
    {
        QString code;
        QString description;
        QString marker; // LINHA, or CHAVE in the older layout
        QString tag;
    };
    // Writes a 2018-layout list into the folder.
    void write2018(const QString &fileName, const std::vector<Row> &rows) const;
    // Writes an older-layout list (TIPO, CODIGO, DESCRICAO, CHAVE, TAG) into the folder.
    void writeOlder(const QString &fileName, const std::vector<Row> &rows) const;
    void writeText(const QString &fileName, const QByteArray &text) const;

private:
    TestInstallation m_installation;
    QString m_quadrel;
};
