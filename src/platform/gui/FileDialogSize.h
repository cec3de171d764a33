#pragma once

#include <QSize>

class QFileDialog;

// The size a file dialog opens at, and the widths of its file list's columns.
// In the detail view every column title and a typical row (a file of a few
// KiB, a type like "Arquivo XLSX", a date and time of modification, in the
// formats of the user's locale) read whole, and so do the places at the left;
// a column the user made wider stays so. The size the user gives a dialog is
// remembered for the next one, of any kind (RecentFolders::dialogSize); a
// remembered size below the dialog's minimum or beyond the screen gives way to
// the default.
//
//     QFileDialog dialog(parent, title, folder, filters);
//     ...                                   // options, texts
//     FileDialogSize size(dialog);          // columns widened, size set
//     dialog.exec();
//     size.remember();                      // when the user changed it
class FileDialogSize
{
public:
    explicit FileDialogSize(QFileDialog &dialog);

    void remember() const;

    // The size the dialog opens at when no size is remembered.
    QSize defaultSize() const { return m_default; }

private:
    // Widens the columns and the places, and gives the size that shows them whole.
    QSize fitContents();
    bool usable(const QSize &size) const;

    QFileDialog &m_dialog;
    QSize m_default;
    QSize m_opened;
};
