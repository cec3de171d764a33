/*
 * Works out one grid cell's colours and weight from its record number, its column, the record's
 * code and the selection.
 */
#include "siops/relate/CodeColouring.h"

#include "components/Appearance.h"
#include "siops/common/SiopsRowKind.h"

CodeColouring::CodeColouring(QString codeField, ClientDataSet &list, std::function<bool()> listAtHand)
    : m_codeField(std::move(codeField))
    , m_list(&list)
    , m_listAtHand(std::move(listAtHand))
{}

DataSetGrid::CellStyle CodeColouring::operator()(const DataSetGrid::Cell &cell) const
{
    DataSetGrid::CellStyle style;
    style.text = Qt::black;
    style.background = ColorFromBGR(cell.recNo() % 2 != 0 ? Appearance::relatingOddRow : Appearance::relatingEvenRow);
    const bool codeCell = cell.column() == 0;
    if (codeCell) {
        const QString code = cell.text(m_codeField);
        // When the list is not at hand, && skips the list search, so only an empty code is marked
        // as missing.
        if (code.isEmpty() || (m_listAtHand() && !SiopsRowKind::listsCodableCode(*m_list, code)))
            style.background = ColorFromBGR(Appearance::relatingMissingCode);
    }
    if (cell.selected()) {
        // The selected row's code cell keeps its stripe or missing-code colour, so a missing code
        // stays visible on the current row.
        if (!codeCell)
            style.background = ColorFromBGR(Appearance::relatingSelectedRow);
        style.bold = true;
    }
    return style;
}
