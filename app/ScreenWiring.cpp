#include "ScreenWiring.h"

#include "siops/export/TfrmConverteXML.h"
#include "siops/export/TfrmGerarAnual.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/relate/TfrmRelacionaFONTESTN.h"
#include "siops/relate/TFRelacionar.h"
#include "siops/reports/TfrmRelSiops.h"
#include "siops/shell/TFrmParamSIOPS.h"
#include "siops/shell/TFrmVinculo.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"

void wireScreens(TfrmPrincipalSIOPS2019 &window)
{
    window.screens.openBimonthly = [&window] { window.ABRE(frmGerarBimestral); };
    window.screens.openFundSources = [&window] { window.ABRE(frmRelacionaFONTESTN); };
    window.screens.openRelate = [](int page) {
        TFRelacionar dialog;
        dialog.openPage(static_cast<RelatingPage>(page));
        dialog.exec();
    };
    // The main window has closed the visible child already, without freeing it.
    window.screens.openAnnual = [&window] { window.ABRE(frmGerarAnual); };
    window.screens.openReports = [] {
        TfrmRelSiops dialog;
        dialog.exec();
    };
    window.screens.openSettings = [] {
        TFrmParamSIOPS dialog;
        dialog.exec();
    };
    window.screens.openVinculo = [] {
        TFrmVinculo dialog;
        dialog.exec();
    };
    // A window of its own, not an MDI child; it goes with the main window.
    window.screens.openConversion = [&window] {
        auto *conversion = new TfrmConverteXML(&window);
        conversion->setAttribute(Qt::WA_DeleteOnClose);
        conversion->show();
    };
}
