/*
 * Holds a table in memory and lets callers browse, edit, filter, sort and search it. open() turns
 * a DataPacket from a provider, a file, another dataset or the field definitions into owned rows
 * (m_rows, in natural order), then derives m_view: the rows that are not deleted and pass the
 * filter, in index order. The cursor moves over m_view. Edit and Insert work on the m_buffer copy,
 * and Post writes it back while marking row states, so the rows themselves form the change log
 * that ApplyUpdates hands to the provider and that Data and SaveToFile write out as packets.
 * Calculated fields are filled by the OnCalcFields hook while the state is CalcFields and
 * m_calcRow names the target row. Listeners hear changes through the notify methods, which
 * DisableControls defers into one dataSetChanged.
 */
#include "dataset/ClientDataSet.h"

#include <algorithm>

#include <QScopedValueRollback>

#include "dataset/DataPacketReader.h"
#include "dataset/DataPacketWriter.h"
#include "dataset/DataSetListener.h"
#include "dataset/DataSetProvider.h"
#include "dataset/DatasetError.h"
#include "dataset/FieldValue.h"
#include "platform/WindowsPath.h"

namespace {

// Two nulls are equal and a null never equals a value; otherwise the values compare by the field's
// type. postEdit uses this to tell whether an edit changed anything.
bool sameValue(const QVariant &a, const QVariant &b, FieldType type)
{
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || FieldValue::compare(a, b, type) == 0;
}

// Whether a packet column of type given may fill a persistent field of type wanted: the same type,
// both text, both numeric or both Date/DateTime. For example, a DateTime column may fill a Date
// field, and takeRows converts its values.
bool compatible(FieldType wanted, FieldType given)
{
    if (wanted == given)
        return true;
    auto isDate = [](FieldType t) { return t == FieldType::Date || t == FieldType::DateTime; };
    return (FieldValue::isText(wanted) && FieldValue::isText(given))
           || (FieldValue::isNumeric(wanted) && FieldValue::isNumeric(given)) || (isDate(wanted) && isDate(given));
}

// Whether the fields are the packet's columns in their order and types.
bool sameColumns(const DataPacket &packet, const std::vector<FieldDef> &defs, const std::vector<int> &sourceOf)
{
    bool same = defs.size() == packet.fields.size();
    for (size_t f = 0; same && f < defs.size(); ++f)
        same = sourceOf[f] == static_cast<int>(f) && defs[f].type == packet.fields[f].type;
    return same;
}

// The packet is the caller's own: its values move into the rows, whole when
// the fields are the packet's columns in their order and types.
std::vector<std::unique_ptr<DataRow>> takeRows(DataPacket &packet, const std::vector<FieldDef> &defs,
                                               const std::vector<int> &sourceOf)
{
    // whole lets a row's value vector move over as it is, with no copy per field.
    const bool whole = sameColumns(packet, defs, sourceOf);
    // Counts how many fields read each column. A column read by one field is moved out; one read
    // by several is copied, so it is still there for the next reader.
    std::vector<int> uses(packet.fields.size(), 0);
    for (int source : sourceOf)
        if (source >= 0)
            ++uses[source];
    auto take = [&](std::vector<QVariant> &from, size_t field) {
        int source = sourceOf[field];
        // Calculated fields (-1) and columns past a short row's end get null; calculate fills the
        // calculated ones afterwards.
        if (source < 0 || static_cast<size_t>(source) >= from.size())
            return QVariant();
        // Types differ only where compatible allowed it in mapFields, so the value is converted to
        // the field's own type.
        if (defs[field].type != packet.fields[source].type)
            return FieldValue::convert(from[source], defs[field].type);
        if (uses[source] == 1)
            return std::move(from[source]);
        return from[source];
    };
    auto takeAll = [&](std::vector<QVariant> &from) {
        // The row's own size is checked too: a row shorter than the columns takes the per-field
        // path, which pads it with nulls.
        if (whole && from.size() == defs.size())
            return std::move(from);
        std::vector<QVariant> values(defs.size());
        for (size_t f = 0; f < defs.size(); ++f)
            values[f] = take(from, f);
        return values;
    };
    std::vector<std::unique_ptr<DataRow>> rows;
    rows.reserve(packet.rows.size());
    for (DataRow &source : packet.rows) {
        auto row = std::make_unique<DataRow>();
        row->state = source.state;
        row->values = takeAll(source.values);
        // Only rows that carry prior values (those the change log modified or deleted) keep an
        // original; empty means none.
        if (!source.original.empty())
            row->original = takeAll(source.original);
        rows.push_back(std::move(row));
    }
    return rows;
}

}

