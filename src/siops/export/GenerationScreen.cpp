/*
 * Carries out the close and folder-button behaviour that the generation screens share, acting only
 * on the widgets passed in.
 */
#include "siops/export/GenerationScreen.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "platform/MessageService.h"
#include "siops/export/FolderPicker.h"

void GenerationScreen::close(QWidget *screen, bool running, QCloseEvent *event)
{
    if (running) {
        showAttention(QStringLiteral("Aguarde o término da geração dos arquivos!"), screen);
        event->ignore();
        return;
    }
    // Set only on an accepted close, so the widget is deleted after it closes; a refused close
    // leaves it alive.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

void GenerationScreen::chooseFolder(QWidget *screen, QLineEdit *edit)
{
    const QString folder = FolderPicker::choose(screen, QStringLiteral("Selecione o Diretório"), edit->text());
    if (folder.isEmpty())
        return;
    // A cancelled dialog returns empty and leaves the edit as it was; otherwise "C:/SIOPS" becomes
    // "C:/SIOPS/", so file names can follow it directly.
    edit->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}
