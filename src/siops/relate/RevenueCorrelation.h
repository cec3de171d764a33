#pragma once

#include <optional>

#include <QString>

#include "db/Query.h"

namespace db {
class Connection;
}

// The correlation of revenue codes in the auxiliary database
// (correlacao_receita): the older code of the first current code of the
// entity's state that begins with a prefix. Values go in as parameters.
//
//     RevenueCorrelation correlation(dm->ConexaoPCASP, dm->ESTADO);
//     AutomaticRelating::revenue(cdsRECEITA, cdsXML, std::ref(correlation));
class RevenueCorrelation
{
public:
    RevenueCorrelation(db::Connection &pcasp, const QString &state);

    std::optional<QString> operator()(const QString &prefix);

private:
    db::Query m_query;
    QString m_state;
};
