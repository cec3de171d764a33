/*
 * Each of these state-dependent SQL builders ignores its state argument and returns an empty
 * string.
 */
#include "data/FragmentosUF.h"

QString FiltroDeducaoUF(const QString &)
{
    return QString();
}

QString SqlFundebInicialUF(const QString &)
{
    return QString();
}

QString SqlRenunciaInicialUF(const QString &)
{
    return QString();
}

QString SqlOutrasInicialUF(const QString &)
{
    return QString();
}
