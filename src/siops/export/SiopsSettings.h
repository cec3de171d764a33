#pragma once

#include <QString>

// The system's own settings file "VAZUDIRAD.INI" in the exercise's data folder
// (path code "D"), section [SIOPS]. Read and written anew at every use; a
// missing file, section or key reads as empty text.
class SiopsSettings
{
public:
    static QString path();
    static QString read(const QString &key);
    // Writes the keys and values in one save; raises the INI error when the file cannot be written.
    static void save(const std::initializer_list<std::pair<QString, QString>> &values);
};
