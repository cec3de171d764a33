#pragma once

#include <QDialog>

#include "db/Query.h"

class QListWidget;
class QPushButton;

// The vínculo chooser: the revenue-record vínculo groups whose expenses the
// files take (CADCLI.SIOPS_VINCULO, the three-character codes of the ticked
// groups one after the other; null for the default, every group beginning
// with 2). Each button's statement takes effect at once.
//
//     TFrmVinculo dialog;
//     dialog.exec();
class TFrmVinculo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmVinculo(QWidget *parent = nullptr);

    QListWidget *CheckVINCULO = nullptr;
    QPushButton *Button1 = nullptr; // "Apagar Itens Selecionados"
    QPushButton *btnOk = nullptr;   // "&Salvar"
    QPushButton *btnCancel = nullptr;

    db::Query qrVINCULO;
    db::Query qrAux;
    db::Query qrExecute;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnOkClick();
    void Button1Click();
    void mark(const QString &groups);
};
