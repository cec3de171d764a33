/*
 * Finds the MERU.INI configuration and turns path codes into folders and database locations.
 * LocalizaIni picks the executable's folder, or a per-user copy when the file there sets
 * TERMINAL_SERVICES to S. RetornaCaminho reads the [MERU] keys afresh on every call, and
 * PathResolver derives defaults from them. It tries the code as a workstation folder, then as a
 * server database, then as a backup or temporary location, and returns empty when none matches.
 * Several codes create their folder on the way.
 */
#include "data/InstallationPaths.h"

#include "data/TextUtil.h"

#include <optional>

#include <QDir>
#include <QFileInfo>

#include "data/TfrmAppException.h"
#include "platform/AppError.h"
#include "platform/ConversionError.h"
#include "platform/ExecutableInfo.h"
#include "platform/IniFile.h"
#include "platform/PerUserFolder.h"
#include "platform/WindowsPath.h"

namespace {

const QString kMeru = QStringLiteral("MERU");
const QString kIni = QStringLiteral("MERU.INI");
const QString kMarker = QStringLiteral("MERU_8");
const QString kBackslash = QStringLiteral("\\");

// Keeps the value up to the first MERU_8, found in any letter case, and ends it with the
// upper-case marker: "C:\meru_8\arq\" gives "C:\MERU_8". A value without the marker is returned
// whole.
QString cut(const QString &value)
{
    const qsizetype at = text::upperAscii(value).indexOf(kMarker);
    return at < 0 ? value : value.left(at) + kMarker;
}

QString withTrailing(const QString &text, const QString &separator)
{
    return text.endsWith(separator) ? text : text + separator;
}

struct MeruPaths
{
    QString year, server, photosServer, quadrelServer, serverOs, databaseRoot, photosRoot, serverFolder,
        quadrelDatabaseRoot, quadrelFolder, photosFolder;

    // Every key is read from [MERU] with an empty default, so a missing key and an empty value
    // look the same to the resolver.
    static MeruPaths read()
    {
        const IniFile ini(MeruIniPath());
        const auto key = [&](const char *name) { return ini.readString(kMeru, QString::fromLatin1(name), QString()); };
        return {key("Ano"),
                key("Servidor"),
                key("ServidorFOTOS"),
                key("ServidorQUADREL"),
                key("SO_Servidor"),
                key("Caminho_Base_Dados"),
                key("Caminho_Base_Fotos"),
                key("Diretorio_Servidor"),
                key("Caminho_Base_Dados_QUADREL"),
                key("Diretorio_Servidor_QUADREL"),
                key("Diretorio_Servidor_FOTOS")};
    }
};

// Resolves one code from the configuration as read.
class PathResolver
{
public:
    explicit PathResolver(MeruPaths keys)
        : m(std::move(keys))
    {
        // Server mode depends only on a non-empty Servidor; it decides whether database locations
        // get "name:" in front.
        m_serverMode = !m.server.isEmpty();
        // Without a server the installation root seen by the workstation is the database root.
        if (!m_serverMode && m.serverFolder.isEmpty())
            m.serverFolder = m.databaseRoot;
        // Database locations use "/" when SO_Servidor is LINUX and "\" otherwise, while
        // workstation folders always use "\".
        m_sep = m.serverOs == QLatin1String("LINUX") ? QStringLiteral("/") : kBackslash;
        // QUADREL falls back to the main server and to the database root cut after MERU_8;
        // blank-only QUADREL and photo folder keys count as empty and fall back to the server
        // folder.
        m_quadrelServer = m.quadrelServer.isEmpty() ? m.server : m.quadrelServer;
        m_quadrelDbRoot = m.quadrelDatabaseRoot.isEmpty() ? cut(m.databaseRoot) : m.quadrelDatabaseRoot;
        m_quadrelShared = m.quadrelFolder.trimmed().isEmpty() ? m.serverFolder : m.quadrelFolder;
        m_photosShared = m.photosFolder.trimmed().isEmpty() ? m.serverFolder : m.photosFolder;
    }

