#pragma once

#include <memory>

#include <QDialog>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "siops/common/DataSetGrid.h"

class QLineEdit;
class QPushButton;
class TitleBand;

// The search of the STN fund sources: a modal list of the table FONTE_STN,
// narrowed by a code pattern and a description, from which the user picks
// one code. Codes that the exercise does not accept show white on red; the
// two "970" codes are never listed. When it closes with OK, the current row
// of CDSFonteSTN holds the chosen FONTE_STN (none when the list is empty).
//
//     TFrmFonteSTN search(this);                     // becomes FrmFonteSTN
//     if (search.exec() == QDialog::Accepted)
//         use(search.CDSFonteSTN.FieldByName("FONTE_STN").AsString());
class TFrmFonteSTN : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFonteSTN(QWidget *parent = nullptr);
    ~TFrmFonteSTN() override;

    DataSetProvider dspFonteSTN;
    ClientDataSet CDSFonteSTN;

    TitleBand *pTitulo = nullptr;
    QLineEdit *editcodigo = nullptr;
    QLineEdit *Editnome = nullptr;
    QPushButton *Btnlocaliza = nullptr;
    QPushButton *btnConfirm = nullptr;
    QPushButton *btnCancel = nullptr;
    DataSetGrid *gridpesquisa() const { return m_grid.get(); }

    void BtnlocalizaClick();

    // The where text of a search: the code field as displayed (unfilled
    // positions blank) and the description as typed; empty when neither asks
    // for anything.
    static QString whereFor(const QString &codeDisplay, const QString &description);
    // The look of a row: striped by record number, white on red when the
    // exercise rejects its code, the selected row highlighted.
    static DataSetGrid::CellStyle cellStyle(int recNo, bool valid, bool selected);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void CDSFonteSTNBeforeOpen();
    void openSources();
    void editcodigoExit();
    QWidget *createSearchBand();
    QWidget *createButtonBand();

    // After the dataset it shows: destroyed first, it stops listening in time.
    std::unique_ptr<DataSetGrid> m_grid;
};

extern TFrmFonteSTN *FrmFonteSTN;
