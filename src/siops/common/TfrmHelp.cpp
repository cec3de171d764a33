/*
 * A help dialog whose only content is a picture drawn in code. picture() paints a 555×129 pixmap
 * topped by a blue gradient title bar with an icon, a title ending in the version, and three
 * window buttons. It then rings the version in red, draws a red arrow up to it, and writes a
 * word-wrapped instruction under the bar. The ring is placed by measuring the same title string,
 * font and 32-pixel offset that paintTitleBar uses, so those must change together. The dialog is
 * 570×144: the picture plus the layout margins of 7 and 8 pixels.
 */
#include "siops/common/TfrmHelp.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "components/PixelFont.h"

// Set by each constructor; cleared by the destructor only while it still names this dialog.
TfrmHelp *frmHelp = nullptr;

namespace {

// Both the pixmap's size and the label's fixed size come from this, so picture and label always
// match.
const QSize kPicture(555, 129);
const QString kVersion = QStringLiteral("Versão 2.1.3");

void paintTitleBar(QPainter &painter, const QRect &bar)
{
    // A vertical gradient, lighter at the top of the bar and darker at its bottom.
    QLinearGradient blue(bar.topLeft(), bar.bottomLeft());
    blue.setColorAt(0.0, QColor(0x3A, 0x7B, 0xD5));
    blue.setColorAt(1.0, QColor(0x0A, 0x4A, 0xB0));
    painter.fillRect(bar, blue);

    // The application's icon, its title and the window buttons.
    painter.setBrush(QColor(0xF2, 0xC1, 0x2E));
    painter.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
    // The half-pixel offsets put the 1-pixel antialiased outline on pixel centres, so it is drawn
    // sharp and not smeared over two pixels.
    painter.drawRoundedRect(QRectF(bar.left() + 6.5, bar.top() + 6.5, 17, 17), 3, 3);
    painter.setPen(Qt::white);
    painter.setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    // The text starts 32 pixels in, past the 17-pixel icon at 6.5, and stops 90 pixels short of
    // the right edge to leave room for the buttons. picture() assumes this same 32.
    painter.drawText(bar.adjusted(32, 0, -90, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("SIOPS - Coletor de Dados Anual - ") + kVersion);
    for (int b = 0; b < 3; ++b) {
        // Buttons go from right to left, 24 pixels apart. In the 555-pixel bar, right() is 554, so
        // they start at 527.5, 503.5 and 479.5. The rightmost one, b == 0, is the red one.
        const QRectF button(bar.right() - 26.5 - b * 24, bar.top() + 6.5, 20, 18);
        painter.setBrush(b == 0 ? QColor(0xD0, 0x40, 0x30) : QColor(0x2E, 0x68, 0xC8));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRoundedRect(button, 3, 3);
    }
}

// A red arrow from the lower left up to the version number.
void paintArrow(QPainter &painter, const QPointF &tip)
{
    // The tail sits 70 pixels left of the tip and 78 below it. The shaft stops at (−9, 11) from
    // the tip, inside the head, so its round cap never shows past the point.
    const QPointF tail(tip.x() - 70, tip.y() + 78);
    painter.setPen(QPen(QColor(0xE0, 0x10, 0x10), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tail, tip + QPointF(-9, 11));
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + QPointF(-22, 8));
    head.lineTo(tip + QPointF(-4, 24));
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0x10, 0x10));
    painter.drawPath(head);
}

}

TfrmHelp::TfrmHelp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_image(new QLabel(this))
{
    frmHelp = this;
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Ajuda"));
    // Fixed size, so the user cannot resize the dialog around its fixed-size picture.
    setFixedSize(570, 144);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setPixmap(picture());
    m_image->setFixedSize(kPicture);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 8, 8);
    layout->addWidget(m_image);
}

TfrmHelp::~TfrmHelp()
{
    if (frmHelp == this)
        frmHelp = nullptr;
}

void TfrmHelp::showEvent(QShowEvent *event)
{
    // Centred on the main window: the top-level window of the screen that opens it.
    if (const QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

QPixmap TfrmHelp::picture()
{
    QPixmap pixmap(kPicture);
    pixmap.fill(QColor(0xEC, 0xE9, 0xD8));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect bar(0, 0, kPicture.width(), 30);
    paintTitleBar(painter, bar);

    // Where the version number stands in the title.
    const QFont font = PixelFont(QStringLiteral("Tahoma"), 13, true);
    const QFontMetrics metrics(font);
    // The title is left-aligned from x = 32, so its measured width gives where it ends. Taking
    // away the version's own width gives where the version begins.
    const int end = 32 + metrics.horizontalAdvance(QStringLiteral("SIOPS - Coletor de Dados Anual - ") + kVersion);
    const int versionStart = end - metrics.horizontalAdvance(kVersion);
    painter.setPen(QPen(QColor(0xE0, 0x10, 0x10), 2));
    painter.setBrush(Qt::NoBrush);
    // The ring reaches 4 pixels past the version on each side and spans y 3 to 27, inside the
    // 30-pixel bar.
    painter.drawRoundedRect(QRectF(versionStart - 4, 3, end - versionStart + 8, 24), 4, 4);
    // The arrow's tip is centred under the version at y 33, 3 pixels below the bar, and the arrow
    // rises from the lower left.
    paintArrow(painter, QPointF((versionStart + end) / 2.0, 33));

    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.setFont(PixelFont(QStringLiteral("Tahoma"), 12));
    // The text box's width depends on the measured title, ending 100 pixels before the version.
    // The text sits at the bottom of the 76-pixel box that starts at y 44.
    painter.drawText(
        QRect(12, 44, versionStart - 100, 76), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
        QStringLiteral("Informe o número da versão que o Coletor do SIOPS mostra na sua barra de título."));
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel grey outline on the outermost pixels, offset by half a pixel like the other
    // outlines.
    painter.drawRect(QRectF(0.5, 0.5, kPicture.width() - 1, kPicture.height() - 1));
    return pixmap;
}
