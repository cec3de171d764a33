#pragma once

#include <QString>

// Whether revenue accounts or expense categories of the exercise Ano lack a
// SIOPS code; when they do, the user has been told which (revenue first, one
// message only). Ano equal to the exercise year, or empty, is counted on
// dm->Conexao, any other year on dm->ConexaoSeg (next exercise), whose
// missing database ends the operation with a silent abort. The counts run in
// dm->qrAux_Atual, left on the chosen connection. Database errors propagate.
bool ContasSemRelacionamento(const QString &Ano);
