/*
 * Checks a stored code against a code list by locating CODIGO together with the marker column:
 * LINHA when the list has it, otherwise CHAVE. Partial keys let "#" match any marker that begins
 * with it.
 */
#include "siops/common/SiopsRowKind.h"

#include "dataset/ClientDataSet.h"

bool SiopsRowKind::listsCodableCode(ClientDataSet &list, const QString &code)
{
    if (!list.Active() || code.isEmpty())
        return false;
    const QString marker = list.FindField(QStringLiteral("LINHA")) ? QStringLiteral("LINHA") : QStringLiteral("CHAVE");
    if (!list.FindField(marker))
        return false;
    LocateOptions options;
    options.partialKey = true;
    return list.Locate(QStringLiteral("CODIGO;") + marker, QVariantList{code, QStringLiteral("#")}, options);
}