ClientDataSet::ClientDataSet() = default;

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::requireActive() const
{
    if (!Active())
        throw DatasetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void ClientDataSet::requireNotEmpty() const
{
    if (m_view.empty())
        throw DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

// Posts a pending edit or insert before an operation that moves or reorders the cursor, so the
// edit is not lost; a failing Post throws and stops the caller before it acts.
void ClientDataSet::checkBrowseMode()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
}

// Throws in every case, which lets FieldByName dereference the pointer right after calling it.
void ClientDataSet::fieldNotFound(const QString &name) const
{
    const QString text = QStringLiteral("Field '%1' not found").arg(name);
    throw DatasetError(m_name.isEmpty() ? text : m_name + QStringLiteral(": ") + text);
}

// Matches names case-insensitively and returns the first match.
Field *ClientDataSet::FindField(const QString &name)
{
    for (auto &field : m_fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field &ClientDataSet::FieldByName(const QString &name)
{
    Field *field = FindField(name);
    if (!field)
        fieldNotFound(name);
    return *field;
}

// Names are stored upper-cased, so "ficha" and "FICHA" are one parameter and the later value wins.
void ClientDataSet::setParam(const QString &name, const QVariant &value)
{
    m_params[name.toUpper()] = value;
}

// ---- opening and closing ----

void ClientDataSet::Open()
{
    // An active dataset is left alone, so a new command text or new parameters take effect only
    // after Close.
    if (Active())
        return;
    if (!m_provider)
        throw DatasetError(QStringLiteral("%1: Missing data provider or data packet").arg(m_name));
    // No source file is named, so field errors use the generic messages.
    open(m_provider->fetch(m_commandText, m_params), {});
}

// Only Data definitions become packet columns; mapFields adds the calculated ones back.
void ClientDataSet::CreateDataSet()
{
    DataPacket packet;
    for (const FieldDef &def : m_defs)
        if (def.kind == FieldKind::Data)
            packet.fields.push_back(def);
    if (packet.fields.empty())
        throw DatasetError(QStringLiteral("Nenhum campo definido para criar o conjunto de dados %1.").arg(m_name));
    // The definitions are the source here, in their own order.
    const QScopedValueRollback persistent(m_persistent, true);
    open(std::move(packet), {});
}

void ClientDataSet::setData(DataPacket packet)
{
    open(std::move(packet), {});
}

void ClientDataSet::setDetachedData(DataPacket packet)
{
    // open sets m_detached only after it succeeds.
    open(std::move(packet), {}, true);
}

void ClientDataSet::LoadFromFile(const QString &path)
{
    // A non-empty file name makes mapFields use the messages that name the file.
    open(DataPacketReader::readFile(path), WindowsPath::forMessage(path));
}

void ClientDataSet::SaveToFile(const QString &path)
{
    // Posts a pending edit first, so the file holds it. naturalOrder includes deleted rows and
    // their originals, and the filter is ignored.
    checkBrowseMode();
    std::vector<DataRow *> rows = naturalOrder();
    // A list saved while an index is active reads back in that order.
    if (!m_index.isEmpty())
        m_index.sort(rows);
    DataPacketWriter::writeFile(path, packetOf(rows));
}

// Builds the definitions for a packet and, in sourceOf, the packet column that each definition
// reads, or -1 for a calculated one. Without persistence, the packet's columns replace the data
// definitions: packet (A,B) plus calculated C gives definitions A,B,C and sourceOf 0,1,-1. With
// persistence, m_defs stay, each data field takes the column whose name matches
// case-insensitively, and a missing or incompatible column throws.
std::vector<FieldDef> ClientDataSet::mapFields(const DataPacket &packet, std::vector<int> &sourceOf,
                                               const QString &sourceFile) const
{
    std::vector<FieldDef> defs;
    sourceOf.clear();
    if (!m_persistent) {
        for (size_t i = 0; i < packet.fields.size(); ++i) {
            defs.push_back(packet.fields[i]);
            sourceOf.push_back(static_cast<int>(i));
        }
        for (const FieldDef &def : m_defs) {
            if (def.kind == FieldKind::Calculated) {
                defs.push_back(def);
                sourceOf.push_back(-1);
            }
        }
        return defs;
    }
    for (const FieldDef &def : m_defs) {
        defs.push_back(def);
        if (def.kind == FieldKind::Calculated) {
            sourceOf.push_back(-1);
            continue;
        }
        auto it = std::find_if(packet.fields.begin(), packet.fields.end(),
                               [&](const FieldDef &f) { return f.name.compare(def.name, Qt::CaseInsensitive) == 0; });
        if (it == packet.fields.end()) {
            if (!sourceFile.isEmpty())
                throw DatasetError(QStringLiteral("O arquivo \"%1\" não tem a coluna %2.").arg(sourceFile, def.name));
            fieldNotFound(def.name);
        }
        if (!compatible(def.type, it->type)) {
            if (!sourceFile.isEmpty())
                throw DatasetError(
                    QStringLiteral("O arquivo \"%1\" traz a coluna %2 com um tipo diferente do esperado.")
                        .arg(sourceFile, def.name));
            const QString text = QStringLiteral("Field '%1' is not of the expected type").arg(def.name);
            throw DatasetError(m_name.isEmpty() ? text : m_name + QStringLiteral(": ") + text);
        }
        // The field keeps its own type from m_defs, which may differ from the column's; takeRows
        // converts the values.
        sourceOf.push_back(static_cast<int>(it - packet.fields.begin()));
    }
    return defs;
}

void ClientDataSet::open(DataPacket packet, const QString &sourceFile, bool detached)
{
    // mapFields, takeRows, the index and the filter all work on locals, so the dataset is
    // untouched until Close.
    std::vector<int> sourceOf;
    std::vector<FieldDef> defs = mapFields(packet, sourceOf, sourceFile);
    std::vector<std::unique_ptr<DataRow>> rows = takeRows(packet, defs, sourceOf);
    DataSetIndex index = DataSetIndex(m_indexFieldNames, defs);
    std::optional<FilterExpression> filter;
    if (m_filtered && !m_filter.trimmed().isEmpty())
        filter.emplace(m_filter, defs, m_filterCaseInsensitive);

    // Everything that can fail is done: only now does the old content go.
    Close();
    m_detached = detached;
    m_defs = std::move(defs);
    m_rows = std::move(rows);
    m_index = std::move(index);
    m_filterExpression = std::move(filter);
    // Each Field refers to a position in m_defs, so the fields are made only after the new
    // definitions are in place.
    makeFields();
    m_state = DataSetState::Browse;
    // Calculated values are filled before the view is built, so a filter or index on a calculated
    // field sees them.
    calculateAll();
    rebuildView(false);
    // The AfterOpen hook runs with the cursor on the first record, before listeners hear of the
    // new content.
    if (m_afterOpen)
        m_afterOpen(*this);
    notifyChanged();
}

// The old Field objects are destroyed here, so a Field pointer or reference taken before an open
// does not survive it.
void ClientDataSet::makeFields()
{
    m_fields.clear();
    for (size_t i = 0; i < m_defs.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, static_cast<int>(i)));
}

// Does nothing when inactive. A pending edit is discarded, not posted. Definitions, filter text
// and index names are kept for the next opening.
void ClientDataSet::Close()
{
    if (!Active())
        return;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Cancel();
    // Saving comes before the rows are cleared. After the Cancel above, SaveToFile's own check
    // finds the dataset in Browse state.
    if (!m_fileName.isEmpty() && (ChangeCount() > 0 || !WindowsPath::fileExists(m_fileName)))
        SaveToFile(m_fileName);
    m_state = DataSetState::Inactive;
    m_detached = false;
    m_view.clear();
    m_rows.clear();
    m_fields.clear();
    m_filterExpression.reset();
    m_cursor = 0;
    m_bof = m_eof = true;
    notifyChanged();
}

// The rows are dropped outright rather than marked Deleted, so ChangeCount becomes 0 and
// ApplyUpdates sends nothing for them; the dataset stays open with the same fields.
void ClientDataSet::EmptyDataSet()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Cancel();
    m_view.clear();
    m_rows.clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    notifyChanged();
}

// ---- calculated fields ----

void ClientDataSet::calculate(DataRow &row)
{
    if (!m_onCalcFields)
        return;
    bool any = false;
    for (size_t f = 0; f < m_defs.size(); ++f) {
        if (m_defs[f].kind == FieldKind::Calculated) {
            row.values[f] = QVariant();
            any = true;
        }
    }
    if (!any)
        return;
    // While the hook runs, currentValue and setCurrentValue work on this row. The rollbacks
    // restore the state and the row even if the hook throws.
    const QScopedValueRollback state(m_state, DataSetState::CalcFields);
    const QScopedValueRollback calcRow(m_calcRow, &row);
    m_onCalcFields(*this);
}

void ClientDataSet::calculateAll()
{
    for (auto &row : m_rows)
        calculate(*row);
}

// ---- the view: filter and order ----

bool ClientDataSet::passesFilter(const DataRow &row) const
{
    // With no compiled filter, every row passes.
    return !m_filterExpression || m_filterExpression->matches(row);
}

// Deleted rows never enter the view. With keepCurrent, the same record stays current after a
// reorder: if row R sat at position 3 and the new index puts it first, the cursor becomes 0.
// Otherwise, or when R no longer passes, the cursor goes to the first record with Bof set.
void ClientDataSet::rebuildView(bool keepCurrent)
{
    // m_cursor is valid only while the view is not empty.
    DataRow *current = keepCurrent && !m_view.empty() ? m_view[m_cursor] : nullptr;
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (auto &row : m_rows)
        if (row->state != RowState::Deleted && passesFilter(*row))
            m_view.push_back(row.get());
    if (!m_index.isEmpty())
        m_index.sort(m_view);
    auto it = current ? std::find(m_view.begin(), m_view.end(), current) : m_view.end();
    if (it != m_view.end()) {
        m_cursor = static_cast<int>(it - m_view.begin());
        m_bof = m_eof = false;
    } else {
        m_cursor = 0;
        m_bof = true;
        m_eof = m_view.empty();
    }
}

// The text is always stored. It is compiled and applied only while the dataset is active and
// Filtered, and blank text means no filter; the cursor then goes to the first record.
void ClientDataSet::setFilter(const QString &filter)
{
    if (Active())
        checkBrowseMode();
    m_filter = filter;
    if (Active() && m_filtered) {
        m_filterExpression.reset();
        if (!m_filter.trimmed().isEmpty())
            m_filterExpression.emplace(m_filter, m_defs, m_filterCaseInsensitive);
        rebuildView(false);
        notifyChanged();
    }
}

// Turning the filter off drops the compiled expression; turning it on compiles the stored text.
// Either way the view is rebuilt from the first record.
void ClientDataSet::setFiltered(bool filtered)
{
    if (Active())
        checkBrowseMode();
    m_filtered = filtered;
    if (Active()) {
        m_filterExpression.reset();
        if (m_filtered && !m_filter.trimmed().isEmpty())
            m_filterExpression.emplace(m_filter, m_defs, m_filterCaseInsensitive);
        rebuildView(false);
        notifyChanged();
    }
}

void ClientDataSet::setFilterCaseInsensitive(bool caseInsensitive)
{
    // When active and filtered, setFiltered(true) recompiles the filter with the new case option;
    // otherwise the flag is only stored.
    m_filterCaseInsensitive = caseInsensitive;
    if (Active() && m_filtered)
        setFiltered(true);
}

void ClientDataSet::setIndexFieldNames(const QString &fieldNames)
{
    // Keeps the current record current under the new order. When inactive, the names are only
    // stored and are used at the next open.
    if (Active()) {
        checkBrowseMode();
        m_index = DataSetIndex(fieldNames, m_defs);
        m_indexFieldNames = fieldNames;
        rebuildView(true);
        notifyChanged();
    } else {
        m_indexFieldNames = fieldNames;
    }
}

// ---- cursor ----

int ClientDataSet::RecNo() const
{
    return m_view.empty() ? 0 : m_cursor + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    // A pending edit is posted even when recNo is out of range and the cursor does not move.
    checkBrowseMode();
    if (recNo >= 1 && recNo <= RecordCount())
        setCursor(recNo - 1);
}

// Callers pass a position inside m_view.
void ClientDataSet::setCursor(int position)
{
    m_cursor = position;
    m_bof = m_eof = false;
    notifyCursor();
}

// Bof is set after First, and Eof only when there are no records.
void ClientDataSet::First()
{
    checkBrowseMode();
    m_cursor = 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyCursor();
}

void ClientDataSet::Last()
{
    checkBrowseMode();
    // Eof is set after Last, and Bof only when there are no records.
    m_cursor = m_view.empty() ? 0 : static_cast<int>(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    notifyCursor();
}

// At the last record, Eof is set without moving or notifying: with 3 records and cursor 2, Eof
// becomes true and the cursor stays at 2, which ends a First/Eof/Next loop after the last record.
void ClientDataSet::Next()
{
    checkBrowseMode();
    if (m_cursor + 1 < static_cast<int>(m_view.size())) {
        ++m_cursor;
        m_bof = false;
        notifyCursor();
    } else {
        m_eof = true;
    }
}

// At the first record, Bof is set without moving or notifying.
void ClientDataSet::Prior()
{
    checkBrowseMode();
    if (m_cursor > 0) {
        --m_cursor;
        m_eof = false;
        notifyCursor();
    } else {
        m_bof = true;
    }
}

// ---- values ----

QVariant ClientDataSet::currentValue(int field) const
{
    switch (m_state) {
    case DataSetState::Edit:
    case DataSetState::Insert:
        return m_buffer.values[field];
    case DataSetState::CalcFields:
        return m_calcRow->values[field];
    case DataSetState::Inactive:
        return {};
    case DataSetState::Browse:
        break;
    }
    return m_view.empty() ? QVariant() : m_view[m_cursor]->values[field];
}

// An out-of-range position or field gives null rather than throwing.
QVariant ClientDataSet::valueAt(int position, int field) const
{
    if (position < 0 || position >= RecordCount() || field < 0 || field >= FieldCount())
        return {};
    return m_view[position]->values[field];
}

// In CalcFields only calculated fields may be written, straight into the row. Otherwise only data
// fields that are not read-only, and only in Edit or Insert. The value is converted before the
// size check: a 12-character text for a String field of size 10 throws and leaves the buffer as it
// was. A size of 0 sets no limit.
void ClientDataSet::setCurrentValue(int field, const QVariant &value)
{
    requireActive();
    const FieldDef &def = m_defs[field];
    if (m_state == DataSetState::CalcFields) {
        if (def.kind != FieldKind::Calculated)
            throw DatasetError(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
        m_calcRow->values[field] = FieldValue::convert(value, def.type);
        return;
    }
    if (def.kind == FieldKind::Calculated || def.readOnly)
        throw DatasetError(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
    QVariant converted = FieldValue::convert(value, def.type);
    if (def.type == FieldType::String && def.size > 0 && converted.isValid() && converted.toString().size() > def.size)
        throw DatasetError(QStringLiteral("O valor \"%1\" não cabe no campo %2, de %3 caracteres.")
                               .arg(converted.toString(), def.name)
                               .arg(def.size));
    m_buffer.values[field] = std::move(converted);
}

// ---- editing ----

void ClientDataSet::Edit()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (m_view.empty()) {
        Insert();
        return;
    }
    // Delete cancels before removing a row, so the row that m_editRow points to stays in m_rows
    // until the edit ends.
    m_editRow = m_view[m_cursor];
    m_buffer.values = m_editRow->values;
    m_state = DataSetState::Edit;
}

void ClientDataSet::Insert()
{
    startInsert(false);
}

void ClientDataSet::Append()
{
    startInsert(true);
}

// A pending edit is posted first. If the BeforeInsert hook throws, the state stays Browse. Whether
// the record appends or inserts is decided at Post from m_appending.
void ClientDataSet::startInsert(bool append)
{
    checkBrowseMode();
    if (m_beforeInsert)
        m_beforeInsert(*this);
    m_buffer = DataRow();
    m_buffer.values.resize(m_defs.size());
    m_appending = append;
    m_state = DataSetState::Insert;
}

// Only data fields are checked, and null counts as missing. A failure throws and keeps Edit or
// Insert, so the caller can fill the field or Cancel.
void ClientDataSet::Post()
{
    requireActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
    for (size_t f = 0; f < m_defs.size(); ++f)
        if (m_defs[f].kind == FieldKind::Data && m_defs[f].required && !m_buffer.values[f].isValid())
            throw DatasetError(QStringLiteral("Field '%1' must have a value").arg(m_defs[f].name));
    if (m_state == DataSetState::Edit)
        postEdit();
    else
        postInsert();
}

// Only data fields are compared. When none differ, the row is untouched and the state simply
// returns to Browse, with no notification.
void ClientDataSet::postEdit()
{
    DataRow *row = m_editRow;
    bool changed = false;
    for (size_t f = 0; f < m_defs.size(); ++f)
        if (m_defs[f].kind == FieldKind::Data && !sameValue(row->values[f], m_buffer.values[f], m_defs[f].type))
            changed = true;
    m_state = DataSetState::Browse;
    m_editRow = nullptr;
    if (!changed)
        return;
    // The original is taken only when an Unchanged row first changes, so after several edits it
    // still holds the values as loaded or merged; Inserted rows keep none.
    if (row->state == RowState::Unchanged) {
        row->original = row->values;
        row->state = RowState::Modified;
    }
    // Calculated fields are not copied from the buffer; calculate recomputes them.
    for (size_t f = 0; f < m_defs.size(); ++f)
        if (m_defs[f].kind == FieldKind::Data)
            row->values[f] = m_buffer.values[f];
    calculate(*row);

    // The edited row is still at the cursor, because every cursor move posts or cancels the edit
    // first.
    const size_t position = static_cast<size_t>(m_cursor);
    // With an index, the row stays put if it still sorts between its neighbours. For an index on
    // NAME with neighbours "B" and "D", changing the row from "A" to "C" keeps it in place, while
    // changing it to "E" moves it.
    const bool ordered = m_index.isEmpty()
                         || ((position == 0 || m_index.compare(*m_view[position - 1], *row) <= 0)
                             && (position + 1 >= m_view.size() || m_index.compare(*row, *m_view[position + 1]) <= 0));
    if (ordered && passesFilter(*row)) {
        notifyRecord(m_cursor);
        return;
    }
    // The row is removed from the view. If it still passes the filter, it goes after any equal
    // keys and the cursor follows it; this path is reached only with an index, since without one
    // the row leaves only by failing the filter.
    m_view.erase(m_view.begin() + m_cursor);
    if (passesFilter(*row)) {
        placeInView(row, m_index.upperBound(m_view, *row));
    } else if (m_cursor >= static_cast<int>(m_view.size())) {
        // The record left the filter: the cursor stays where it was, on the next record.
        m_cursor = std::max(0, static_cast<int>(m_view.size()) - 1);
        m_eof = m_view.empty();
    }
    // The view's order or size may have changed, so listeners get a full change rather than one
    // record.
    notifyChanged();
}

void ClientDataSet::placeInView(DataRow *row, size_t position)
{
    // The cursor moves onto the placed row.
    m_view.insert(m_view.begin() + static_cast<std::ptrdiff_t>(position), row);
    m_cursor = static_cast<int>(position);
    m_bof = m_eof = false;
}

void ClientDataSet::postInsert()
{
    // The posted record becomes a new owned row in the Inserted state, with no original.
    auto owned = std::make_unique<DataRow>(m_buffer);
    owned->state = RowState::Inserted;
    owned->original.clear();
    DataRow *row = owned.get();
    // Browse is set before calculate, so its rollback returns the state to Browse.
    m_state = DataSetState::Browse;
    calculate(*row);
    // Appends, or inserts into an empty view, go to the end of the natural order; Insert goes
    // before the current record's row.
    if (m_appending || m_view.empty()) {
        m_rows.push_back(std::move(owned));
    } else {
        DataRow *before = m_view[m_cursor];
        // The current record is always found, because every view entry points into m_rows.
        auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto &r) { return r.get() == before; });
        m_rows.insert(it, std::move(owned));
    }
    // A row that fails the filter stays in m_rows and in the change log but is not shown, and the
    // cursor does not move. Without an index, Insert puts the row at the cursor, pushing the
    // current record down.
    if (passesFilter(*row)) {
        size_t position;
        if (!m_index.isEmpty())
            position = m_index.upperBound(m_view, *row);
        else
            position = m_appending || m_view.empty() ? m_view.size() : static_cast<size_t>(m_cursor);
        placeInView(row, position);
    }
    notifyChanged();
}

// The buffer is discarded. No notification is sent, since no row changed.
void ClientDataSet::Cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    m_state = DataSetState::Browse;
    m_editRow = nullptr;
    m_buffer = DataRow();
}

