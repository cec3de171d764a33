#pragma once

class ClientDataSet;

// Gives the codes of a loaded relation file (RelationFile) to the records of
// a tab, only in the tab's dataset; "Salvar" writes them. File rows without a
// SIOPS code or without an accounting code are skipped: an empty accounting
// code would otherwise match every record. The grids repaint once, and the
// tab ends on its first record.
//
// An import is all or nothing: the whole file is checked before any record
// changes, and a row that cannot be given (a code longer than the tab's code
// column, a record that refuses it) raises an AppError that names the code
// and its row in the file, with the tab as it was before the import.
class RelationImport
{
public:
    struct Outcome
    {
        int matched = 0; // rows of the file that found an account of the tab
        int related = 0; // records given a code
    };

    // Revenue: the first account (in CODRE order) whose CODRE is exactly the
    // file's code takes the file's SIOPS code, overwriting the one it had.
    static Outcome revenue(ClientDataSet &file, ClientDataSet &tab);
    // Expense: every category whose CATEC begins with the file's code and has
    // no SIOPS code takes the file's; categories that have one keep it.
    static Outcome expense(ClientDataSet &file, ClientDataSet &tab);
};
