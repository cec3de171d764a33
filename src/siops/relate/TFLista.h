#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QDialog>

#include "dataset/ClientDataSet.h"
#include "siops/common/DataSetGrid.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/TitleBand.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The code picker: shows one SIOPS code list, narrows it by a code prefix and
// a description text, and leaves the chosen row current in cdsDados.
//
//     TFLista picker;                                   // becomes FLista
//     picker.Arquivo = SiopsCodeList::pathInQuadrel(SiopsCodeList::Revenue2018);
//     picker.pNomeCaption()->setText("Lista de Códigos da Receita do SIOPS");
//     picker.edCodigo()->setText(prefix);               // searches at once: Arquivo first
//     picker.lblStatus()->setText(code + " - " + name);
//     if (picker.exec() == QDialog::Accepted)
//         use(picker.cdsDados().FieldByName("CODIGO").AsString(), picker.cdsDados().FieldByName("TAG").AsString());
//
// Every change of the code field searches again. A search reads the list file
// again only when the file changed since it was last read; otherwise it just
// filters the rows already in memory, which keeps typing fast on long lists.
// A list that is missing or cannot be read is told once per opening, and not
// read again until the file changes.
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
    DataSetGrid *DBGrid1() const { return m_dbGrid1.get(); }
    QLabel *lblStatus() const { return m_lblStatus; }
    QToolButton *spHelp() const { return m_spHelp; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btncancelar() const { return m_btncancelar; }
    ClientDataSet &cdsDados() { return m_cdsDados; }

    // The filter text of a search over the two search fields; empty for none.
    static QString filterFor(const QString &code, const QString &description);
    // The look of a cell: rows striped by record number (1-based, in the order
    // shown), title rows (marker empty or "N") in their own colour, and the
    // selected row highlighted, in bold when it is a title.
    static DataSetGrid::CellStyle cellStyle(int recNo, const QString &marker, bool selected);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void BitPesquisarClick();
    void edCodigoChange();
    void DBGrid1DblClick();
    void spHelpClick();
    // What a list file looked like when it was last read: missing, or its time and size.
    struct FileStamp
    {
        QString path;
        bool exists = false;
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const FileStamp &) const = default;
    };
    static FileStamp stampOf(const QString &path);

    bool loadList();
    void openEmpty();
    bool listIsCurrent() const;
    void applyFilter(const QString &filter);
    void tellOnce(const std::function<void()> &tell);
    QWidget *createTitle();
    QWidget *createSearchBand();
    QWidget *createGrid();
    QWidget *createStatusStrip();
    QWidget *createButtonBand();

    ClientDataSet m_cdsDados;
    QString m_markerField = QStringLiteral("LINHA");
    std::optional<FileStamp> m_loaded; // the list in m_cdsDados
    std::optional<FileStamp> m_failed; // the last list that could not be read
    bool m_toldThisOpening = false;

    TitleBand *m_pNome = nullptr;
    QLabel *m_pNomeCaption = nullptr;
    QLineEdit *m_edCodigo = nullptr;
    QLineEdit *m_edPesquisa = nullptr;
    QPushButton *m_bitPesquisar = nullptr;
    QLabel *m_lblStatus = nullptr;
    QToolButton *m_spHelp = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btncancelar = nullptr;
    // After the dataset it shows: destroyed first, it stops listening in time.
    std::unique_ptr<DataSetGrid> m_dbGrid1;
};

extern TFLista *FLista;