// Deleting during Insert only abandons the insert. During Edit, the pending changes are discarded,
// not posted, and then the current record goes.
void ClientDataSet::Delete()
{
    requireActive();
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    requireNotEmpty();
    DataRow *row = m_view[m_cursor];
    m_view.erase(m_view.begin() + m_cursor);
    // An Inserted row disappears entirely. Other rows are marked Deleted and keep an original (the
    // current values if they were Unchanged, else the earlier original), and they stay in m_rows
    // until merged.
    if (row->state == RowState::Inserted) {
        m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [&](const auto &r) { return r.get() == row; }));
    } else {
        if (row->state == RowState::Unchanged)
            row->original = row->values;
        row->state = RowState::Deleted;
    }
    // The cursor keeps its index, which is now the next record, and is pulled back when the last
    // record went: with 3 records and cursor 2, deleting gives cursor 1.
    if (m_cursor >= static_cast<int>(m_view.size()))
        m_cursor = std::max(0, static_cast<int>(m_view.size()) - 1);
    m_bof = m_eof = m_view.empty();
    notifyChanged();
}

// ---- locate ----

bool ClientDataSet::Locate(const QString &keyFields, const QVariant &value, LocateOptions options)
{
    // A QVariantList is taken as the list of key values; any other value is one key.
    if (value.typeId() == QMetaType::QVariantList)
        return Locate(keyFields, value.toList(), options);
    return Locate(keyFields, QVariantList{value}, options);
}

