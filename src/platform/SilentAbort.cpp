#include "platform/SilentAbort.h"

// Builds the abort as an AppError carrying a fixed English text.
SilentAbort::SilentAbort()
    : AppError(QStringLiteral("Operation aborted"))
{}
