#pragma once

#include "platform/AppError.h"

// Ends the current operation without any message; the application's handler ignores it.
class SilentAbort : public AppError
{
public:
    SilentAbort();
};