bool ClientDataSet::Locate(const QString &keyFields, const QVariantList &values, LocateOptions options)
{
    checkBrowseMode();
    const QStringList names = DataSetIndex::splitNames(keyFields);
    if (names.isEmpty() || names.size() != values.size())
        throw DatasetError(QStringLiteral("Locate com %1 campos e %2 valores.").arg(names.size()).arg(values.size()));
    const std::optional<LocateKeys> keys = locateKeys(names, values, options);
    if (!keys)
        return false; // a key that the field cannot hold matches no record
    // An index whose leading fields are the leading key fields narrows the search
    // to the rows that match those keys; the other key fields test each of them.
    const auto &indexFields = m_index.fields();
    size_t leading = 0;
    // Counts the index fields that match the key fields from the front: an index "CODIGO;LINHA"
    // with keys "CODIGO;DATA" gives leading 1.
    while (leading < keys->fields.size() && leading < indexFields.size()
           && keys->fields[leading] == indexFields[leading])
        ++leading;
    // The index search is used only for case-sensitive locates with at least one leading index
    // field; every other locate scans the whole view.
    if (!options.caseInsensitive && leading > 0)
        return locateInIndex(*keys, leading, options);
    return locateByScan(*keys, options);
}

std::optional<ClientDataSet::LocateKeys> ClientDataSet::locateKeys(const QStringList &names, const QVariantList &values,
                                                                   LocateOptions options)
{
    LocateKeys keys;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // An unknown key field throws from FieldByName rather than returning false.
        const int f = FieldByName(names[i]).Index();
        const FieldType type = m_defs[f].type;
        keys.fields.push_back(f);
        // With partialKey, the last key on a text field is kept as a plain string, unconverted,
        // and is matched as a prefix.
        const bool prefix = options.partialKey && i + 1 == names.size() && FieldValue::isText(type);
        try {
            keys.values.push_back(prefix && values[i].isValid() ? QVariant(values[i].toString())
                                                                : FieldValue::convert(values[i], type));
        } catch (const DatasetError &) {
            return std::nullopt;
        }
    }
    return keys;
}

