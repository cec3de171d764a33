#include "platform/gui/StandInFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

#include "platform/RegularFile.h"

namespace {

// tahoma.ttf and tahomabd.ttf are one family; the bold face is what bold text takes.
const char *const kWineFaces[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};

struct Substitution
{
    const char *family;
    const char *standIn;
};

const Substitution kSubstitutions[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
};

}

QString StandInFonts::wineFontsFolder()
{
    return QStringLiteral("/usr/share/wine/fonts");
}

QStringList StandInFonts::install(const QString &folder)
{
    QStringList loaded;
    const QDir dir(folder);
    for (const char *face : kWineFaces) {
        // Qt would open a pipe in a face's place and wait on it for good, before any window.
        const RegularFile::Contents file =
            RegularFile::read(dir.filePath(QLatin1String(face)), AtomicFile::PathText::Local);
        if (!file.ok())
            continue;
        const int id = QFontDatabase::addApplicationFontFromData(file.bytes);
        if (id < 0)
            continue;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            if (!loaded.contains(family))
                loaded << family;
    }
    for (const Substitution &s : kSubstitutions)
        QFont::insertSubstitution(QLatin1String(s.family), QLatin1String(s.standIn));
    return loaded;
}
