/*
 * Names, lays out, creates, saves and closes a section's work dataset and its XML work file in the
 * data folder. create takes its columns from fields and makes its first write through save, and
 * close passes over a failure of the expense dataset's extra save on closing.
 */
#include "siops/export/AnnualWorkFile.h"

#include <QFile>

#include "data/InstallationPaths.h"
#include "dataset/ClientDataSet.h"
#include "platform/AppError.h"
#include "platform/WindowsPath.h"

QString AnnualWorkFile::fileName(AnnualFileKind kind)
{
    switch (kind) {
    case AnnualFileKind::Revenue:
        return QStringLiteral("IMPORTAR_RECEITA_SIOPS.XML");
    case AnnualFileKind::Expense:
        return QStringLiteral("IMPORTAR_DESPESA_SIOPS.XML");
    case AnnualFileKind::SubFunction:
        break;
    }
    return QStringLiteral("IMPORTAR_DESPESA_SUB_SIOPS.XML");
}

QString AnnualWorkFile::path(AnnualFileKind kind)
{
    return RetornaCaminho(QStringLiteral("D")) + fileName(kind);
}

std::vector<FieldDef> AnnualWorkFile::fields(AnnualFileKind kind)
{
    auto text = [](const char *name) { return FieldDef::text(QLatin1String(name), 30); };
    auto amount = [](int n) { return FieldDef::of(QStringLiteral("VALOR%1").arg(n), FieldType::Float); };
    std::vector<FieldDef> defs{text("TIPO"), text("CODIGO")};
    if (kind == AnnualFileKind::Expense)
        defs.push_back(text("CATEC"));
    // Revenue gets seven columns, expense ten (with CATEC), and subfunction nine.
    const int amounts = kind == AnnualFileKind::Revenue ? 3 : 5;
    for (int n = 1; n <= amounts; ++n)
        defs.push_back(amount(n));
    defs.push_back(text("CHAVE"));
    defs.push_back(text("TAG"));
    return defs;
}

void AnnualWorkFile::create(ClientDataSet &rows, AnnualFileKind kind)
{
    const QString local = WindowsPath::toLocal(path(kind));
    // The old work file goes first. Closing then lets the expense dataset write its previous rows
    // under its bare file name before that name is set again.
    if (QFile::exists(local))
        QFile::remove(local);
    close(rows);
    rows.setFileName(kind == AnnualFileKind::Expense ? fileName(kind) : QString());
    rows.setIndexFieldNames(QString());
    rows.FieldDefs() = fields(kind);
    rows.CreateDataSet();
    // Saving at once leaves an empty work file on disk before any pass adds rows.
    save(rows, kind);
}

void AnnualWorkFile::save(ClientDataSet &rows, AnnualFileKind kind)
{
    rows.SaveToFile(path(kind));
}

void AnnualWorkFile::close(ClientDataSet &rows) noexcept
{
    try {
        rows.Close();
    } catch (const AppError &) {
        // Only the copy nothing reads failed: the dataset closes without it.
        rows.setFileName(QString());
        rows.Close();
    }
}