bool ClientDataSet::locateMatches(const DataRow &row, const LocateKeys &keys, LocateOptions options) const
{
    // A null key matches only a null value, and a null value matches only a null key.
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t i = 0; i < keys.fields.size(); ++i) {
        const QVariant &v = row.values[keys.fields[i]];
        const QVariant &key = keys.values[i];
        const FieldType type = m_defs[keys.fields[i]].type;
        if (!key.isValid() || !v.isValid()) {
            if (key.isValid() != v.isValid())
                return false;
            continue;
        }
        // Prefix match: with partialKey, key "1.00" matches "1.001" on the last text field.
        if (options.partialKey && i + 1 == keys.fields.size() && FieldValue::isText(type)) {
            if (!v.toString().startsWith(key.toString(), cs))
                return false;
        } else if (FieldValue::compare(v, key, type, options.caseInsensitive && FieldValue::isText(type)) != 0) {
            return false;
        }
    }
    return true;
}

// Starts at the first row whose leading index fields reach the leading keys and walks while the
// rows still begin with them, testing every key on each. Because m_view is in index order, the
// first match is the record a scan would find first. Prefix matching applies to the index only
// when all the key fields are leading.
bool ClientDataSet::locateInIndex(const LocateKeys &keys, size_t leading, LocateOptions options)
{
    const std::vector<QVariant> leadingKeys(keys.values.begin(),
                                            keys.values.begin() + static_cast<std::ptrdiff_t>(leading));
    const bool partial = options.partialKey && leading == keys.fields.size();
    for (size_t position = m_index.lowerBound(m_view, leadingKeys, partial);
         position < m_view.size() && m_index.leadsWith(*m_view[position], leadingKeys, partial); ++position) {
        if (locateMatches(*m_view[position], keys, options)) {
            setCursor(static_cast<int>(position));
            return true;
        }
    }
    return false;
}

