#pragma once

#include <QHash>
#include <QString>

// The folder last chosen in each kind of file dialog, so that the next dialog
// of that kind starts there, in this session and in the next ones: kept in
// memory and in an INI file, one key per kind under [PASTAS].
//
//     RecentFolders::instance().remember(QStringLiteral("Relatorios"), chosenFolder);
//     const QString start = RecentFolders::instance().folder(QStringLiteral("Relatorios"));
class RecentFolders
{
public:
    explicit RecentFolders(QString iniPath);

    // The folder last chosen in the kind of dialog; empty when none was, or when it no longer exists.
    QString folder(const QString &kind) const;
    void remember(const QString &kind, const QString &folder);

    // The program's, over "SIOPS_PASTAS.INI" in the user's installation folder.
    static RecentFolders &instance();
    // Takes no ownership; nullptr restores the program's.
    static void install(RecentFolders *folders);

private:
    QString m_iniPath;
    QHash<QString, QString> m_folders; // this session's choices
};
