#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <QString>
#include <QVariant>

#include "dataset/DataPacket.h"
#include "dataset/DataSetIndex.h"
#include "dataset/Field.h"
#include "dataset/FilterExpression.h"
#include "dataset/LocateOptions.h"
#include "dataset/ReconcileError.h"

class DataSetListener;
class DataSetProvider;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

// An in-memory dataset: rows with typed fields, a cursor, edit and insert
// modes, a filter, an index, and a change log that a provider applies to the
// database. It is filled by a provider (Open), by a data-packet file
// (LoadFromFile), by another dataset (setData) or made empty from its field
// definitions (CreateDataSet).
//
//     ClientDataSet cds;
//     cds.setProvider(&provider);
//     cds.setCommandText("SELECT FICHA, FONTE_STN FROM DESDIS");
//     cds.Open();
//     cds.setFilter("FONTE_STN LIKE '1.001%'");
//     cds.setFiltered(true);
//     for (cds.First(); !cds.Eof(); cds.Next()) {
//         cds.Edit();
//         cds.FieldByName("FONTE_STN").setAsString("1.002.0000");
//         cds.Post();
//     }
//     int errors = cds.ApplyUpdates(-1);
//
// Moving the cursor, locating, filtering and applying post a pending edit first.
class ClientDataSet
{
public:
    using Hook = std::function<void(ClientDataSet &)>;
    using ReconcileHook = std::function<void(ClientDataSet &, const ReconcileError &)>;

    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    // The name starts the message of a missing field ("cdsFichas: Field 'X' not found").
    void setName(const QString &name) { m_name = name; }
    const QString &Name() const { return m_name; }

    // Field definitions: the ones CreateDataSet makes; replaced by the source's
    // data fields at every Open or load unless PersistentFields is set, in
    // which case they are the dataset's fixed field set and every source must
    // supply them. Calculated definitions are always kept.
    std::vector<FieldDef> &FieldDefs() { return m_defs; }
    const std::vector<FieldDef> &FieldDefs() const { return m_defs; }
    void setPersistentFields(bool persistent) { m_persistent = persistent; }
    bool PersistentFields() const { return m_persistent; }

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    Field &Fields(int index) { return *m_fields.at(index); }
    Field &FieldByName(const QString &name);
    Field *FindField(const QString &name);

    bool Active() const { return m_state != DataSetState::Inactive; }
    DataSetState State() const { return m_state; }

    // Provider-fed datasets: the statement is set before each opening.
    void setProvider(DataSetProvider *provider) { m_provider = provider; }
    DataSetProvider *Provider() const { return m_provider; }
    void setCommandText(const QString &text) { m_commandText = text; }
    const QString &CommandText() const { return m_commandText; }
    void setParam(const QString &name, const QVariant &value);
    void clearParams() { m_params.clear(); }
    // By upper-case name.
    const std::map<QString, QVariant> &Params() const { return m_params; }

    void Open();
    void Close();
    void CreateDataSet();
    // Removes every row, change log included.
    void EmptyDataSet();

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // 1-based position of the current record in the current order; 0 when empty.
    int RecNo() const;
    // Makes the record at RecNo (1-based, current order) the current one; out of range is ignored.
    void setRecNo(int recNo);
    int RecordCount() const { return static_cast<int>(m_view.size()); }
    bool IsEmpty() const { return m_view.empty(); }

    // Edit on an empty dataset inserts, as the platform does.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();

