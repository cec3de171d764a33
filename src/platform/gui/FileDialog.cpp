/*
 * Runs Qt's own file dialog with Portuguese labels, starting in the folder remembered for the
 * request's kind, and records the chosen folder and the dialog size after it closes. save() loops:
 * it adds the chosen filter's extension, asks before replacing an existing file, and on No reopens
 * the dialog. The request is updated in place, keeping the chosen filter for the next call.
 */
#include "platform/gui/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/MessageService.h"
#include "platform/RecentFolders.h"
#include "platform/gui/FileDialogSize.h"

namespace {
// The type column of the file list, in Portuguese whatever translation is loaded.
class PortugueseFileTypes : public QFileIconProvider
{
public:
    // Roots read "Unidade", folders "Pasta", and files "Arquivo" plus their upper-cased suffix, so
    // "nota.pdf" reads "Arquivo PDF".
    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Unidade");
        if (info.isDir())
            return QStringLiteral("Pasta");
        const QString suffix = info.suffix().toUpper();
        return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(suffix);
    }
};

// "Arquivo PDF (*.pdf)" gives "pdf"; a filter of every file gives nothing.
QString extensionOf(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString withExtension(const QString &path, const QString &filter)
{
    const QString extension = extensionOf(filter);
    // A path with any suffix is kept: "rel.txt" stays even under a PDF filter, while "rel" becomes
    // "rel.pdf".
    return extension.isEmpty() || !QFileInfo(path).suffix().isEmpty() ? path : path + u'.' + extension;
}

QString run(QWidget *parent, FileDialog::Request &request, QFileDialog::AcceptMode mode)
{
    const bool saving = mode == QFileDialog::AcceptSave;
    PortugueseFileTypes types;
    QFileDialog dialog(parent, request.title, FileDialog::startFolder(request), request.filters);
    // Qt's own dialog on every desktop: the same Portuguese texts and the folder given here.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt's prompt is off; when the request asks for it, save() asks itself, about the name with
    // its extension added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setIconProvider(&types);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    dialog.setLabelText(QFileDialog::FileType,
                        saving ? QStringLiteral("Salvar como tipo:") : QStringLiteral("Arquivos do tipo:"));
    dialog.setLabelText(QFileDialog::Accept, saving ? QStringLiteral("Salvar") : QStringLiteral("Abrir"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (saving && !request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // The size object is taken before exec(), and its remember() runs whether the dialog was
    // accepted or cancelled.
    const FileDialogSize size(dialog);
    const int answer = dialog.exec();
    size.remember();
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    request.selectedFilter = dialog.selectedNameFilter();
    const QString chosen = dialog.selectedFiles().constFirst();
    // The chosen file's folder, not the file, becomes the kind's start folder next time.
    RecentFolders::instance().remember(request.kind, QFileInfo(chosen).absolutePath());
    return chosen;
}
}

QString FileDialog::startFolder(const Request &request)
{
    // The first existing folder wins: the kind's remembered one, then the request's, then
    // Documents, and finally home.
    for (const QString &folder : {RecentFolders::instance().folder(request.kind), request.folder,
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

QString FileDialog::open(QWidget *parent, Request &request)
{
    return run(parent, request, QFileDialog::AcceptOpen);
}

QString FileDialog::save(QWidget *parent, Request &request)
{
    for (;;) {
        QString path = run(parent, request, QFileDialog::AcceptSave);
        if (path.isEmpty() || !request.completeAndConfirm)
            return path;
        path = withExtension(path, request.selectedFilter);
        if (!QFileInfo::exists(path)
            || showMessage(QStringLiteral("Atenção"),
                           QStringLiteral("O arquivo \"%1\" já existe.\rDeseja substituí-lo?").arg(path),
                           MessageIcon::Question, ButtonYes | ButtonNo, parent)
                   == ButtonYes)
            return path;
        // After No, the next round opens where the refused file was, with its name, extension
        // included, already typed.
        request.folder = QFileInfo(path).absolutePath();
        request.fileName = QFileInfo(path).fileName();
    }
}
