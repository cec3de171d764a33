#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// One SIOPS import file (".IMPT"): an earlier file of the same name is
// deleted when it can be, and the lines are appended in Windows-1252, each
// field followed by ";" and each line ended by CR LF, with no byte order mark.
// Every line reaches the disk before the next is written, so a failure keeps
// the lines before it. Failures raise a FileError naming the file; the file is
// closed on every path.
//
//     ArquivoImpt arquivo(nome);
//     arquivo.escreveLinha({QStringLiteral("1"), codigo});
//     arquivo.fecha();
class ArquivoImpt
{
public:
    // nome is a Windows path text, mapped to this machine's file here.
    explicit ArquivoImpt(const QString &nome);
    ~ArquivoImpt();
    ArquivoImpt(const ArquivoImpt &) = delete;
    ArquivoImpt &operator=(const ArquivoImpt &) = delete;

    void escreveLinha(const QStringList &campos);
    void fecha();

private:
    [[noreturn]] void falha(const QString &acao);

    QString m_nome;
    QFile m_file;
};
