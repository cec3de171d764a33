#pragma once

#include <QDateTime>
#include <QDialog>

#include "dataset/ClientDataSet.h"
#include "siops/common/SiopsCodeList.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class DataSetGridModel;
class TEvGradient;
class TFListaDelegate;

// The code picker: shows one SIOPS code list, narrows it by a code prefix and
// a description text, and leaves the chosen row current in cdsDados.
//
//     TFLista picker;                                   // becomes FLista
//     picker.Arquivo = SiopsCodeList::pathInQuadrel(SiopsCodeList::Receita2018);
//     picker.pNomeCaption()->setText("Lista de Códigos da Receita do SIOPS");
//     picker.edCodigo()->setText(prefix);               // searches at once: Arquivo first
//     picker.lblStatus()->setText(code + " - " + name);
//     if (picker.exec() == QDialog::Accepted)
//         use(picker.cdsDados().FieldByName("CODIGO").AsString(), picker.cdsDados().FieldByName("TAG").AsString());
//
// Every change of the code field searches again. A search reads the list file
// again only when the file changed since it was last read; otherwise it just
// filters the rows already in memory, which keeps typing fast on long lists.
class TFLista : public QDialog
{
    Q_OBJECT

public:
    explicit TFLista(QWidget *parent = nullptr);
    ~TFLista() override;

    // Full path of the list file to show.
    QString Arquivo;

    TEvGradient *pNome() const { return m_pNome; }
    QLabel *pNomeCaption() const { return m_pNomeCaption; }
    QLineEdit *edCodigo() const { return m_edCodigo; }
    QLineEdit *edPesquisa() const { return m_edPesquisa; }
    QPushButton *BitPesquisar() const { return m_bitPesquisar; }
    QTableView *DBGrid1() const { return m_dbGrid1; }
    QLabel *lblStatus() const { return m_lblStatus; }
    QToolButton *spHelp() const { return m_spHelp; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btncancelar() const { return m_btncancelar; }
    ClientDataSet &cdsDados() { return m_cdsDados; }

    // The filter text of a search over the two search fields; empty for none.
    static QString filterFor(const QString &code, const QString &description);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void BitPesquisarClick();
    void edCodigoChange();
    void DBGrid1DblClick();
    void spHelpClick();
    bool loadList();
    void openEmpty();
    bool listIsCurrent() const;
    void applyFilter(const QString &filter);
    void followDataSet(int row);
    QWidget *createTitle();
    QWidget *createSearchBand();
    QWidget *createGrid();
    QWidget *createStatusStrip();
    QWidget *createButtonBand();

    ClientDataSet m_cdsDados;
    DataSetGridModel *m_model = nullptr;
    TFListaDelegate *m_delegate = nullptr;
    QString m_loadedPath;
    QDateTime m_loadedTime;
    qint64 m_loadedSize = -1;

    TEvGradient *m_pNome = nullptr;
    QLabel *m_pNomeCaption = nullptr;
    QLineEdit *m_edCodigo = nullptr;
    QLineEdit *m_edPesquisa = nullptr;
    QPushButton *m_bitPesquisar = nullptr;
    QTableView *m_dbGrid1 = nullptr;
    QLabel *m_lblStatus = nullptr;
    QToolButton *m_spHelp = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btncancelar = nullptr;
};

extern TFLista *FLista;
