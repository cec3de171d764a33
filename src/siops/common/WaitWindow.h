#pragma once

#include <QPointer>
#include <QString>

#include "siops/common/TfrmAguardeVista.h"

// Shows the wait window (TfrmAguardeVista, in frmAguardeVista) for the life of
// the guard and frees it on every path, an exception's included:
//
//     {
//         WaitWindow wait;                  // shown and painted at once
//         ... long work in the GUI thread ...
//         wait.release();                   // freed early, before a message box
//     }                                     // or here
//
// One wait window shows at a time: while another one is up, a guard shows
// none of its own and frees nothing.
class WaitWindow
{
public:
    // An empty caption keeps the window's own "Aguarde...".
    explicit WaitWindow(const QString &caption = QString());
    ~WaitWindow();
    WaitWindow(const WaitWindow &) = delete;
    WaitWindow &operator=(const WaitWindow &) = delete;

    // Frees the window now; the guard then does nothing more.
    void release();
    // The window this guard shows; nullptr once released or when it shows none.
    TfrmAguardeVista *window() const { return m_window; }

private:
    QPointer<TfrmAguardeVista> m_window;
};
