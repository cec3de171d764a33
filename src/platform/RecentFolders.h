#pragma once

#include <initializer_list>
#include <utility>

#include <QHash>
#include <QSize>
#include <QString>

// The folder last chosen in each kind of file dialog, so that the next dialog
// of that kind starts there, in this session and in the next ones: kept in
// memory and in an INI file, one key per kind under [PASTAS]. Beside them, the
// size the user last gave a file dialog, one for every kind (the size that
// makes the file list readable depends on the screen and the font, not on
// what is chosen), under [DIALOGO_ARQUIVOS] "Largura" and "Altura".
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

    // The size last remembered; an invalid size when none was, or when the
    // file holds something other than two positive whole numbers.
    QSize dialogSize() const;
    void rememberDialogSize(const QSize &size);

    // The program's, over "SIOPS_PASTAS.INI" in the user's installation folder.
    static RecentFolders &instance();
    // Takes no ownership; nullptr restores the program's.
    static void install(RecentFolders *folders);

private:
    void save(const QString &section, std::initializer_list<std::pair<QString, QString>> keys);

    QString m_iniPath;
    QHash<QString, QString> m_folders; // this session's choices
    QSize m_dialogSize;
};
