#pragma once

#include "platform/SilentAbort.h"

// The program is ending (ApplicationControl::shutDown): a long run stops where
// it lets events through, as on an error but without a word, and whatever it
// was writing is discarded on the way out.
class ShutdownRequested : public SilentAbort
{
};
