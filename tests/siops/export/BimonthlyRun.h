#pragma once

#include <QStringList>

#include "siops/common/GenerationProgress.h"
#include "siops/export/TdmGeraBimestral.h"
#include "siops/support/BimonthlyFixture.h"
#include "support/RecordingMessageService.h"

// A first-bimester run over the fixture, into its output folder, with the
// status list the run repaints at each of its rows.
struct BimonthlyRun
{
    GenerationProgress status{{{QStringLiteral("Arquivo Gerado"), 440}, {QStringLiteral("Data"), 80}}};
    TdmGeraBimestral module;

    explicit BimonthlyRun(const BimonthlyFixture &f)
    {
        module.tela = &status;
        module.CAMINHO_ARQUIVO = f.output();
        module.BIMESTRE_REF = QStringLiteral("1º_Bimestre_");
        module.DATA_INICIAL = QStringLiteral("01.01.2019");
        module.DATA_FINAL = QStringLiteral("28.02.2019");
        module.decimalSeparator = QStringLiteral(",");
    }

    // The texts of the boxes the run showed.
    QStringList go()
    {
        RecordingMessageService::current().clear();
        module.CALCULA_ARQUIVO();
        return RecordingMessageService::current().texts();
    }

    // A file of the run, by its name after the folder and the bimester prefix.
    static QString name(const QString &text) { return QStringLiteral("1º_Bimestre_") + text; }
};
