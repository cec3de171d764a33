#include "ScreenWiring.h"

#include "siops/export/TfrmGerarBimestral.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"

void wireScreens(TfrmPrincipalSIOPS2019 &window)
{
    window.screens.openBimonthly = [&window] { window.ABRE(frmGerarBimestral); };
}
