#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

// Types a name over the file dialog's name field and accepts it, as a user
// does: the field has the focus, so a file the dialog had selected no longer
// counts. The name may be a whole path.
inline void typeAndAccept(QFileDialog &dialog, const QString &name)
{
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    edit->setText(name);
    QMetaObject::invokeMethod(&dialog, "accept");
}