    QString resolve(const QString &code) const
    {
        // The groups are tried in order, so a code matched by an earlier group never reaches a
        // later one.
        if (std::optional<QString> folder = workstationFolder(code))
            return *folder;
        if (std::optional<QString> database = serverDatabase(code))
            return *database;
        if (std::optional<QString> location = backupOrTempLocation(code))
            return *location;
        return QString();
    }

private:
    // The folders of the installation as the workstation sees them.
    std::optional<QString> workstationFolder(const QString &code) const
    {
        // Example with Diretorio_Servidor "\\srv\meru\" and Ano 2024: "D" gives
        // "\\srv\meru\ARQ2024\", "DA" gives ARQ2023, "DA2" gives ARQ2022 and "DS" gives ARQ2025.
        const QString two = code.left(2);
        const QString &dir = m.serverFolder;
        if (code == QLatin1String("D"))
            return dir + QStringLiteral("ARQ") + m.year + kBackslash;
        if (code == QLatin1String("DF"))
            return m_photosShared + QStringLiteral("FOTOS") + kBackslash;
        if (two == QLatin1String("DA"))
            return dir + QStringLiteral("ARQ") + shiftedYear(code, -1) + kBackslash;
        if (two == QLatin1String("DS"))
            return dir + QStringLiteral("ARQ") + shiftedYear(code, +1) + kBackslash;
        // The QUADREL folder sits under the shared folder cut after MERU_8, and it is created with
        // its parents when missing.
        if (code == QLatin1String("TD"))
            return made(withTrailing(cut(m_quadrelShared), kBackslash) + QStringLiteral("QUADREL") + kBackslash, true);
        if (code == QLatin1String("AP"))
            return dir;
        if (code == QLatin1String("DE"))
            return made(dir + QStringLiteral("ARQ") + m.year + kBackslash + QStringLiteral("EXPORTA") + kBackslash,
                        true);
        if (code == QLatin1String("DI"))
            return made(dir + QStringLiteral("ARQ") + m.year + kBackslash + QStringLiteral("IMPORTA") + kBackslash,
                        true);
        if (code == QLatin1String("RTM"))
            return made(dir + QStringLiteral("RTM") + kBackslash, false);
        // The server folder cut after MERU_8, with a trailing "\".
        if (code == QLatin1String("EXE"))
            return withTrailing(cut(dir), kBackslash);
        return std::nullopt;
    }

    // The databases as the server names them, with the server in front in server mode.
    std::optional<QString> serverDatabase(const QString &code) const
    {
        const QString two = code.left(2);
        const QString three = code.left(3);
        const QString &base = m.databaseRoot;
        // Example in server mode with Servidor "srv", Caminho_Base_Dados "/dados/", LINUX and Ano
        // 2024: "srv:/dados/ARQ2024/".
        if (code == QLatin1String("B"))
            return server(m.server) + base + QStringLiteral("ARQ") + m.year + m_sep;
        if (code == QLatin1String("BF"))
            return server(m.photosServer) + photosDatabase();
        if (two == QLatin1String("BA"))
            return server(m.server) + base + QStringLiteral("ARQ") + shiftedYear(code, -1) + m_sep;
        if (two == QLatin1String("BS"))
            return server(m.server) + base + QStringLiteral("ARQ") + shiftedYear(code, +1) + m_sep;
        // The digit counts the years back: "B3A" with Ano 2024 gives ARQ2021.
        if (three == QLatin1String("B2A") || three == QLatin1String("B3A") || three == QLatin1String("B4A"))
            return server(m.server) + base + QStringLiteral("ARQ") + yearPlus(-(three.at(1).digitValue())) + m_sep;
        if (code == QLatin1String("TB"))
            return server(m_quadrelServer) + withTrailing(m_quadrelDbRoot, m_sep) + QStringLiteral("QUADREL") + m_sep;
        return std::nullopt;
    }

    // The databases without the server, and the backup and temporary folders.
    std::optional<QString> backupOrTempLocation(const QString &code) const
    {
        const QString &base = m.databaseRoot;
        if (code == QLatin1String("BK"))
            return base + QStringLiteral("ARQ") + m.year + m_sep;
        if (code == QLatin1String("BKF"))
            return photosDatabase();
        if (code == QLatin1String("BKA"))
            return base + QStringLiteral("ARQ") + yearPlus(-1) + m_sep;
        if (code == QLatin1String("BKT"))
            return base + QStringLiteral("ARQ") + m.year + m_sep + QStringLiteral("TEMP") + m_sep;
        if (code == QLatin1String("BKAD"))
            return made(backupFolder(), true);
        // The backup folder is created under the server folder, but the location returned is the
        // same folder under the database root, written with "\".
        if (code == QLatin1String("BKAB")) {
            made(backupFolder(), true);
            return base + QStringLiteral("ARQ") + m.year + kBackslash + QStringLiteral("BCK") + kBackslash;
        }
        if (code == QLatin1String("TPD"))
            return made(tempFolder(), false);
        // As with BKAB, the folder is created on the workstation side and the database-side name
        // is returned.
        if (code == QLatin1String("TPB")) {
            made(tempFolder(), false);
            return base + QStringLiteral("ARQ") + m.year + kBackslash + QStringLiteral("TEMP") + kBackslash;
        }
        return std::nullopt;
    }

