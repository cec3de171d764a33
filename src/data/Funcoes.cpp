/*
 * Returns the version QCoreApplication reports for the running executable, unchanged.
 */
#include "data/Funcoes.h"

#include <QCoreApplication>

QString VersaoExe()
{
    return QCoreApplication::applicationVersion();
}
