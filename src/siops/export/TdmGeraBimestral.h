#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

#include "data/SideBySideReads.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "siops/common/RunProgress.h"

class Bimester;

// Computes the bimonthly SIOPS figures and writes the import files: the
// revenue file, then one expense file for each pair of fund-source group and
// health sub-function group that has data. The screen fills the public fields
// and calls CALCULA_ARQUIVO, which handles its own errors and always returns.
// Progress goes to the screen through tela. It runs on the GUI thread and
// lets the screen repaint at every status update, so the screen must stay
// alive until CALCULA_ARQUIVO returns (running() tells whether a run is
// under way).
class TdmGeraBimestral
{
public:
    // Needs the shared data module (dm) and its connections.
    TdmGeraBimestral();
    ~TdmGeraBimestral();
    TdmGeraBimestral(const TdmGeraBimestral &) = delete;
    TdmGeraBimestral &operator=(const TdmGeraBimestral &) = delete;

    QString DATA_INICIAL;        // "01.01.yyyy"
    QString DATA_FINAL;          // dd.mm.yyyy, last day of the bimester
    QString CAMINHO_ARQUIVO;     // output folder text, the start of every file name
    QString BIMESTRE_REF;        // "3º_Bimestre_": its first character is the bimester
    QString FILTRO_ENTIDADE;     // condition spliced into every statement; never assigned
    RunProgress *tela = nullptr; // the screen's progress panel; none reports nothing
    // Decimal separator of the amounts in the files: the system's regional one.
    QString decimalSeparator;
    // Whether a run over local database files reads its statements side by
    // side, each on a thread and an attachment of its own (ParallelFetch),
    // before it works through them as usual; over a server, or switched off,
    // they run one after the other. On unless the process switches it off.
    bool readsSideBySide;

    // DATA_INICIAL, DATA_FINAL and BIMESTRE_REF of a bimester of the year.
    void setBimester(const Bimester &bimester, int ano);

    void CALCULA_ARQUIVO();
    bool running() const { return m_running; }

    // The statements of a run, from the public fields: current-year revenue and
    // expense, and for the sixth bimester next-year revenue, unpaid commitments
    // and next-year expense.
    QString sqlReceita() const;
    QString sqlReceitaSEG() const;
    QString sqlDespesa() const;
    QString sqlRestos() const;
    QString sqlDespesaSEG() const;

    // The result datasets of the last pair computed, for inspection.
    ClientDataSet cdsGeraArquivoRECEITA;
    ClientDataSet cdsGeraArquivoDESPESA;

private:
    void PreparaDados();
    void CriaDadosGeracao();
    void AbreReceitas();
    void AbreDespesas();
    void CarregaParametroFonte();
    void GeraArquivos();
    void GeraDespesasPorSubfuncao(const QString &Filtro, const QString &TextoFonte);
    void GeraArquivoReceita();
    void GeraArquivoDespesa(const QString &TextoFonte, const QString &TextoSubfuncao);
    // InProgress begins a row for Texto (and shows Texto as the status
    // text); any other state ends the current row with it.
    void EscreveStatusGeracao(const QString &Texto, RunProgress::RowState Status);
    void AtualizaGauge(RunProgress::Gauge Gauge, int Valor, bool Incrementa, int Maximo);

    // A result amount and the source column added into it.
    struct Sum
    {
        const char *target;
        const char *source;
    };
    // One pass of accumulation: the source rows whose code the list holds go
    // into the result row of their key, which newLine appends when there is
    // none (without newLine such a source row is left out).
    struct Accumulation
    {
        ClientDataSet &source;
        const char *codeField;
        ClientDataSet &list;
        bool bySourceAndSubFunction; // the key also holds the row's source and sub-function
        std::function<void(const QString &key)> newLine;
        std::vector<Sum> sums;
    };

    void startReads();
    void open(ClientDataSet &cds, const QString &sql);
    void applyFilter(ClientDataSet &cds, const QString &filter);
    void accumulate(ClientDataSet &res, const Accumulation &step);
    void appendExpense(ClientDataSet &source, const QString &key);
    void writeFile(ClientDataSet &rows, const QString &text, bool revenue);
    bool sixthBimester() const;
    QString ano() const;
    QString nextYear() const;

    DataSetProvider dspReceita;
    DataSetProvider dspReceitaSEG;
    DataSetProvider dspDespesa;
    DataSetProvider dspDespesaSEG;
    DataSetProvider dspRestos;
    ClientDataSet cdsReceita;
    ClientDataSet cdsReceitaSEG;
    ClientDataSet cdsDespesa;
    ClientDataSet cdsDespesaSEG;
    ClientDataSet cdsRestos;
    ClientDataSet cdsXMLReceita;
    ClientDataSet cdsXMLDespesa;

    int TIPO = 0;
    int TIPO_COMPLEMENTO = 0;
    int I = 0;
    QString PARAMETRO_FONTE;
    bool m_running = false;
    SideBySideReads m_reads; // the statements being read side by side, during PreparaDados
};
