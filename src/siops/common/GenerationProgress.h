#pragma once

#include <optional>
#include <vector>

#include <QIcon>
#include <QWidget>

#include "siops/common/RunProgress.h"

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QTreeWidget;
class TEvGauge;

// The progress of a generation run as its screen shows it: the status label
// (the file being written), the status list with a state picture on each row,
// and, in a teal band at the bottom, the gauges GParte (the part under way)
// and GTodos (the parts done). The gauges carry the skip tag and keep their own
// look: a teal bar with the percentage centred in bold black Tahoma. The list
// keeps its columns' widths: a long file name loses a part near its start, so
// that its fund source and sub-function still show (StatusListDelegate), and
// the row's tooltip gives it whole.
//
// A row ended with its counts fills the columns after its text with the
// count, the date and the errors (the annual list: "Ocorrência", "Data",
// "Erros"); one ended without, the column after its text with the date (the
// bimonthly list: "Data").
//
//     auto *progress = new GenerationProgress({{"Arquivo Gerado", 440}, {"Data", 80}}, this);
//     progress->addToGaugeBand(btnGeraArq);
//     module.tela = progress;
class GenerationProgress : public QWidget, public RunProgress
{
    Q_OBJECT

public:
    struct Column
    {
        QString title;
        int width;
    };

    explicit GenerationProgress(const std::vector<Column> &columns, QWidget *parent = nullptr);

    QLabel *lblStatus() const { return m_lblStatus; }
    QTreeWidget *lstStatus() const { return m_lstStatus; }
    TEvGauge *GParte() const { return m_gParte; }
    TEvGauge *GTodos() const { return m_gTodos; }
    // Puts a widget (the screen's start button) in the gauge band, right of the gauges.
    void addToGaugeBand(QWidget *widget);
    // Makes the gauge band ("pBase") that high, the two gauges filling it.
    void setGaugeBandHeight(int pixels);
    // Takes the status label out of the panel, for the screen to place it
    // elsewhere; clear() still empties it.
    QLabel *takeLblStatus();
    // Puts the legend of the state pictures under the list ("Panel9"): green
    // flag "Gerado com Sucesso", red flag "Dados incorretos no arquivo", gear
    // "Sendo Preenchido", white flag "Nenhuma Informação Encontrada".
    QWidget *addLegend();
    // Empties the status label and the list, as each run starts.
    void clear();

    void beginRow(const QString &text) override;
    void endRow(RowState state, std::optional<Counts> counts) override;
    void markRow(RowState state) override;
    void focusRows() override;
    void setStatusText(const QString &text) override;
    void setGauge(Gauge gauge, std::optional<int> progress, std::optional<int> maximum) override;
    void stepGauge(Gauge gauge) override;
    void letScreenRepaint() override;

    // The state picture of a row; none for no such row.
    std::optional<RowState> rowState(int row) const;

    static QIcon stateIcon(RowState state);

private:
    QWidget *createGaugeBand();
    TEvGauge *gaugeOf(Gauge gauge) const;
    void setRowState(int row, RowState state);

    QLabel *m_lblStatus;
    QTreeWidget *m_lstStatus;
    TEvGauge *m_gParte = nullptr;
    TEvGauge *m_gTodos = nullptr;
    QWidget *m_gaugeBand = nullptr;
    QHBoxLayout *m_gaugeBandRow = nullptr;
    QVBoxLayout *m_gauges = nullptr;
    QVBoxLayout *m_statusColumn = nullptr;
    int m_currentRow = -1; // the row a run writes to; -1 for none
};
