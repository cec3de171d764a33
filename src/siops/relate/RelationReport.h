#pragma once

#include "report/Report.h"

class ReportPipeline;

// The printed relation of a tab (A4 portrait, margins of 6.35 mm): a report
// whose detail band holds two sub-reports, the revenue relation and the
// expense relation, of which only the page's one shows. Each opens with a
// title band (the entity's logo, name, address, registration number and
// exercise, the title and the page count, and the column headings between two
// rules) and lists one line per record, its SIOPS code grouped 1.1.22.22.22.22.
//
//     Report relatorio = RelationReport::build(RelationReport::Page::Expense, rows, dm->ppCliente, dm->ppLogo);
//     ImprimeRelatorio(relatorio);
class RelationReport
{
public:
    enum class Page { Revenue, Expense };

    // rows: the tab's records (CONTA_SIOPS_FORMATADO, FICHA, CODRE and NOMRE,
    // or CONTA_SIOPS_FORMATADO, CATEC and NOME); client and logo: the entity.
    static Report build(Page page, ReportPipeline &rows, ReportPipeline &client, ReportPipeline &logo);
};
