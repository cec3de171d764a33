#pragma once

#include <QString>

// The installation's folder of each user: "Varandel\MERU_8\" under the user's
// application-data folder (APPDATA, else XDG_CONFIG_HOME, else ~/.config),
// with the separator that folder's text uses and a trailing one.
class PerUserFolder
{
public:
    static QString installation();
};
