#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TEvGauge;

// The controls of a generation screen that its computation module reports to.
// The bimonthly computation uses lblGerando, ilst, Gtodos, Gparte and
// lstStatus; the other members stay unset there.
struct TTela
{
    QCheckBox *chDespesas = nullptr;
    QCheckBox *chReceitas = nullptr;
    QLineEdit *edCaminho = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QCheckBox *chImprimir = nullptr;
    QLabel *lblNome = nullptr;
    QLabel *lblGerando = nullptr;
    QTreeWidgetItem *ilst = nullptr; // the status row being written
    TEvGauge *Gtodos = nullptr;
    TEvGauge *Gparte = nullptr;
    QTreeWidget *lstStatus = nullptr;
};
