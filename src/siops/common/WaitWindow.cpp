#include "siops/common/WaitWindow.h"

#include <QLabel>

#include "siops/common/TfrmAguardeVista.h"

WaitWindow::WaitWindow(const QString &caption)
{
    if (frmAguardeVista)
        return;
    m_window = new TfrmAguardeVista;
    if (!caption.isEmpty())
        m_window->lblCaption()->setText(caption);
    m_window->show();
    // The background first, before the work keeps the thread busy.
    m_window->Img()->repaint();
}

WaitWindow::~WaitWindow()
{
    release();
}

void WaitWindow::release()
{
    delete m_window.data();
    m_window = nullptr;
}
