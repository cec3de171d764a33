#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class GenerationStatusList;
class TEvGauge;

// The controls of a generation screen that its computation module reports to.
// The bimonthly computation uses lblGerando, ilst, Gtodos, Gparte and
// lstStatus; the other members stay unset there. The status list is the
// screen's progress panel, seen through its small interface.
struct TTela
{
    QCheckBox *chDespesas = nullptr;
    QCheckBox *chReceitas = nullptr;
    QLineEdit *edCaminho = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QCheckBox *chImprimir = nullptr;
    QLabel *lblNome = nullptr;
    QLabel *lblGerando = nullptr;
    int ilst = -1; // the status row being written; -1 for none
    TEvGauge *Gtodos = nullptr;
    TEvGauge *Gparte = nullptr;
    GenerationStatusList *lstStatus = nullptr;
};
