// Figures of the code picker: each keystroke in the code field searches the
// list again. A 6,000-row list, typed and erased digit by digit.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "dataset/DataPacket.h"
#include "dataset/DataPacketWriter.h"
#include "platform/MessageService.h"
#include "platform/gui/StandInFonts.h"
#include "siops/relate/TFLista.h"

namespace {

// A box would stop the run: say it on the console instead.
class ConsoleMessages : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        std::printf("message: %s\n", qPrintable(request.text.left(120)));
        ++count;
        return ButtonOk;
    }
    // Boxes told so far; the damaged-list run compares it before and after its strokes.
    int count = 0;
};

double millis(const std::function<void()> &work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Every tenth row (i = 0, 10, ...) is a title row with LINHA 'N' and an empty TAG; the others
// carry '#' plus i + 1 and TAG 'R'.
void writeList(const QString &path, int rows)
{
    DataPacket packet;
    packet.fields = {FieldDef::text("CODIGO", 30), FieldDef::text("DESCRICAO", 255), FieldDef::text("LINHA", 5),
                     FieldDef::of("LINHA_NUMERO", FieldType::Integer), FieldDef::text("TAG", 3)};
    for (int i = 0; i < rows; ++i) {
        const bool title = i % 10 == 0;
        DataRow row;
        // Codes spread over every leading digit, written out of order.
        const qlonglong code = 1000000000LL + (static_cast<qlonglong>(i) * 7919 % rows) * 1333000LL;
        row.values = {QString::number(code),
                      QStringLiteral("Transferências de recursos do SUS para a saúde, item %1").arg(i),
                      title ? QStringLiteral("N") : QStringLiteral("#%1").arg(i + 1), i + 1,
                      title ? QString() : QStringLiteral("R")};
        packet.rows.push_back(row);
    }
    DataPacketWriter::writeFile(path, packet);
}

// sendEvent delivers at once, so the widget's handlers have run when this returns, without the
// widget needing focus.
void key(QWidget *target, Qt::Key k, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

}

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept; only an unset one becomes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandInFonts::install();
    ConsoleMessages messages;
    MessageService::install(&messages);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SIOPS_RECEITA_2018.XML"));
    const int rows = 6000;
    writeList(path, rows);

    // Arquivo is set before show(), and processEvents runs inside the timing so the first paint
    // counts too.
    TFLista picker;
    picker.Arquivo = path;
    const double show = millis([&] {
        picker.show();
        QApplication::processEvents();
    });

    struct Stroke
    {
        Qt::Key key;
        const char *text;
    };
    // Types 1, 7, 2, 1, erases all four, then types 5 and erases it: ten strokes that leave the
    // field empty, so every round starts alike.
    const Stroke typing[] = {{Qt::Key_1, "1"},        {Qt::Key_7, "7"},        {Qt::Key_2, "2"},
                             {Qt::Key_1, "1"},        {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""},
                             {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}, {Qt::Key_5, "5"},
                             {Qt::Key_Backspace, ""}};
    double worst = 0, total = 0;
    int strokes = 0;
    // Five rounds of ten strokes give 50 timings for the worst and the mean.
    for (int round = 0; round < 5; ++round) {
        for (const Stroke &s : typing) {
            // The events a stroke queues are processed inside the timing, so the figure covers the
            // search and the repaint.
            const double ms = millis([&] {
                key(picker.edCodigo(), s.key, QString::fromLatin1(s.text));
                QApplication::processEvents(); // the grid repaints
            });
            worst = std::max(worst, ms);
            total += ms;
            ++strokes;
        }
    }

    // The list file changed: the next keystroke reads it again.
    writeList(path, rows);
    // The rewritten file holds the same rows, so the figure differs from a plain stroke only by
    // the reading.
    const double reread = millis([&] {
        key(picker.edCodigo(), Qt::Key_3, QStringLiteral("3"));
        QApplication::processEvents();
    });
    // Set outside the timing, so only the Enter stroke is measured.
    picker.edPesquisa()->setText(QStringLiteral("saúde, item 59"));
    const double description = millis([&] {
        key(picker.edPesquisa(), Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
    });

    // A long list cut short: told once, and not read again at every keystroke.
    const QString damaged = dir.filePath(QStringLiteral("DAMAGED.XML"));
    writeList(damaged, rows);
    // Cut to half its bytes, so the file ends partway through.
    QFile::resize(damaged, QFileInfo(damaged).size() / 2);
    TFLista broken;
    broken.Arquivo = damaged;
    broken.show();
    QApplication::processEvents();
    // Taken after the damaged window is shown, so the count printed holds only boxes raised by the
    // strokes.
    const int toldBefore = messages.count;
    double damagedTotal = 0;
    for (const Stroke &s : typing) {
        damagedTotal += millis([&] {
            key(broken.edCodigo(), s.key, QString::fromLatin1(s.text));
            QApplication::processEvents();
        });
    }

    std::printf("picker over a %d-row list: window shown and list loaded in %.1f ms\n", rows, show);
    std::printf("keystroke in the code field (search + repaint): worst %.1f ms, mean %.1f ms over %d strokes "
                "(target <= 20)\n",
                worst, total / strokes, strokes);
    std::printf("keystroke after the list file changed (file read again): %.1f ms\n", reread);
    std::printf("description search by Enter: %.1f ms\n", description);
    // std::size(typing) is 10, so the mean is over one pass of the strokes.
    std::printf("damaged %d-row list: mean keystroke %.1f ms, %d further messages over %d strokes (target 0)\n", rows,
                damagedTotal / std::size(typing), messages.count - toldBefore, int(std::size(typing)));
    MessageService::install(nullptr);
    return 0;
}