    QString server(const QString &name) const { return m_serverMode ? name + QLatin1Char(':') : QString(); }

    // A Caminho_Base_Fotos that names a .FDB file, in any case, is used whole; any other value is
    // a root, and FOTOS<sep>MERUFOTOS.FDB is appended to it.
    QString photosDatabase() const
    {
        const QString trimmed = m.photosRoot.trimmed();
        const qsizetype dot = trimmed.lastIndexOf(QLatin1Char('.'));
        const qsizetype folderEnd = std::max(trimmed.lastIndexOf(QLatin1Char('/')), trimmed.lastIndexOf(kBackslash));
        // Only a dot after the last separator counts, so "C:\a.b\fotos" has no extension; with no
        // dot, dot is -1 and never greater.
        const QString extension = dot > folderEnd ? trimmed.mid(dot) : QString();
        if (text::upperAscii(extension) == QLatin1String(".FDB"))
            return m.photosRoot;
        return m.photosRoot + QStringLiteral("FOTOS") + m_sep + QStringLiteral("MERUFOTOS.FDB");
    }

    QString backupFolder() const
    {
        return m.serverFolder + QStringLiteral("ARQ") + m.year + kBackslash + QStringLiteral("BCK") + kBackslash;
    }

    QString tempFolder() const
    {
        return m.serverFolder + QStringLiteral("ARQ") + m.year + kBackslash + QStringLiteral("TEMP") + kBackslash;
    }

    // The year comes from Ano through StrToInt, so every shifted code needs a numeric Ano.
    QString yearPlus(int delta) const { return QString::number(StrToInt(m.year) + delta); }

    QString shiftedYear(const QString &code, int sign) const
    {
        const QString rest = code.mid(2);
        // The digits after the two letters count the years, 1 when there are none: "DS3" with Ano
        // 2024 gives 2027.
        const int n = rest.isEmpty() ? 1 : StrToInt(rest);
        return yearPlus(sign * n);
    }

    static QString made(const QString &folder, bool allParents)
    {
        // An existing folder is used as it is; otherwise creating it, with or without its parents,
        // must succeed or AppError is thrown with the folder in message form.
        if (!WindowsPath::directoryExists(folder) && !WindowsPath::createDirectory(folder, allParents))
            throw AppError(QStringLiteral("Não é possível criar o diretório: ") + WindowsPath::forMessage(folder));
        return folder;
    }

    MeruPaths m;
    bool m_serverMode = false;
    QString m_sep;
    QString m_quadrelServer;
    QString m_quadrelDbRoot;
    QString m_quadrelShared;
    QString m_photosShared;
};

}

QString LeVariavelAmbiente(const QString &Name)
{
    // The name and the value both go through the local 8-bit encoding; an unset variable gives an
    // empty string.
    return QString::fromLocal8Bit(qgetenv(Name.toLocal8Bit().constData()));
}

QString LocalizaIni(const QString &FileName, bool ForceCopy)
{
    // Every executable except one whose base name, trimmed and lower-cased, is lumo_servidor calls
    // InstalaTratamentoExcecao first.
    if (QFileInfo(ExecutableInfo::fileName()).completeBaseName().trimmed().toLower() != QLatin1String("lumo_servidor"))
        InstalaTratamentoExcecao();

    const QString exeFolder = ExecutableInfo::folder();
    const QString perUser = PerUserFolder::installation();

    // The mode is always decided by the file in the executable's folder, even when a per-user copy
    // exists.
    const IniFile exeIni(exeFolder + kIni);
    const bool perUserMode =
        exeIni.readString(kMeru, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed()
        == QLatin1String("S");
    if (!perUserMode)
        return exeFolder;

    // The file is copied when it is missing from the per-user folder or when ForceCopy asks for
    // it. A failure to create the folder or to copy the file falls back to the executable's
    // folder.
    if (!WindowsPath::fileExists(perUser + FileName) || ForceCopy) {
        if (!WindowsPath::createDirectory(perUser, true))
            return exeFolder;
        const QString source = WindowsPath::toLocal(exeFolder + FileName);
        if (!WindowsPath::copyFile(source, perUser + FileName))
            return exeFolder;
    }
    return WindowsPath::fileExists(perUser + FileName) ? perUser : exeFolder;
}

QString MeruIniPath()
{
    return LocalizaIni(kIni, false) + kIni;
}

QString RetornaCaminho(const QString &Code)
{
    // The code is upper-cased first, so "d" resolves like "D".
    return PathResolver(MeruPaths::read()).resolve(text::upperAscii(Code));
}
