/*
 * Records each progress report of a generation run as one line of text in reports, so a test can
 * compare the whole sequence. Row states and gauges are written under fixed names.
 */
#include "siops/support/RecordingRunProgress.h"

namespace {

QString gaugeName(RunProgress::Gauge gauge)
{
    return gauge == RunProgress::Gauge::Part ? QStringLiteral("Parte") : QStringLiteral("Todos");
}

}

QString RecordingRunProgress::nameOf(RowState state)
{
    // Finished, and any value outside the listed cases, reaches the return after the switch and
    // gives "Concluido".
    switch (state) {
    case RowState::IncorrectData:
        return QStringLiteral("DadosIncorretos");
    case RowState::Written:
        return QStringLiteral("Gerado");
    case RowState::InProgress:
        return QStringLiteral("SendoPreenchido");
    case RowState::NoData:
        return QStringLiteral("NenhumaInformacao");
    case RowState::Finished:
        break;
    }
    return QStringLiteral("Concluido");
}

void RecordingRunProgress::beginRow(const QString &text)
{
    reports << QStringLiteral("begin ") + text;
}

void RecordingRunProgress::endRow(RowState state, std::optional<Counts> counts)
{
    QString report = QStringLiteral("end ") + nameOf(state);
    // Counts become lines/errors: 12 lines and no errors give "end Gerado 12/0".
    if (counts)
        report += QStringLiteral(" %1/%2").arg(counts->lines).arg(counts->errors);
    reports << report;
}

void RecordingRunProgress::markRow(RowState state)
{
    reports << QStringLiteral("mark ") + nameOf(state);
}

void RecordingRunProgress::focusRows()
{
    reports << QStringLiteral("focus");
}

void RecordingRunProgress::setStatusText(const QString &text)
{
    reports << QStringLiteral("status ") + text;
}

void RecordingRunProgress::setGauge(Gauge gauge, std::optional<int> progress, std::optional<int> maximum)
{
    // Progress is joined to the gauge name, and the maximum is its own word: Part, 0 and 2 give
    // "Parte=0 max 2", a maximum alone gives "Parte max 2", and neither gives just "Parte".
    QStringList parts{gaugeName(gauge)};
    if (progress)
        parts.back() += QStringLiteral("=%1").arg(*progress);
    if (maximum)
        parts << QStringLiteral("max %1").arg(*maximum);
    reports << parts.join(u' ');
}

void RecordingRunProgress::stepGauge(Gauge gauge)
{
    reports << gaugeName(gauge) + QStringLiteral("+1");
}

void RecordingRunProgress::letScreenRepaint()
{
    reports << QStringLiteral("repaint");
}
