#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>

#include <QDate>
#include <QString>
#include <QVariant>

#include "data/DataSetPipeline.h"
#include "data/SideBySideReads.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"

struct ReportLayout;
class ReportPipeline;
namespace db {
class Connection;
}

// The data module behind the SIOPS reports. Creating it loads the SIOPS
// revenue and expense code lists of the auxiliary-tables folder, which the
// reports take their descriptions from; it also hosts the expense records of
// the health function that the fund-source screen edits (cdsFichas). The
// report dialog and the fund-source screen each create their own instance,
// which lives as long as its owner.
//
// The report dialog fills the public fields and calls IMPRIMIR, which runs
// the revenue or the expense report of the period and shows it in the
// preview; in the sixth bimester the reports add the unpaid commitments and
// the next year's budget, read from the next year's database:
//
//     dmRelatorio->relatorio = "Despesa";
//     dmRelatorio->BIMESTRE = "6";
//     dmRelatorio->dataIni = QDate(2019, 1, 1);
//     dmRelatorio->dataFim = QDate(2019, 12, 31);
//     dmRelatorio->IMPRIMIR();
class TdmRelatorio
{
public:
    // Sets dmRelatorio, then loads both code lists. A list that is missing or
    // damaged raises its file error, and dmRelatorio is empty again.
    TdmRelatorio();
    ~TdmRelatorio();
    TdmRelatorio(const TdmRelatorio &) = delete;
    TdmRelatorio &operator=(const TdmRelatorio &) = delete;

    QString relatorio; // "Receita" or "Despesa": the report IMPRIMIR runs
    QString ANO;       // exercise year as text (revenue only)
    QString DTF_R;     // last day of the period as dd.mm.yyyy (revenue only)
    QString BIMESTRE;  // the bimester digit, "1" to "6"
    QDate dataIni;     // 1 January
    QDate dataFim;     // last day of the period

    // Runs before the module shows anything, a message or the preview: the
    // report dialog closes its wait window there, so that nothing waits
    // behind a busy cursor.
    std::function<void()> beforeShowing;

    // Whether a report over local database files reads its statements side
    // by side, each on a thread and an attachment of its own, before it works
    // through them as usual; over a server, or switched off, they run one
    // after the other. On unless the process switches it off.
    bool readsSideBySide;

    // Shows the report in the preview, or tells the user why not (the next
    // year's database missing in the sixth bimester, codes without a
    // relation). Database errors go on to the caller.
    void IMPRIMIR();

    // The statements of a run, from the fields (and, for the expense rows,
    // the fund-source condition of the last run).
    QString sqlReceita(bool sixth) const;
    QString sqlReceitaSEG() const;
    QString sqlDespesa(bool sixth) const;
    static QString sqlRestos();
    QString sqlDespesaSEG() const;
    static QString sqlRevenueAccounts();
    static QString sqlExpenseAccounts();
    // The condition on D.FONTE_STN for a value of CADCLI.SIOPS_FONTE.
    static QString sourceFilter(const QString &sourceSetting);

    // The SIOPS code lists ("SIOPS_RECEITA_2018.XML", "SIOPS_DESPESA_2018.XML").
    ClientDataSet cdsXMLReceita;
    ClientDataSet cdsXMLDespesa;

    // Expense records on dm->Conexao. Their fields are fixed; the owner sets the
    // statement. A changed record is written back as an update of DESDIS that
    // finds its row by FICHA alone.
    DataSetProvider dspFichas;
    ClientDataSet cdsFichas;

    // The rows of the reports: the current year's on dm->Conexao, the next
    // year's on dm->ConexaoSeg. The formatted codes and descriptions are
    // filled in memory when they open, and never written back.
    DataSetProvider dspDespesa;
    DataSetProvider dspReceita;
    DataSetProvider dspRestos;
    DataSetProvider dspDespesaSEG;
    DataSetProvider dspReceitaSEG;
    ClientDataSet cdsDespesa;
    ClientDataSet cdsReceita;
    ClientDataSet cdsRestos;
    ClientDataSet cdsDespesaSEG;
    ClientDataSet cdsReceitaSEG;
    DataSetPipeline ppDespesa{cdsDespesa, false};
    DataSetPipeline ppDBReceita{cdsReceita, false};

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    void ImprimeReceita();
    void ImprimeReceitaSexto();
    void ImprimeDespesa();
    void ImprimeDespesaSexto();
    // The sixth bimester's unpaid commitments and next year's allotment merged into cdsAux.
    void addUnprocessedCommitments();
    void appendUnprocessedRow(double unprocessed);
    void addNextYearAllotment();
    Field &auxField(const char *nome);
    bool VerificaRelacionamento(const QString &type);
    void CarregaFiltroFonte();
    void cdsReceitaAfterOpen();
    void cdsDespesaAfterOpen();
    // The period label that the preview of every report shows.
    QString RelDespesaPreviewFormCreate() const;

    void warn(const QString &text);
    void startReads(bool revenue);
    bool hasUnrelated(db::Connection &connection, const QString &readName, const QString &sql);
    std::map<QString, QVariant> period() const;
    void open(ClientDataSet &cds, const QString &sql, const QString &indice);
    // Fills a code column's formatted code and description from a code list.
    void fillCodes(ClientDataSet &cds, const char *code, ClientDataSet &list, const char *formatted, const char *nome);
    void print(const ReportLayout &layout, ReportPipeline &pipeline, const QString &title);
    bool sixth() const { return BIMESTRE == QLatin1String("6"); }
    QString nextYear() const;

    QString PARAMETRO_FONTE_TOTAL;
    // The statements of the report under way, when they are read side by side.
    SideBySideReads m_reads;
    // The fund-source setting read ahead of its turn for the expense statement
    // read side by side, and the error of that reading, for when its turn comes.
    bool m_filterReadEarly = false;
    std::exception_ptr m_filterError;
    // The merged sixth-bimester rows, for one report run only.
    std::unique_ptr<ClientDataSet> cdsAux;
};

extern TdmRelatorio *dmRelatorio;
