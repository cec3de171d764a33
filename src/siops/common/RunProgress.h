#pragma once

#include <optional>

#include <QString>

// The progress of a generation run, as its computation reports it: a status
// row for each file or pass, begun with the gear and ended with its state,
// the status text, the gauge of the part under way ("GParte") and the gauge
// of the whole run ("GTodos"). The screen's progress panel shows it
// (GenerationProgress); the computation holds no widget of its own.
//
//     tela->beginRow(text);                    // gear, in view; the current row
//     tela->setGauge(RunProgress::Gauge::Part, 0, 8);
//     tela->stepGauge(RunProgress::Gauge::Part);
//     tela->endRow(RunProgress::RowState::Written, std::nullopt); // green flag, today's date
//     tela->letScreenRepaint();                 // may throw ShutdownRequested
class RunProgress
{
public:
    // The state pictures of the rows, by their number.
    enum class RowState {
        IncorrectData = 0, // red flag
        Written = 1,       // green flag
        InProgress = 2,    // gear
        NoData = 3,        // white flag
        Finished = 4,      // chequered flag
    };
    enum class Gauge { Part, All };
    // What a row counted: the lines of its file ("Ocorrência") and their errors ("Erros").
    struct Counts
    {
        int lines;
        int errors;
    };

    virtual ~RunProgress() = default;

    // Appends a row with text and the gear, brings it into view and makes it the current row.
    virtual void beginRow(const QString &text) = 0;
    // Ends the current row, if any: its state picture, today's date and, when
    // given, its counts.
    virtual void endRow(RowState state, std::optional<Counts> counts) = 0;
    // Gives the current row, if any, another state picture, its cells left as they are.
    virtual void markRow(RowState state) = 0;
    // Gives the rows the keyboard focus.
    virtual void focusRows() = 0;
    // The status text, drawn at once: what the run is writing.
    virtual void setStatusText(const QString &text) = 0;
    // Sets a gauge's progress, then its maximum; either may be left as it is.
    virtual void setGauge(Gauge gauge, std::optional<int> progress, std::optional<int> maximum) = 0;
    virtual void stepGauge(Gauge gauge) = 0;
    // Lets the screen repaint: the pending events but user input go through.
    // Throws ShutdownRequested when the program is ending.
    virtual void letScreenRepaint() = 0;
};
