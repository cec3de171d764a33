/*
 * Checks a year's database for revenue and expense accounts with no CONTA_SIOPS_2016 link, and
 * warns the user about the first kind found. Both counts run through the data module's shared
 * auxiliary query, whose connection is switched by year; total() reruns that query for each count.
 */
#include "data/ContasSemRelacionamento.h"

#include "data/BaseDados.h"
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"

namespace {

int total(db::Query &query, const QString &sql)
{
    query.close();
    query.setSql(sql);
    query.open();
    // A result with no row counts as 0.
    return query.next() ? query.value(QStringLiteral("TOT")).toInt() : 0;
}

void warn(const QString &text)
{
    MensagemBotoes(text, MsgDlgType::Information, ButtonOk);
}

}

bool ContasSemRelacionamento(const QString &Ano)
{
    db::Query &query = dm->qrAux_Atual;
    query.close();
    // Example: with ANO_EXERCICIO 2023, an Ano of "2023" or "" uses Conexao and "2024" uses
    // ConexaoSeg; the query keeps that connection afterwards.
    if (Ano == QString::number(ANO_EXERCICIO) || Ano.isEmpty())
        query.setConnection(dm->Conexao);
    else
        query.setConnection(dm->ConexaoSeg);

    const int revenues =
        total(query,
              QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS R  INNER JOIN RECTAB ON RECTAB.CODRE=R.CODRE WHERE    "
                             "(R.EXTRA='N') AND    ((R.CONTA_SIOPS_2016 IS NULL) OR (R.CONTA_SIOPS_2016 = '')) AND ")
                  + FILTRO_DEDUCAO_UF);
    if (revenues > 0) {
        warn(QStringLiteral("Existem Contas de Receitas sem relacionamento em ") + Ano
             + QStringLiteral("! Acesse o Menu Relacionamento das Tabelas!"));
        // When revenues are found, the warning is shown and expenses are not counted.
        return true;
    }

    // Counts the TABCATEC categories used by a non-extra function '10' entry, either directly in
    // DESDIS or through a DESPES ficha, that have no SIOPS account.
    const int expenses =
        total(query, QStringLiteral(
                         "SELECT COUNT(*) AS TOT FROM TABCATEC AS T WHERE ( "
                         "(EXISTS (SELECT Z.CATEC FROM DESDIS Z WHERE (Z.CATEGORIA = T.CATEGORIA) AND "
                         "(Z.GRUPO = T.GRUPO) AND (Z.MODALIDADE = T.MODALIDADE) AND (Z.ELEMENTO = T.ELEMENTO) AND "
                         "(Z.DESDOBRO = T.DESDOBRO) AND (NOT Z.EXTRA = 'S') AND (Z.FUNCAO = '10'))) or "
                         "(EXISTS (SELECT Z.CATEC FROM DESPES Z INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE "
                         "(Z.CATEGORIA = T.CATEGORIA) AND (Z.GRUPO = T.GRUPO) AND (Z.MODALIDADE = T.MODALIDADE) AND "
                         "(Z.ELEMENTO = T.ELEMENTO) AND (Z.DESDOBRO = T.DESDOBRO) AND (NOT D.EXTRA = 'S') AND "
                         "(D.FUNCAO = '10'))) ) AND (T.CONTA_SIOPS_2016 IS NULL or T.CONTA_SIOPS_2016 = '')"));
    if (expenses > 0) {
        warn(QStringLiteral("Existem Contas de Despesa sem relacionamento em ") + Ano
             + QStringLiteral("! Acesse o Menu Relacionamento das Tabelas!"));
        return true;
    }
    // A true result means a warning was shown.
    return false;
}