    void setFilter(const QString &filter);
    const QString &Filter() const { return m_filter; }
    void setFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }
    void setFilterCaseInsensitive(bool caseInsensitive);
    bool FilterCaseInsensitive() const { return m_filterCaseInsensitive; }

    // "A;B;C": ascending order on those fields; empty for the natural order.
    void setIndexFieldNames(const QString &fieldNames);
    const QString &IndexFieldNames() const { return m_indexFieldNames; }

    // Moves to the first record (in the current order, filter applied) whose key
    // fields ("CODIGO;LINHA") hold the values; false, cursor unchanged, when none does.
    bool Locate(const QString &keyFields, const QVariantList &values, LocateOptions options = {});
    bool Locate(const QString &keyFields, const QVariant &value, LocateOptions options = {});

    // Rows inserted, modified or deleted since the last merge.
    int ChangeCount() const;
    void MergeChangeLog();
    // Applies the change log through the provider and returns the number of
    // rows that failed. Nothing leaves the log before it is committed: in a
    // transaction of the provider's own, the rows it committed are merged and
    // the failed ones stay pending; in the connection's active transaction,
    // whose commit is the caller's, every row stays in the log, and the caller
    // merges it (MergeChangeLog) once that commit has succeeded. A rollback or
    // a failed commit thus leaves every change pending, for another try.
    //
    //     db::TransactionScope work(connection);
    //     if (cds.ApplyUpdates(-1) == 0) {
    //         work.commit();
    //         cds.MergeChangeLog();
    //     }
    int ApplyUpdates(int maxErrors);

    // The data fields and rows, change log included (calculated fields left out).
    DataPacket Data() const;
    // Replaces fields and rows with the packet's, and opens the dataset. Opening,
    // loading and setting data leave the dataset as it was when they fail.
    void setData(DataPacket packet);
    // setData with rows read past the dataset's provider (side by side, see
    // ParallelFetch): they may change in memory, but ApplyUpdates refuses to
    // send the changes through a provider that never read these rows. Any
    // later opening or loading ends that.
    void setDetachedData(DataPacket packet);
    bool Detached() const { return m_detached; }

    void LoadFromFile(const QString &path);
    // Writes the rows in the order of the active index, when one is set, else in their natural order.
    void SaveToFile(const QString &path);
    // When set, closing saves to this file while it does not exist or the data changed.
    void setFileName(const QString &path) { m_fileName = path; }
    const QString &FileName() const { return m_fileName; }

    void setBeforeInsert(Hook hook) { m_beforeInsert = std::move(hook); }
    void setAfterOpen(Hook hook) { m_afterOpen = std::move(hook); }
    // Runs with each record current to fill the calculated fields.
    void setOnCalcFields(Hook hook) { m_onCalcFields = std::move(hook); }
    void setOnReconcileError(ReconcileHook hook) { m_onReconcileError = std::move(hook); }

    // Views stop following while controls are disabled (nestable).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    void addListener(DataSetListener *listener);
    void removeListener(DataSetListener *listener);
    // A value of the record at a position of the current order, for views.
    QVariant valueAt(int position, int field) const;

    // Used by Field.
    QVariant currentValue(int field) const;
    void setCurrentValue(int field, const QVariant &value);

private:
    void requireActive() const;
    void requireNotEmpty() const;
    void checkBrowseMode();
    [[noreturn]] void fieldNotFound(const QString &name) const;
    void open(DataPacket packet, const QString &sourceFile, bool detached = false);
    std::vector<DataRow *> naturalOrder() const; // every row, deleted ones included
    DataPacket packetOf(const std::vector<DataRow *> &rows) const;
    std::vector<FieldDef> mapFields(const DataPacket &packet, std::vector<int> &sourceOf,
                                    const QString &sourceFile) const;
    void makeFields();
    // The key fields of a Locate and the values converted to their types.
    struct LocateKeys
    {
        std::vector<int> fields;
        std::vector<QVariant> values;
    };
    // None when a value cannot be held by its field.
    std::optional<LocateKeys> locateKeys(const QStringList &names, const QVariantList &values, LocateOptions options);
    bool locateMatches(const DataRow &row, const LocateKeys &keys, LocateOptions options) const;
    bool locateInIndex(const LocateKeys &keys, size_t leading, LocateOptions options);
    bool locateByScan(const LocateKeys &keys, LocateOptions options);
    void calculate(DataRow &row);
    void calculateAll();
    bool passesFilter(const DataRow &row) const;
    void rebuildView(bool keepCurrent);
    void placeInView(DataRow *row, size_t position);
    void postEdit();
    void postInsert();
    void mergeRow(DataRow *row);
    void setCursor(int position);
    void startInsert(bool append);
    void notifyChanged();
    void notifyRecord(int position);
    void notifyCursor();

    QString m_name;
    std::vector<FieldDef> m_defs;
    bool m_persistent = false;
    std::vector<std::unique_ptr<Field>> m_fields;
    DataSetState m_state = DataSetState::Inactive;

    std::vector<std::unique_ptr<DataRow>> m_rows; // natural order, deleted rows included until merged
    std::vector<DataRow *> m_view;                // rows shown: filter passed, index order
    int m_cursor = 0;
    bool m_bof = true;
    bool m_eof = true;

    DataRow m_buffer;             // the record being edited or inserted
    DataRow *m_editRow = nullptr; // the row being edited
    bool m_appending = false;
    DataRow *m_calcRow = nullptr; // the row whose calculated fields are being filled

    QString m_filter;
    bool m_filtered = false;
    bool m_filterCaseInsensitive = false;
    std::optional<FilterExpression> m_filterExpression;
    QString m_indexFieldNames;
    DataSetIndex m_index;

    DataSetProvider *m_provider = nullptr;
    bool m_detached = false; // the rows did not come from the provider
    QString m_commandText;
    std::map<QString, QVariant> m_params;
    QString m_fileName;

    Hook m_beforeInsert;
    Hook m_afterOpen;
    Hook m_onCalcFields;
    ReconcileHook m_onReconcileError;

    std::vector<DataSetListener *> m_listeners;
    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
};
