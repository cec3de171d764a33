#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QLocale>
#include <QString>
#include <QVariant>

#include "data/SideBySideReads.h"
#include "dataset/ClientDataSet.h"
#include "siops/common/RunProgress.h"
#include "siops/export/AnnualImportFile.h"

class Tdm;

// The sections of an annual run. Each one loads its 2016 code list from the
// auxiliary-tables folder, takes the year's amounts and the next year's
// budget of every listed code from the shared data module's datasets into
// its work dataset (saved as its work file after each pass), and writes its
// import file. The screen checks the choices, fills the public fields and
// runs the sections in turn; progress goes to the screen's status list,
// status text and gauges (tela).
//
// Runs on the GUI thread and lets the screen repaint at every status row, so
// the screen must stay alive until a section returns.
class AnnualGeneration
{
public:
    AnnualGeneration();
    // Closes the expense work dataset, which then saves its copy in the current folder.
    ~AnnualGeneration();
    AnnualGeneration(const AnnualGeneration &) = delete;
    AnnualGeneration &operator=(const AnnualGeneration &) = delete;

    QString ano;                        // the exercise as "MERU.INI" gives it
    std::optional<qint64> EMPRESA;      // the entity; none for the consolidated data
    QString CAMINHO;                    // output folder text, the start of every file name
    QString IBGE;                       // municipality code, as typed
    QString infix;                      // AnnualImportFile::infix of the year and the collector version
    QLocale locale = QLocale::system(); // separators of the amounts in the files
    RunProgress *tela = nullptr;        // the screen's progress panel; none reports nothing
    // Whether a run over local database files reads the statements of its
    // passes side by side, each on a thread and an attachment of its own,
    // before it works through them as usual; over a server, or switched off,
    // they run one after the other. On unless the process switches it off.
    bool readsSideBySide;

    // The code list of the section under way and the three work datasets.
    ClientDataSet QrAux1;
    ClientDataSet cdsGERAR_REC;
    ClientDataSet cdsGERAR_DES;
    ClientDataSet cdsGERAR_DES_SUB;

    // Make a section's work dataset anew, empty, and its work file with it.
    void CRIA_XML_RECEITA();
    void CRIA_XML_DESPESA();
    void CRIA_XML_DESPESA_SUB();

    // Runs the sections in turn. False when the run must stop: a list file or
    // the next year's database is missing, or a line of an import file could
    // not be written; the user has been told, and the sections after it do not
    // run. Other failures raise, an import file that cannot be made among them.
    bool runSections(const std::vector<AnnualFileKind> &kinds);

    // The status list: InProgress opens a row for ARQ and focuses the
    // list, NoData marks the current row as having found nothing,
    // any other state fills its count, date and error cells and gives it that state.
    void ESCREVE_ESTATUS(const QString &ARQ, RunProgress::RowState CONDICAO, int QuantasLin, int Erros);

    // " EMPRESA = 12 " for entity 12; empty for the consolidated data.
    QString entityFilter() const;

    // The counts of related revenue records of the year and of related expense categories.
    static QString revenueCountSql(const QString &year);
    static QString expenseCountSql();
    // The statement of pass 1 to 6, per entity or consolidated.
    static QString passSql(int pass, bool perEntity);

    static QString codeListFile(AnnualFileKind kind);

private:
    // A value of the source row copied into a work column.
    struct Copy
    {
        const char *work;
        const char *source;
    };
    struct Pass
    {
        int number;
        const char *status;
        bool nextYear;
        ClientDataSet Tdm::*dataSet;
        const char *matchColumn;
        std::vector<Copy> copies;
    };

    static const std::vector<Pass> &passesOf(AnnualFileKind kind);
    static std::map<QString, QVariant> period(int year);
    ClientDataSet &workOf(AnnualFileKind kind);
    void startReads(const std::vector<AnnualFileKind> &kinds);
    bool runSection(AnnualFileKind kind);
    bool runPass(const Pass &pass, AnnualFileKind kind);
    bool openPassData(const Pass &pass, int year);
    bool takeYear(const Pass &pass, AnnualFileKind kind, ClientDataSet &data);
    void takeNextYear(const Pass &pass, AnnualFileKind kind, ClientDataSet &data);
    void appendFromList(ClientDataSet &work, AnnualFileKind kind, const QString &code);
    void copy(ClientDataSet &work, AnnualFileKind kind, const Copy &what, ClientDataSet &data);
    bool writeImportFile(AnnualFileKind kind);
    void showRowsDone(int done, int rows);

    SideBySideReads m_reads; // the statements of the passes, during runSections
};
