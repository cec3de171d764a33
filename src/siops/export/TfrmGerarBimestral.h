#pragma once

#include <memory>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class BimesterCombo;
class GenerationProgress;
class TEvGauge;
class TitleBand;
class TdmGeraBimestral;

// The bimonthly generation screen: the user picks the bimester and the output
// folder and presses "Gerar Arquivos"; the screen checks the choice, keeps its
// settings in "VAZUDIRAD.INI" and hands the run to its TdmGeraBimestral, whose
// progress shows in the status list, the status label and the two gauges.
// Opened by the main window as its MDI child; it is freed when closed and
// refuses to close while a run is under way.
class TfrmGerarBimestral : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGerarBimestral(QWidget *parent = nullptr);
    ~TfrmGerarBimestral() override;

    // The folder part of a folder text: up to and including its last separator
    // or drive colon ("C:\SIOPS\arq" gives "C:\SIOPS\", "C:arq" gives "C:"); empty when it has neither.
    static QString folderOf(const QString &path);

    TdmGeraBimestral &dataModule() const { return *_dmGera; }
    bool running() const;

    TitleBand *pTitulo = nullptr;
    BimesterCombo *cboReferencia = nullptr;
    QLineEdit *edCaminho = nullptr;
    QToolButton *btnAbrir = nullptr;
    // The progress panel and its parts.
    GenerationProgress *progress = nullptr;
    QLabel *lblStatus = nullptr;
    QTreeWidget *lstStatus = nullptr;
    TEvGauge *GParte = nullptr;
    TEvGauge *GTodos = nullptr;
    QPushButton *btnGeraArq = nullptr;

    // Created hidden and never shown; the entity values still travel through "VAZUDIRAD.INI".
    QGroupBox *GroupBox4 = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QToolButton *btnEntidade = nullptr;
    QLabel *lblNome = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *chReceitas = nullptr;
    QCheckBox *chDespesas = nullptr;
    QCheckBox *CheckRel = nullptr;
    QPushButton *btnVisualizar = nullptr;
    QWidget *Panel9 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QWidget *lstContador = nullptr;
    QLabel *RzLabel1 = nullptr;

    void btnAbrirClick();
    void btnGeraArqClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void run();
    bool validFolder() const;
    QWidget *createTitle();
    QWidget *createChoices();
    QWidget *createProgress();
    void createHidden();

    std::unique_ptr<TdmGeraBimestral> _dmGera;
};

extern TfrmGerarBimestral *frmGerarBimestral;
