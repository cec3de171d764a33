#pragma once

class TestInstallation;

// Copies the demo installation (built by scripts/make-demo) into the test
// installation: the 2019 and 2020 databases, the auxiliary database and the
// code lists under its MERU_8/, and a local-mode "MERU.INI" for 2019 beside
// the executable, as the demo writes it.
void installDemo(TestInstallation &install);
