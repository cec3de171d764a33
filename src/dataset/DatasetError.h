#pragma once

#include "platform/AppError.h"

// An error raised by the dataset layer: a dataset used in the wrong state, a
// field that is missing or refuses a value, a filter that does not parse, a
// data-packet file that cannot be read. Where the application's error handler
// recognises a text, the text is the one it looks for ("Field 'NOME' must have
// a value"); file errors are Portuguese sentences that name the file.
class DatasetError : public AppError
{
public:
    explicit DatasetError(const QString &message);
};
