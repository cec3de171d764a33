#pragma once

#include <memory>

#include <QDialog>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "siops/common/DataSetGrid.h"

class QPushButton;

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

    DataSetGrid *gridpesquisa() const { return m_grid.get(); }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *BitBtn1() const { return m_bitBtn1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    // After the dataset it shows: destroyed first, it stops listening in time.
    std::unique_ptr<DataSetGrid> m_grid;
    QPushButton *m_btnOk;
    QPushButton *m_bitBtn1;
};

extern TFrmPesquisaEmpresa *FrmPesquisaEmpresa;
