#pragma once

#include <memory>

#include "report/MemoryPipeline.h"
#include "report/Report.h"

// A grouped report in the manner of the expense reports: header with the
// entity (from a second pipeline, logo included) and "page n of m", column
// headings, groups by source and sub-function with look-ahead totals in
// shaded bars, amounts in "#,0.00;-#,0.00", dotted footer rule, grand totals.
struct SampleExpenseReport
{
    std::unique_ptr<MemoryPipeline> client;
    std::unique_ptr<MemoryPipeline> rows;
    Report report;
};

// rowsPerGroup rows for each of the sources "1.001" and "1.002" and the
// sub-functions 301 and 302; PAGO is 1.5 for every row and EMPENHADO -2.25.
SampleExpenseReport sampleExpenseReport(int rowsPerGroup);
QByteArray sampleLogoPng();
