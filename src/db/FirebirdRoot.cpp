#include "db/FirebirdRoot.h"

#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/AppError.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/PerUserFolder.h"
#include "platform/RegularFile.h"
#include "platform/WindowsPath.h"

namespace db {

namespace {

std::atomic<bool> preparedHere{false};
// The thread that ran the static initialisation: the program's main thread,
// the only one that may set the environment the client library reads.
const std::thread::id startThread = std::this_thread::get_id();
std::once_flag preparing;
QString preparingFailed;

// Configuration files copied as they are, when the installation has them.
const char *const kPlainFiles[] = {"databases.conf", "plugins.conf", "fbtrace.conf", "intl/fbintl.conf",
                                   "intl/libfbintl.so"};

bool isRoot(const QString &folder)
{
    return QFileInfo::exists(folder + QStringLiteral("/firebird.conf"))
           && QFileInfo::exists(folder + QStringLiteral("/intl/fbintl.conf"))
           && QFileInfo::exists(folder + QStringLiteral("/intl/libfbintl.so"));
}

QString clientLibrary()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&Firebird::fb_get_master_interface), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

QByteArray readInstalled(const QString &path)
{
    const RegularFile::Contents file = RegularFile::read(path, AtomicFile::PathText::Local);
    if (!file.ok())
        throw FileError::failed(QStringLiteral("ler"), path, file.reason);
    return file.bytes;
}

// The installed firebird.conf with the settings' lines in place of the installed ones.
QByteArray configuration(const QByteArray &installed, const FirebirdRoot::Settings &settings)
{
    QStringList names;
    for (const auto &[name, value] : settings.lines)
        names << QRegularExpression::escape(QString::fromLatin1(name));
    const QRegularExpression replaced(QStringLiteral("^\\s*(%1)\\s*=").arg(names.join(u'|')),
                                      QRegularExpression::CaseInsensitiveOption);
    QByteArray text = "# Written from the installed firebird.conf; the settings of this root are at the end.\n";
    for (const QByteArray &line : installed.split('\n')) {
        if (!replaced.match(QString::fromLatin1(line)).hasMatch())
            text += line + '\n';
    }
    while (text.endsWith("\n\n"))
        text.chop(1);
    text += '\n' + settings.reason;
    for (const auto &[name, value] : settings.lines)
        text += name + " = " + value + '\n';
    return text;
}

// Whether path is a regular file, not a link, that holds bytes. Anything else
// counts as different and is replaced: a link would leave no copy of our own.
bool holds(const QString &path, const QByteArray &bytes)
{
    if (QFileInfo(path).isSymLink())
        return false;
    const RegularFile::Contents current = RegularFile::read(path, AtomicFile::PathText::Local);
    return current.ok() && current.bytes == bytes;
}

void place(const QString &path, const QByteArray &bytes)
{
    if (holds(path, bytes))
        return;
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

}

QString FirebirdRoot::userFolder()
{
    return WindowsPath::toLocal(PerUserFolder::installation() + QStringLiteral("Firebird"));
}

QString FirebirdRoot::installed()
{
    const QString library = clientLibrary();
    if (library.isEmpty())
        return {};
    const QDir folder = QFileInfo(library).dir();
    // Distribution packages keep it under firebird/<version>/ beside the library;
    // Firebird's own installer puts the library in lib/ under the root.
    const QFileInfoList versions = QDir(folder.filePath(QStringLiteral("firebird")))
                                       .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QFileInfo &version : versions)
        if (isRoot(version.filePath()))
            return version.filePath();
    const QString parent = QFileInfo(folder.path()).path();
    return isRoot(parent) ? parent : QString();
}

FirebirdRoot::Settings FirebirdRoot::programSettings()
{
    return {"# Several processes open the same database files, and one process reads one file\n"
            "# from several threads, each attachment with a page cache of its own.\n",
            {{"ServerMode", "SuperClassic"}, {"DefaultDbCachePages", "2048"}}};
}

void FirebirdRoot::write(const QString &folder)
{
    write(folder, programSettings());
}

void FirebirdRoot::write(const QString &folder, const Settings &settings)
{
    const QString source = installed();
    if (source.isEmpty())
        throw AppError(QStringLiteral("Os arquivos de configuração do Firebird não foram encontrados junto da "
                                      "biblioteca cliente (%1).")
                           .arg(clientLibrary().isEmpty() ? QStringLiteral("libfbclient") : clientLibrary()));
    if (!QDir().mkpath(folder + QStringLiteral("/intl")))
        throw AppError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder + QStringLiteral("/intl")));
    place(folder + QStringLiteral("/firebird.conf"),
          configuration(readInstalled(source + QStringLiteral("/firebird.conf")), settings));
    for (const char *name : kPlainFiles) {
        const QString from = source + u'/' + QLatin1String(name);
        if (QFileInfo::exists(from))
            place(folder + u'/' + QLatin1String(name), readInstalled(from));
    }
}

void FirebirdRoot::prepare(const QString &folder)
{
    // Setting an environment variable while another thread may read the
    // environment (the client library, a locale lookup) is undefined.
    if (std::this_thread::get_id() != startThread)
        throw AppError(QStringLiteral("O Firebird do sistema é preparado só pelo programa principal, ao iniciar."));
    write(folder);
    qputenv("FIREBIRD", QFile::encodeName(QFileInfo(folder).absoluteFilePath()));
    preparedHere = true;
}

bool FirebirdRoot::prepared()
{
    return preparedHere;
}

void FirebirdRoot::require()
{
    if (preparedHere)
        return;
    // Another thread leaves the preparing to the main one, which may still do it.
    if (std::this_thread::get_id() != startThread)
        throw AppError(QStringLiteral("O Firebird do sistema não foi preparado ao iniciar o programa. Nenhum banco "
                                      "de dados pode ser aberto."));
    std::call_once(preparing, [] {
        if (preparedHere)
            return;
        try {
            prepare(userFolder());
        } catch (const std::exception &error) {
            preparingFailed = QString::fromUtf8(error.what());
        }
    });
    if (!preparedHere)
        throw AppError(QStringLiteral("Não foi possível preparar o Firebird do sistema na pasta \"%1\": %2 Nenhum "
                                      "banco de dados pode ser aberto.")
                           .arg(userFolder(), preparingFailed));
}

}
