#pragma once

#include <memory>

#include <QDialog>

class BimesterList;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TdmRelatorio;
class TitleBand;

// The report dialog: the user picks a bimester and the kind of report
// (revenue or expense) and presses "&Imprimir". The dialog checks the choice
// and the exercise year, works out the period and hands the report to its own
// TdmRelatorio, which shows it in the preview; the dialog stays open for
// another report, which reuses the same module. "Fechar" and Esc close it.
//
//     TfrmRelSiops dialog;   // loads the code lists: a missing one raises its file error
//     dialog.exec();
class TfrmRelSiops : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRelSiops(QWidget *parent = nullptr);
    ~TfrmRelSiops() override;

    TdmRelatorio &dataModule() const { return *m_dmRelatorio; }

    TitleBand *pTitulo = nullptr;
    BimesterList *cboReferencia = nullptr;
    QGroupBox *TipoRelatorio = nullptr;
    QRadioButton *rbRevenue = nullptr;
    QRadioButton *rbExpense = nullptr;
    QPushButton *BtnImprimir = nullptr; // "&Imprimir"
    QPushButton *btnClose = nullptr;    // "Fechar"

    void BtnImprimirClick();

private:
    // A refused choice: the notice, then the focus back on the bimester list.
    void refuse(const QString &text);

    std::unique_ptr<TdmRelatorio> m_dmRelatorio;
};