bool ClientDataSet::locateByScan(const LocateKeys &keys, LocateOptions options)
{
    // Tests the rows in view order and stops at the first match.
    for (size_t position = 0; position < m_view.size(); ++position) {
        if (locateMatches(*m_view[position], keys, options)) {
            setCursor(static_cast<int>(position));
            return true;
        }
    }
    return false;
}

// ---- change log ----

int ClientDataSet::ChangeCount() const
{
    return static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const auto &row) { return row->state != RowState::Unchanged; }));
}

void ClientDataSet::mergeRow(DataRow *row)
{
    row->state = RowState::Unchanged;
    row->original.clear();
}

// Deleted rows go for good and the rest become Unchanged. The view needs no rebuild, because
// Deleted rows are never in it.
void ClientDataSet::MergeChangeLog()
{
    checkBrowseMode();
    std::erase_if(m_rows, [](const auto &row) { return row->state == RowState::Deleted; });
    for (auto &row : m_rows)
        mergeRow(row.get());
}

int ClientDataSet::ApplyUpdates(int maxErrors)
{
    checkBrowseMode();
    if (!m_provider)
        throw DatasetError(QStringLiteral("%1: Missing data provider or data packet").arg(m_name));
    if (m_detached)
        throw DatasetError(QStringLiteral("%1: os dados foram lidos à parte do provedor; as alterações feitas neles "
                                          "não podem ser gravadas no banco de dados.")
                               .arg(m_name));
    // Collects the changed rows in natural order; onError and result.applied refer to rows by
    // their index in this vector.
    std::vector<const DataRow *> changed;
    for (const auto &row : m_rows)
        if (row->state != RowState::Unchanged)
            changed.push_back(row.get());
    if (changed.empty())
        return 0;
    // Passes the hook the failed row's data fields by name, and its original values only when the
    // row has them.
    auto onError = [&](size_t i, const db::DbError &error) {
        if (!m_onReconcileError)
            return;
        const DataRow &row = *changed[i];
        ReconcileError reconcile{row.state, {}, {}, error};
        for (size_t f = 0; f < m_defs.size(); ++f) {
            if (m_defs[f].kind != FieldKind::Data)
                continue;
            reconcile.values.insert(m_defs[f].name, row.values[f]);
            if (!row.original.empty())
                reconcile.original.insert(m_defs[f].name, row.original[f]);
        }
        m_onReconcileError(*this, reconcile);
    };
    const DataSetProvider::ApplyResult result = m_provider->applyUpdates(m_defs, changed, maxErrors, onError);
    // Uncommitted: every row stays in the change log.
    if (!result.committed)
        return result.errorCount;
    for (size_t i = 0; i < changed.size(); ++i) {
        if (!result.applied[i])
            continue;
        // The provider receives const pointers, but the rows are owned here.
        auto *row = const_cast<DataRow *>(changed[i]);
        // An applied deletion leaves m_rows. Deleted rows are not in m_view, so the view keeps no
        // dangling pointer.
        if (row->state == RowState::Deleted)
            std::erase_if(m_rows, [&](const auto &r) { return r.get() == row; });
        else
            mergeRow(row);
    }
    notifyChanged();
    return result.errorCount;
}

