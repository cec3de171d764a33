#pragma once

class Report;

// Shows a report with the house settings: preview of the pages one below the
// other at 100 %, text search, PDF proposed when saving (PDF/A, with the
// house as author), spreadsheet export of texts and pictures opened afterwards,
// e-mail, and a blank report when there is no data. While the report walks its
// pipelines (its own and its visible sub-reports'), the views of the datasets
// behind them are detached; they are attached again afterwards, also when the
// report fails (the error goes on to the caller).
void ImprimeRelatorio(Report &report);
