#pragma once

#include <memory>
#include <optional>

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class AnnualGeneration;
class GenerationProgress;
class TEvGauge;
class TitleBand;

// The annual generation screen: the user gives the output folder, the SIOPS
// collector's version, the entity (none for the consolidated data) and the
// municipality code, ticks the sections and presses "Gerar Arquivos". The
// screen checks the choices, keeps them in "VAZUDIRAD.INI" and runs the
// revenue, expense and sub-function sections through its AnnualGeneration,
// whose passes show in the status list, the status label and the two gauges.
// Opened by the main window as its MDI child; freed when closed, and it
// refuses to close while a run is under way.
class TfrmGerarAnual : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGerarAnual(QWidget *parent = nullptr);
    ~TfrmGerarAnual() override;

    AnnualGeneration &generation() const { return *m_generation; }
    bool running() const { return m_running; }

    TitleBand *pTitulo = nullptr;
    QLineEdit *edCaminho = nullptr;
    QToolButton *btnAbrir = nullptr;
    QLineEdit *edVersao = nullptr;
    QToolButton *BitHelp = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QToolButton *btnEntidade = nullptr;
    QLabel *lblNome = nullptr;
    QLineEdit *edIBGE = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *chReceitas = nullptr;
    QCheckBox *chDespesas = nullptr;
    // The progress panel and its parts.
    GenerationProgress *progress = nullptr;
    QLabel *lblStatus = nullptr;
    QTreeWidget *lstStatus = nullptr;
    QWidget *Panel9 = nullptr;
    TEvGauge *GParte = nullptr;
    TEvGauge *GTodos = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // never shown
    QPushButton *btnGeraArq = nullptr;
    QPushButton *btnVisualizar = nullptr; // hidden: the run records no errors

    void btnAbrirClick();
    void btnEntidadeClick();
    void edEmpresaExit();
    void BitHelpClick();
    void btnVisualizarClick();
    void btnGeraArqClick();
    // Appends a problem ("P") or its solution ("S") to the error memo.
    void ESCREVE_ERRO(const QString &MSG, const QString &TIPO);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void finishRun();
    // The entity of the run: none when the edit is empty; false when it is not a number.
    bool readEntity(std::optional<qint64> &company) const;
    bool checkCounts(const QString &ano);
    int count(const QString &sql) const;
    QWidget *createTitle();
    QWidget *createOptions();
    QWidget *createProgress();
    QWidget *createButtonBand();

    std::unique_ptr<AnnualGeneration> m_generation;
    bool m_running = false;
};

extern TfrmGerarAnual *frmGerarAnual;
