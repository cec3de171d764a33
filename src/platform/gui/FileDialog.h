#pragma once

#include <utility>

#include <QString>

class QWidget;

// The program's dialogs for a file to read or to write. Each kind of dialog
// starts in the folder last chosen in a dialog of the same kind, this session
// or an earlier one (RecentFolders); the first time, in the folder the caller
// proposes, else in the user's documents folder. Every text is Portuguese, the
// types of the listed files included. Every dialog opens at a size where its
// file list reads whole, or at the size the user last gave one (FileDialogSize).
//
//     FileDialog::Request request(QStringLiteral("Relatorios"), QStringLiteral("Salvar Relatório"),
//                                 QStringLiteral("Arquivo PDF (*.pdf)"));
//     request.fileName = QStringLiteral("Relatório.pdf");
//     const QString path = FileDialog::save(this, request);   // empty when cancelled
class FileDialog
{
public:
    struct Request
    {
        Request(QString kind, QString title, QString filters)
            : kind(std::move(kind))
            , title(std::move(title))
            , filters(std::move(filters))
        {}

        QString kind; // the dialogs that share a remembered folder
        QString title;
        QString filters; // "Arquivo PDF (*.pdf);;Planilha Excel (*.xlsx)"
        QString folder;  // where to start when no folder of the kind is remembered
        QString fileName;
        // The filter shown first; afterwards, the one the user chose.
        QString selectedFilter;
        // Saving: a name without an extension takes the chosen filter's, and
        // the user is asked before a file is replaced (a "no" shows the dialog
        // again). Without it the caller does both.
        bool completeAndConfirm = false;
    };

    static QString open(QWidget *parent, Request &request);
    static QString save(QWidget *parent, Request &request);

    // Where the dialog of the request starts.
    static QString startFolder(const Request &request);
};
