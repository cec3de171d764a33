#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The wait window: a borderless notice shown, without modality, while a long
// operation runs in the GUI thread. The caller creates it, may set the caption
// (and, in the progress mode, Tag 99 and the progress bar), shows it, and
// deletes it when the work ends, on every path:
//
//     auto *waiting = new TfrmAguardeVista;
//     waiting->show();
//     ... work ...
//     delete waiting;
//
// While it is shown the application's cursor is the wait cursor.
class TfrmAguardeVista : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
    static constexpr int kProgressModeTag = 99;

    // Becomes the instance in frmAguardeVista.
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    int Tag() const { return m_tag; }
    void setTag(int value) { m_tag = value; }

    QLabel *Img() const { return m_img; }
    QLabel *lblCaption() const { return m_lblCaption; }
    QLabel *Lmens1() const { return m_lmens1; }
    QLabel *Image1() const { return m_image1; }
    QProgressBar *Progress() const { return m_progress; }

    // Showing also lets pending events run once, so the window paints before
    // the work that follows keeps the GUI thread busy.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void setWaitCursor(bool on);

    int m_tag = 0;
    bool m_waitCursor = false;
    QLabel *m_img;
    QLabel *m_lblCaption;
    QLabel *m_lmens1;
    QLabel *m_image1;
    QProgressBar *m_progress;
};

extern TfrmAguardeVista *frmAguardeVista;
