#pragma once

#include <QString>

// SQL fragments that depend on the entity's state (CADCLI.EST), built once when
// the shared data module is created. The state is compared exactly (case and
// blanks count); a state without rules of its own, the empty one included,
// takes the rules of the other states.

// Condition over the revenue records aliased R that leaves out the state's
// deduction codes; it goes right after an AND and ends with a blank.
QString FiltroDeducaoUF(const QString &UF);

// Select-list items over the outer alias R (ending with ", "): the initial
// budget deductions of the row's SIOPS code, as FUNDEBINICIAL,
// RENUNCIAINICIAL and OUTRASORCINICIAL.
QString SqlFundebInicialUF(const QString &UF);
QString SqlRenunciaInicialUF(const QString &UF);
QString SqlOutrasInicialUF(const QString &UF);
