#pragma once

#include <QString>

// Shows the Portuguese boxes for the text of a database error, as many as the
// text matches, or a generic one when it matches none; always returns true.
// For two kinds of error it reads settings from the year's database through a
// connection of its own. A deadlock ends the application once the other boxes
// for the same text have been shown. A lost connection to the server gets the
// box that says to try again (the connection attaches anew at its next use).
// Never raises.
bool TrataErro(const QString &Msg);
