#pragma once

#include <functional>

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TEvGradient;

// The error list: shows the text of the export errors, which the user may
// edit, and prints it. The caller copies its error text into Memo1, runs the
// window modally and deletes it afterwards. It closes only through "Sair".
class TFrmErros : public QDialog
{
    Q_OBJECT

public:
    // Prints the list: fills the report header from the client record and
    // previews the report of the given text.
    using PrintHandler = std::function<void(const QString &memoText)>;

    // Becomes the instance in FrmErros.
    explicit TFrmErros(QWidget *parent = nullptr);
    ~TFrmErros() override;

    QPlainTextEdit *Memo1() const { return m_memo1; }
    QPushButton *BitBtn1() const { return m_bitBtn1; }
    QPushButton *BitBtn2() const { return m_bitBtn2; }
    TEvGradient *EvGradient1() const { return m_evGradient1; }
    QLabel *Label2() const { return m_label2; }

    // "Imprimir" hands the memo's text, as it stands at that moment (the
    // user's edits included), to this handler; printErrorList by default.
    void setPrintHandler(PrintHandler handler) { m_printHandler = std::move(handler); }
    // What "Imprimir" does unless a handler is set: the error-list report in the preview.
    static void printErrorList(const QString &memoText);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    QWidget *createTitle();
    QWidget *createMemoPanel();
    QWidget *createButtonStrip();

    PrintHandler m_printHandler = &TFrmErros::printErrorList;
    TEvGradient *m_evGradient1 = nullptr;
    QLabel *m_label2 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QPushButton *m_bitBtn1 = nullptr;
    QPushButton *m_bitBtn2 = nullptr;
};

extern TFrmErros *FrmErros;