DataPacket ClientDataSet::Data() const
{
    // Natural order, with deleted rows and originals included.
    return packetOf(naturalOrder());
}

std::vector<DataRow *> ClientDataSet::naturalOrder() const
{
    std::vector<DataRow *> rows;
    rows.reserve(m_rows.size());
    for (const auto &row : m_rows)
        rows.push_back(row.get());
    return rows;
}

// Leaves out calculated fields, so column numbers shift: definitions A, calculated C, B give
// packet columns A,B read from fields 0 and 2.
DataPacket ClientDataSet::packetOf(const std::vector<DataRow *> &rows) const
{
    DataPacket packet;
    std::vector<size_t> dataFields;
    for (size_t f = 0; f < m_defs.size(); ++f) {
        if (m_defs[f].kind == FieldKind::Data) {
            packet.fields.push_back(m_defs[f]);
            dataFields.push_back(f);
        }
    }
    packet.rows.reserve(rows.size());
    for (const DataRow *row : rows) {
        DataRow out;
        out.state = row->state;
        out.values.reserve(dataFields.size());
        for (size_t f : dataFields)
            out.values.push_back(row->values[f]);
        if (!row->original.empty())
            for (size_t f : dataFields)
                out.original.push_back(row->original[f]);
        packet.rows.push_back(std::move(out));
    }
    return packet;
}

