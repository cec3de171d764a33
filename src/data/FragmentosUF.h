#pragma once

#include <QString>

// SQL fragments that depend on the entity's state (CADCLI.EST), built once when
// the shared data module is created.
QString FiltroDeducaoUF(const QString &UF);
QString SqlFundebInicialUF(const QString &UF);
QString SqlRenunciaInicialUF(const QString &UF);
QString SqlOutrasInicialUF(const QString &UF);
