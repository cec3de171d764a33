/*
 * Finds the older revenue code for a prefix of a current code, within the entity's state, in
 * correlacao_receita. One prepared query and the state are kept for every call.
 */
#include "siops/relate/RevenueCorrelation.h"

RevenueCorrelation::RevenueCorrelation(db::Connection &pcasp, const QString &state)
    : m_query(pcasp)
    , m_state(state)
{
    m_query.setSql(QStringLiteral("select first 1(CODRE_ANT) from correlacao_receita where CODRE_ATUAL like "
                                  ":CODRE_ATUAL AND UF LIKE :UF"));
}

// The query is closed first because a call that found no row returns with the query still open.
// The appended % makes the prefix match any current code that starts with it, and nullopt means no
// row matched.
std::optional<QString> RevenueCorrelation::operator()(const QString &prefix)
{
    m_query.close();
    m_query.setParam(QStringLiteral("CODRE_ATUAL"), prefix + QLatin1Char('%'));
    m_query.setParam(QStringLiteral("UF"), m_state);
    m_query.open();
    if (!m_query.next())
        return std::nullopt;
    const QString older = m_query.value(0).toString();
    m_query.close();
    return older;
}
