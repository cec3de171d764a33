#pragma once

#include <memory>

#include <QWidget>

#include "siops/common/DataSetGrid.h"

class ClearFieldMenu;
class QAction;
class QLabel;
class QPushButton;
class TdmRelatorio;
class TitleBand;

// The STN fund-source relating screen: the expense records of the health
// function, each with its STN source, which the user sets with F2 (the
// search of TFrmFonteSTN) or clears from the grid's pop-up menu, and saves
// with "Salvar". dm->FILTRO_TELA_STN, set by the main window before it opens
// the screen, decides what is listed: every record, or only those without a
// source, and then "Fechar" refuses to close while a listed record still has
// none. Every way of closing asks first about unsaved sources.
//
// Opened by the main window as its MDI child (ABRE); freed when closed.
class TfrmRelacionaFONTESTN : public QWidget
{
    Q_OBJECT

public:
    // Creates the screen's own report data module, which loads the SIOPS code
    // lists; a list that cannot be read raises its file error.
    explicit TfrmRelacionaFONTESTN(QWidget *parent = nullptr);
    ~TfrmRelacionaFONTESTN() override;

    // The listing statement followed by a filter ("" or "AND D.fonte_stn is NULL ").
    static QString sqlFichas(const QString &filter);
    // The look of a cell: rows striped by record number, the source column
    // marked where the source is empty, the selected row lit and in bold.
    static DataSetGrid::CellStyle cellStyle(int recNo, bool sourceColumn, bool sourceEmpty, bool selected);

    TdmRelatorio &dataModule() const { return *m_dmRelatorio; }

    // The number of records listed, set each time the screen shows.
    int FONTES_PENDENTES = 0;

    TitleBand *pTitulo = nullptr;
    DataSetGrid *DBGrid1() const { return m_grid.get(); }
    ClearFieldMenu *PopupMenu1 = nullptr;
    QAction *LimparaCampo1 = nullptr;
    QAction *LimparTodosSIOPE1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnOK = nullptr;       // "&Salvar"
    QPushButton *btncancelar = nullptr; // "&Fechar"
    QLabel *StatusBar1 = nullptr;

    void btnOKClick();
    void btncancelarClick();
    void LimparaCampo1Click();
    void LimparTodosSIOPE1Click();
    void DBGrid1TitleClick(const QString &fieldName);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void PesquisaFonteSTN();
    // Saves the pending sources, all or none; false, with every source still
    // pending, when the database refused any of them or the save failed.
    bool save();
    // Whether the closing may go on: unsaved sources are offered for saving first.
    bool askToSave();
    // Leaves the first record without a source current; false when every record has one.
    bool stopAtFirstWithoutSource();
    QWidget *createGrid();
    QWidget *createFooter();

    std::unique_ptr<TdmRelatorio> m_dmRelatorio;
    // After the module whose dataset it shows: destroyed first, it stops listening in time.
    std::unique_ptr<DataSetGrid> m_grid;
    bool PENDENTES = false; // a save asked for while closing, which then announces nothing
    bool m_closed = false;  // the closing was agreed: it is not asked again
};

extern TfrmRelacionaFONTESTN *frmRelacionaFONTESTN;
