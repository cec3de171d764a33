#pragma once

#include <QString>

class ClientDataSet;

// Narrows a dataset to the records of a filter text while the guard lives,
// and gives the dataset back its own filter when it goes, on every path (an
// edit that a failure left open is cancelled first):
//
//     {
//         ScopedFilter narrowed(cdsDESPESA, "CATEC LIKE '" + text::quoted(catec) + "%'");
//         for (cdsDESPESA.First(); !cdsDESPESA.Eof(); cdsDESPESA.Next())
//             ...
//     }
class ScopedFilter
{
public:
    ScopedFilter(ClientDataSet &dataSet, const QString &filter);
    ~ScopedFilter();
    ScopedFilter(const ScopedFilter &) = delete;
    ScopedFilter &operator=(const ScopedFilter &) = delete;

private:
    void restore() noexcept;

    ClientDataSet &m_dataSet;
    QString m_previousFilter;
    bool m_wasFiltered;
};
