#pragma once

#include <QString>
#include <QStringList>

// The forms were laid out in Windows faces (Tahoma, MS Sans Serif, Verdana,
// Arial, Courier New). The program asks for those names and draws them in the
// Debian faces whose widths come closest, so that a text takes the room it
// took on the forms:
//   Tahoma, MS Sans Serif  the metric-compatible faces of fonts-wine, which are
//                          outside fontconfig's folders and are loaded here;
//   Arial, Courier New     Liberation Sans and Liberation Mono (fonts-liberation);
//   Verdana                DejaVu Sans, the closest Debian has (its proportions
//                          come from the same design family; it is not metric-compatible).
// A face whose file is missing, unreadable or no regular file (RegularFile) is
// left to fontconfig's choice.
// Call once, after the application object exists and before any window.
class StandInFonts
{
public:
    static QString wineFontsFolder();
    // Loads the faces found in folder and sets the substitutions; returns the families loaded.
    static QStringList install(const QString &folder = wineFontsFolder());
};
