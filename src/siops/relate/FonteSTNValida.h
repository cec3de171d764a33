#pragma once

#include <QString>

// Whether an STN fund-source code is accepted in the exercise of the client
// record (CADCLI.MEXER, read from dm->qrCliente, which is opened when closed).
// Only the digits of the code count, read as a number, so leading zeros and
// the dots do not matter.
bool FonteSTNValida(const QString &code);

// The same rule for a given exercise: before 2019 every code is accepted; in
// 2019 the 184 codes of that year, from 2020 on the 124 of the later list.
bool FonteSTNValida(const QString &code, int year);
