#pragma once

#include <QDialog>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"

class QPushButton;
class QTableView;
class DataSetGridModel;

// The entity lookup: a modal list of the accounting entities. When it closes
// with OK, the current row of cdsLocEmpresa holds the chosen EMPRESA and NOME.
//
//     TFrmPesquisaEmpresa lookup(this);
//     if (lookup.exec() == QDialog::Accepted)
//         use(lookup.cdsLocEmpresa.FieldByName("EMPRESA").AsString());
class TFrmPesquisaEmpresa : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr);
    ~TFrmPesquisaEmpresa() override;

    DataSetProvider dspLocEmpresa;
    ClientDataSet cdsLocEmpresa;

    QTableView *gridpesquisa() const { return m_grid; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *BitBtn1() const { return m_bitBtn1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    DataSetGridModel *m_model;
    QTableView *m_grid;
    QPushButton *m_btnOk;
    QPushButton *m_bitBtn1;
};

extern TFrmPesquisaEmpresa *FrmPesquisaEmpresa;
