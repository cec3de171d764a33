#pragma once

// Options of ClientDataSet::Locate.
struct LocateOptions
{
    bool caseInsensitive = false;
    // The last key field matches by its beginning; the others match whole.
    bool partialKey = false;
};
