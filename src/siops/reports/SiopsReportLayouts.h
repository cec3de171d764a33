#pragma once

#include <QString>

#include "report/ReportLayout.h"

class ReportPipeline;

// The four layouts of the SIOPS reports, A4 in millimetres with 6.35 mm
// margins: revenue (RelReceita) and expense (RelDespesa) in portrait, and
// their sixth-bimester forms (RelReceitaSexto, RelDespesaSexto) in landscape
// with the columns of the annual closing. Every page opens with the header
// band: the logo and the client's data, the period label, "page n of m",
// the column headings and a rule. The expense layouts group their rows by
// fund source and, within it, by sub-function, each group opening with a
// shaded bar that carries the totals of the rows that follow. Amounts show
// as "#,0.00;-#,0.00"; the summary carries "TOTAL GERAL" and the grand totals.
//
//     ReportLayout layout = SiopsReportLayouts::expense(true, period, &dm->ppCliente, &dm->ppLogo);
class SiopsReportLayouts
{
public:
    struct Header
    {
        QString period;                   // the period label
        ReportPipeline *client = nullptr; // CLNT1, ENDERE, CGC, MEXER of the client record
        ReportPipeline *logo = nullptr;   // LOGO
    };

    // Over CODRE_FORMATADO, NOME_RECEITA and the revenue amounts.
    static ReportLayout revenue(bool sixth, const Header &header);
    // Over the expense rows ordered by FONTE_RECURSO_STN, SUBFUNCAO and CATEC.
    static ReportLayout expense(bool sixth, const Header &header);

    static const QString amountFormat; // "#,0.00;-#,0.00"
};
