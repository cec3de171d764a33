#include "siops/export/GenerationScreen.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "platform/MessageService.h"
#include "siops/export/SeletorPasta.h"

void GenerationScreen::close(QWidget *screen, bool running, QCloseEvent *event)
{
    if (running) {
        showAttention(QStringLiteral("Aguarde o término da geração dos arquivos!"), screen);
        event->ignore();
        return;
    }
    screen->setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

void GenerationScreen::chooseFolder(QWidget *screen, QLineEdit *edit)
{
    const QString pasta = SeletorPasta::escolhe(screen, QStringLiteral("Selecione o Diretório"), edit->text());
    if (pasta.isEmpty())
        return;
    edit->setText(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
}
