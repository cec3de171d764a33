/*
 * Clears errno before each client call, on the calling thread.
 */
#include "db/ClientCall.h"

#include <cerrno>

namespace db {

void ClientCall::prepare()
{
    errno = 0;
}

}
