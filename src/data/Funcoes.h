#pragma once

#include <QString>

// The executable's file version ("1.0.0.0"), empty when the build stamped none.
QString VersaoExe();
