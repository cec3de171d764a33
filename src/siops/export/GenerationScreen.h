#pragma once

class QCloseEvent;
class QLineEdit;
class QWidget;

// What the generation screens share: their run goes through the screen's own
// widgets and modules until it returns, so none may close meanwhile; and the
// folder button fills the output folder.
class GenerationScreen
{
public:
    // The screen's close: refused with a notice while its run is under way;
    // otherwise accepted, and the screen is freed once closed.
    static void close(QWidget *screen, bool running, QCloseEvent *event);
    // The folder dialog; a confirmed folder goes into the edit with a final separator.
    static void chooseFolder(QWidget *screen, QLineEdit *edit);
};
