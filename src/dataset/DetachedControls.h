#pragma once

#include "dataset/ClientDataSet.h"

// Stops the grids over a dataset from following it while a loop walks its
// records, and lets them follow again when the guard goes, on every path, so
// that they repaint once, at the end:
//
//     {
//         DetachedControls detached(cdsDESPESA);
//         for (cdsDESPESA.First(); !cdsDESPESA.Eof(); cdsDESPESA.Next())
//             ...
//     }
class DetachedControls
{
public:
    explicit DetachedControls(ClientDataSet &dataSet)
        : m_dataSet(dataSet)
    {
        m_dataSet.DisableControls();
    }
    ~DetachedControls() { m_dataSet.EnableControls(); }
    DetachedControls(const DetachedControls &) = delete;
    DetachedControls &operator=(const DetachedControls &) = delete;

private:
    ClientDataSet &m_dataSet;
};