// ---- views ----

void ClientDataSet::DisableControls()
{
    // Nests: each Disable needs its own Enable.
    ++m_disableCount;
}

void ClientDataSet::EnableControls()
{
    // An unmatched Enable at zero is ignored, and only the outermost one acts. Disable, Disable,
    // Enable leaves controls disabled.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    // Deferred notifications of any kind (change, record or cursor) are replayed as one
    // dataSetChanged.
    if (m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        for (DataSetListener *listener : m_listeners)
            listener->dataSetChanged();
    }
}

void ClientDataSet::addListener(DataSetListener *listener)
{
    // Listeners are not owned and not checked for duplicates: one added twice is notified twice,
    // and removeListener removes every copy.
    m_listeners.push_back(listener);
}

void ClientDataSet::removeListener(DataSetListener *listener)
{
    std::erase(m_listeners, listener);
}

void ClientDataSet::notifyChanged()
{
    if (ControlsDisabled()) {
        m_changedWhileDisabled = true;
        return;
    }
    for (DataSetListener *listener : m_listeners)
        listener->dataSetChanged();
}

void ClientDataSet::notifyRecord(int position)
{
    if (ControlsDisabled()) {
        m_changedWhileDisabled = true;
        return;
    }
    for (DataSetListener *listener : m_listeners)
        listener->recordChanged(position);
}

void ClientDataSet::notifyCursor()
{
    if (ControlsDisabled()) {
        m_changedWhileDisabled = true;
        return;
    }
    // Passes the 0-based position, which is -1 when there are no records.
    for (DataSetListener *listener : m_listeners)
        listener->cursorMoved(RecNo() - 1);
}
