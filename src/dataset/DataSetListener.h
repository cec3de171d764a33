#pragma once

// What a view of a dataset (a grid's model) is told. Nothing is sent while the
// dataset's controls are disabled; enabling them sends one dataSetChanged().
class DataSetListener
{
public:
    virtual ~DataSetListener() = default;
    // Fields, rows or their order changed (open, close, filter, index, load, insert, delete).
    virtual void dataSetChanged() = 0;
    // The values of the record at a position (0-based, in the dataset's current order) changed.
    virtual void recordChanged(int position) { (void)position; }
    // The current record moved to a position (0-based; -1 when there is none).
    virtual void cursorMoved(int position) { (void)position; }
};
