#pragma once

#include <QString>
#include <QVariant>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetProvider.h"
#include "siops/export/TTela.h"

class QWidget;
class TEvGauge;

// Computes the bimonthly SIOPS figures and writes the import files: the
// revenue file, then one expense file for each pair of fund-source group and
// health sub-function group that has data. The screen fills the public fields
// and calls CALCULA_ARQUIVO, which handles its own errors and always returns.
// It runs on the GUI thread and lets the screen repaint at every status
// update, so the screen must stay alive until CALCULA_ARQUIVO returns
// (Executando() tells whether a run is under way).
class TdmGeraBimestral
{
public:
    // Needs the shared data module (dm) and its connections.
    TdmGeraBimestral();
    ~TdmGeraBimestral();
    TdmGeraBimestral(const TdmGeraBimestral &) = delete;
    TdmGeraBimestral &operator=(const TdmGeraBimestral &) = delete;

    QString DATA_INICIAL;     // "01.01.yyyy"
    QString DATA_FINAL;       // dd.mm.yyyy, last day of the bimester
    QString CAMINHO_ARQUIVO;  // output folder text, the start of every file name
    QString BIMESTRE_REF;     // "3º_Bimestre_": its first character is the bimester
    QString FILTRO_ENTIDADE;  // condition spliced into every statement; never assigned
    TTela tela;
    // Decimal separator of the amounts in the files: the system's regional one.
    QString SeparadorDecimal;

    void CALCULA_ARQUIVO();
    bool Executando() const { return m_executando; }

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
    void EscreveStatusGeracao(const QString &Texto, const QString &Status);
    void AtualizaControle(const QString &Acao, QWidget *Controle, const QVariant &Valor);
    void AtualizaGauge(TEvGauge *Gauge, int Valor, bool Incrementa, int Maximo);

    void abre(ClientDataSet &cds, const QString &sql);
    void filtra(ClientDataSet &cds, const QString &filtro);
    void acumulaRestos();
    void acumulaDespesaSeguinte();
    void appendDespesa(ClientDataSet &origem, ClientDataSet &lista, const QString &chave);
    void gravaArquivo(ClientDataSet &dados, const QString &texto, bool receita);
    bool sextoBimestre() const;
    QString ano() const;
    QString anoSeguinte() const;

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
    bool m_executando = false;
};
