/*
 * Filter guard. The constructor remembers the dataset's filter text and whether filtering was on,
 * then installs the new filter. restore() puts both back; it runs from the destructor and also
 * from a constructor that throws.
 */
#include "siops/relate/ScopedFilter.h"

#include "dataset/ClientDataSet.h"

ScopedFilter::ScopedFilter(ClientDataSet &dataSet, const QString &filter)
    : m_dataSet(dataSet)
    , m_previousFilter(dataSet.Filter())
    , m_wasFiltered(dataSet.Filtered())
{
    // A constructor that throws runs no destructor, so the old filter is restored here before
    // rethrowing.
    try {
        m_dataSet.setFilter(filter);
        m_dataSet.setFiltered(true);
    } catch (...) {
        restore();
        throw;
    }
}

ScopedFilter::~ScopedFilter()
{
    restore();
}

void ScopedFilter::restore() noexcept
{
    try {
        const DataSetState state = m_dataSet.State();
        if (state == DataSetState::Edit || state == DataSetState::Insert)
            m_dataSet.Cancel();
        // Filtering is switched off before the old text goes back, and it is turned on again only
        // if it was on when the guard was made.
        m_dataSet.setFiltered(false);
        m_dataSet.setFilter(m_previousFilter);
        if (m_wasFiltered)
            m_dataSet.setFiltered(true);
    } catch (...) {
        // A filter that was in force before cannot fail to parse again; nothing more to do.
    }
}
