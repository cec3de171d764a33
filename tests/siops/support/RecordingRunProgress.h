#pragma once

#include <QStringList>

#include "siops/common/RunProgress.h"

// Keeps what a generation run reports, in order, one line per report:
//   "begin <text>", "end Gerado", "end Gerado 12/0" (with counts),
//   "mark NenhumaInformacao", "focus", "status <text>", "repaint",
//   "Parte=0 max 2" (either part may be missing), "Todos+1".
class RecordingRunProgress : public RunProgress
{
public:
    void beginRow(const QString &text) override;
    void endRow(RowState state, std::optional<Counts> counts) override;
    void markRow(RowState state) override;
    void focusRows() override;
    void setStatusText(const QString &text) override;
    void setGauge(Gauge gauge, std::optional<int> progress, std::optional<int> maximum) override;
    void stepGauge(Gauge gauge) override;
    void letScreenRepaint() override;

    static QString nameOf(RowState state);

    QStringList reports;
};
