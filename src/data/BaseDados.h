#pragma once

#include <QString>

// Values the screens share, set as the program runs (all start zero or empty).
extern int ANO_EXERCICIO;         // exercise year, from CADCLI.MEXER when the main window is created
extern bool BASE_SEGUINTE_OK;     // the next exercise's database opened at the main window's first showing
extern QString NOME_USUARIO;      // user shown in the status bar
extern QString FILTRO_DEDUCAO_UF; // state fragments, built when the data module is created
extern QString SQL_FUNDEB_INICIAL_UF;
extern QString SQL_RENUNCIA_INICIAL_UF;
extern QString SQL_OUTRAS_INICIAL_UF;

// The file name of a year's accounting database: "MERU" + year + ".FDB".
QString YearDatabaseName(const QString &year);
QString YearDatabaseName(int year);

// Whether the database FileName in the folder of PathCode opens. A "D" in the
// code stands for the matching database folder ("D" -> "B", "DS" -> "BS",
// "TD" -> "TB"). Never raises and never shows anything.
bool TestaConexao(const QString &FileName, const QString &PathCode);
