#pragma once

#include <QString>

// The installation's configuration file "MERU.INI" and the folders and database
// locations derived from it. Nothing is cached: every call reads the file anew.

// The folder (with its trailing separator) in which to open FileName: the
// executable's folder, or the per-user copy under terminal services.
QString LocalizaIni(const QString &FileName, bool ForceCopy);

// The value of a process environment variable, empty when it is not set.
QString LeVariavelAmbiente(const QString &Name);

// The folder or database location of a path code ("D", "B", "DS", "BS", "TD",
// "TB" and the others), in any letter case; empty for an unknown code.
// Throws ConversionError for a shifted year that is not a number, and AppError
// when a folder the code names cannot be created.
QString RetornaCaminho(const QString &Code);

// "MERU.INI" in the folder LocalizaIni gives.
QString MeruIniPath();
