#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// The settings dialog: whether the STN fund sources of resources of previous
// years are left out of the reports and files (CADCLI.SIOPS_FONTE, "S" or
// "N"). "OK" stores the choice together with its audit row, in one
// transaction; a failure leaves both out, is shown by the exception handler
// and keeps the dialog open.
//
//     TFrmParamSIOPS dialog;
//     dialog.exec();
class TFrmParamSIOPS : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmParamSIOPS(QWidget *parent = nullptr);

    QCheckBox *chSIOPS_FONTE = nullptr;
    QPushButton *BitBtn1 = nullptr; // "OK"
    QPushButton *BitBtn2 = nullptr; // "Cancela"

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void chSIOPS_FONTEClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();
    void saveParameter();
};
