#pragma once

#include <QDialog>

class QLabel;

// The help of the annual screen's version field: a picture of the SIOPS
// collector's title bar with a red arrow at the version number it shows.
// Caption "Ajuda", only a close box, centred on the window that opens it.
//
//     TfrmHelp help(this);
//     help.exec();
class TfrmHelp : public QDialog
{
    Q_OBJECT

public:
    // Centred on the top-level window of parent when it shows.
    explicit TfrmHelp(QWidget *parent = nullptr);
    ~TfrmHelp() override;

    QLabel *Image1() const { return m_image; }

    // The picture, 555 by 129 pixels.
    static QPixmap picture();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_image;
};

extern TfrmHelp *frmHelp;
