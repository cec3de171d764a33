#pragma once

#include "platform/AppError.h"

// A text that is not the number or date it should be.
class ConversionError : public AppError
{
public:
    using AppError::AppError;
};

// Strict integer conversion: optional blanks before, an optional sign, decimal
// digits (or $/0x hexadecimal), nothing after. Throws ConversionError with
// "'<text>' is not a valid integer value".
int StrToInt(const QString &text);
