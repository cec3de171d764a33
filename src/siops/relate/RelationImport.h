#pragma once

class ClientDataSet;

// Gives the codes of a loaded relation file (RelationFile) to the records of
// a tab, only in the tab's dataset; "Salvar" writes them. File rows without a
// SIOPS code or without an accounting code are skipped: an empty accounting
// code would otherwise match every record. The grids repaint once, and the
// tab ends on its first record. Each returns how many records it gave a code.
class RelationImport
{
public:
    // Revenue: the first account (in CODRE order) whose CODRE is exactly the
    // file's code takes the file's SIOPS code, overwriting the one it had.
    static int revenue(ClientDataSet &file, ClientDataSet &tab);
    // Expense: every category whose CATEC begins with the file's code and has
    // no SIOPS code takes the file's; categories that have one keep it.
    static int expense(ClientDataSet &file, ClientDataSet &tab);
};
