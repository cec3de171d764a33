#pragma once

#include <QString>

// The status list of a generation run, as the computation reports to it: one
// row per file, each with a state picture. The screen's progress panel shows
// it; the computation creates no widgets of its own.
class GenerationStatusList
{
public:
    // The state pictures, by number.
    enum State {
        DadosIncorretos = 0,   // red flag
        Gerado = 1,            // green flag
        SendoPreenchido = 2,   // gear
        NenhumaInformacao = 3, // white flag
        Concluido = 4,         // chequered flag
    };

    virtual ~GenerationStatusList() = default;

    // Appends a row with its text in the first column and brings it into view; returns the row.
    virtual int addRow(const QString &text, int state) = 0;
    virtual void setRowState(int row, int state) = 0;
    virtual void setRowText(int row, int column, const QString &text) = 0;
    // Gives the list the keyboard focus.
    virtual void focusList() = 0;
};
