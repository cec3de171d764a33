#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

class ImportFile;
class ClientDataSet;

// The three annual SIOPS files.
enum class AnnualFileKind { Revenue, Expense, SubFunction };

// An annual SIOPS import file: its name and the lines written from the rows
// of a work dataset (TIPO, CODIGO, VALOR1 to VALOR3 or VALOR5, CHAVE, TAG), in
// ascending order of CODIGO. The lines go through ImportFile (Windows-1252,
// every field followed by ";", CR LF).
//
//     ImportFile file(AnnualImportFile::name(AnnualFileKind::Revenue, folder, ibge,
//                                                AnnualImportFile::infix(2015, SoNumeros(version))));
//     AnnualImportFile::write(cdsGERAR_REC, AnnualFileKind::Revenue, file, ano, QLocale::system());
class AnnualImportFile
{
public:
    // The part of the name between the municipality code and the suffix: the
    // collector version's digits up to 2015, nothing from 2016 on.
    static QString infix(int year, const QString &versionDigits);
    // Folder text + prefix + municipality code + infix + suffix, joined as they stand.
    static QString name(AnnualFileKind kind, const QString &folder, const QString &municipality, const QString &infix);

    // An amount as "###,##0.00" with the locale's separators; an empty value is zero.
    static QString amount(const QVariant &value, const QLocale &locale);
    // The fields of the line of the dataset's current row; year is the exercise as read from the settings.
    static QStringList line(ClientDataSet &rows, AnnualFileKind kind, const QString &year, const QLocale &locale);

    // Writes every row of the dataset, in CODIGO order, into the file and closes
    // it; raises FileError when a line cannot be written.
    static void write(ClientDataSet &rows, AnnualFileKind kind, ImportFile &file, const QString &year,
                      const QLocale &locale);
};
