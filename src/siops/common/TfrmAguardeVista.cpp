/*
 * Builds the borderless 400×100 wait window and centres it on the primary screen. It has a
 * background picture, a bold caption, a message line, a clock image and a progress bar, hidden at
 * first, along the bottom edge. Showing the window sets the application's wait cursor through
 * showEvent and FormShow; hiding or deleting it restores the cursor. setWaitCursor's flag keeps
 * the override-cursor stack balanced, so each window pushes at most one override and pops only the
 * one it pushed.
 */
#include "siops/common/TfrmAguardeVista.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "siops/common/AguardeVistaPictures.h"

// Set by each constructor; cleared by the destructor only while it still names that window.
TfrmAguardeVista *frmAguardeVista = nullptr;

namespace {

// Labels paint no background of their own, so the picture shows through.
QLabel *transparentLabel(const QString &text, const QRect &geometry, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    frmAguardeVista = this;
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    // The waitWindow colour fills the window behind the background picture.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(Appearance::waitWindow));
    setPalette(palette);

    m_img = new QLabel(this);
    m_img->setGeometry(0, 0, 400, 100);
    m_img->setPixmap(AguardeVistaPictures::background(QSize(400, 100)));

    m_lblCaption = transparentLabel(QStringLiteral("Aguarde..."), QRect(8, 35, 384, 19),
                                    PixelFont(QStringLiteral("Tahoma"), 16, true), this);
    m_lblCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lmens1 = transparentLabel(QStringLiteral("..."), QRect(81, 56, 298, 17),
                                PixelFont(QStringLiteral("MS Sans Serif"), 11), this);

    m_image1 = new QLabel(this);
    m_image1->setGeometry(3, 2, 76, 77);
    m_image1->setScaledContents(true);
    m_image1->setPixmap(AguardeVistaPictures::clock(96));

    m_progress = new QProgressBar(this);
    // 100 − 17 = 83, so the bar covers rows 83 to 99, the last 17 pixels of the window.
    m_progress->setGeometry(0, 100 - 17, 400, 17);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->hide();

    // Moves the window by the difference between the two centres, so its centre lands on the
    // centre of the screen's available area. With no primary screen it stays where Qt puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    // Deleting a shown window hides it without our hide handler.
    setWaitCursor(false);
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

void TfrmAguardeVista::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // User input is excluded, so clicks and keys queued during this call are not handled before
    // the work starts.
    if (visible)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmAguardeVista::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TfrmAguardeVista::FormShow()
{
    setWaitCursor(true);
    // Progress mode, Tag 99: the bar shows only when its maximum exceeds 1. The 0–100 range set by
    // the constructor shows it; a caller that sets a maximum of 0 or 1 hides it. The caption also
    // goes back to "Aguarde...".
    if (m_tag == kProgressModeTag) {
        m_progress->setVisible(m_progress->maximum() > 1);
        m_lblCaption->setText(QStringLiteral("Aguarde..."));
    } else {
        m_progress->hide();
    }
}

void TfrmAguardeVista::FormHide()
{
    setWaitCursor(false);
}

void TfrmAguardeVista::setWaitCursor(bool on)
{
    // A repeated show without a hide pushes no second override cursor. A hide or delete with no
    // cursor set pops nothing.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
