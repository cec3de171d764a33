#pragma once

class TfrmPrincipalSIOPS2019;

// Connects the main window's entries to the screens they open. The shell
// knows no screen; the program and the end-to-end tests wire it here.
void wireScreens(TfrmPrincipalSIOPS2019 &window);
