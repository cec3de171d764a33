#pragma once

#include <QString>

#include "report/Report.h"

// The printed list of export errors: a header on every page with the entity,
// the exercise year, the title and the page number, and the list's text as
// one memo that runs over as many pages as it needs. The caller passes the
// text as it stands in the window when the user prints, edits included.
Report errorListReport(const QString &entityName, const QString &address, const QString &taxNumber, const QString &year,
                       const QString &memoText);
