// A Qt plugin that drives the program itself (build/app/siops) in the tests
// of its end: loaded through QT_PLUGIN_PATH and
// QT_QPA_GENERIC_PLUGINS=siopsdriver:<task>, it works the screens as a user
// would and writes a line to its standard output when the program is where
// the test wants it. The tasks:
//   idle                the main window is up: "idle";
//   dialog              the code-relating dialog is open, modal: "dialog";
//   generate:<folder>   a sixth-bimester run into folder is under way, some of
//                       its files written: "generating", and the run waits
//                       until the test writes a line to the standard input;
//   messages            every message box, from the start on: its text on a
//                       line ("message: " and the text, its line breaks as
//                       blanks), then its default button pressed;
//   message             the first message box: its text as above, and the box
//                       stays open.
// Whatever the task, the loop's end leaves errno at EINTR on the GUI thread,
// as a wait that a signal cut short leaves it: the program's detaching that
// follows must not depend on what its last wait left there.
// It knows the screens only by what Qt shows of them, so it takes none of the
// program's code in.
#include <cerrno>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

QMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

template <typename T>
T *visibleChild(QWidget *parent, const std::function<bool(T *)> &wanted = {})
{
    for (T *child : parent->findChildren<T *>())
        if (child->isVisible() && (!wanted || wanted(child)))
            return child;
    return nullptr;
}

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void clickLater(QAbstractButton *button)
{
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

class Driver : public QObject
{
public:
    explicit Driver(const QString &task)
        : m_task(task.section(u':', 0, 0))
        , m_folder(task.section(u':', 1))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(50);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [] { errno = EINTR; });
    }

private:
    // One look at the screens; each task goes on from where the last look left it.
    void step()
    {
        if (m_task == QLatin1String("messages") || m_task == QLatin1String("message"))
            return answerMessage(m_task == QLatin1String("messages"));
        QMainWindow *window = mainWindow();
        if (!window)
            return;
        if (m_task == QLatin1String("idle"))
            return finish("idle");
        if (m_task == QLatin1String("dialog"))
            return openDialog(window);
        if (m_task == QLatin1String("generate"))
            return generate(window);
    }

    void finish(const char *line)
    {
        m_timer.stop();
        say(line);
    }

    void answerMessage(bool press)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answered)
            return;
        m_answered = box;
        QString text = box->text();
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        say(("message: " + text.toStdString()).c_str());
        if (!press)
            return m_timer.stop();
        QAbstractButton *button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
        if (button)
            clickLater(button);
    }

    void openDialog(QMainWindow *window)
    {
        if (QApplication::activeModalWidget())
            return finish("dialog");
        if (m_started)
            return;
        for (QAction *action : window->findChildren<QAction *>())
            if (action->text() == QLatin1String("Relacionamento da Receita Adm Direta")) {
                QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
                m_started = true;
            }
    }

    void generate(QMainWindow *window)
    {
        QWidget *screen = window->findChild<QWidget *>(QStringLiteral("frmGerarBimestral"));
        if (!screen || !screen->isVisible()) {
            if (!m_started)
                if (auto *side = window->findChild<QAbstractButton *>(QStringLiteral("spGeraBim"))) {
                    clickLater(side);
                    m_started = true;
                }
            return;
        }
        auto *start = visibleChild<QPushButton>(
            screen, [](QPushButton *b) { return b->text() == QLatin1String("Gerar Arquivos"); });
        auto *status = visibleChild<QTreeWidget>(screen);
        if (!start || !status)
            return;
        if (!m_running) {
            visibleChild<QComboBox>(screen)->setCurrentIndex(5);
            visibleChild<QLineEdit>(screen)->setText(m_folder);
            clickLater(start);
            m_running = true;
            // From now on a look at every pass of the loop: the run lets one through at each status update.
            m_timer.setInterval(0);
            return;
        }
        // Inside the run, which lets timers through at each file it begins or ends.
        if (!start->isEnabled() && status->topLevelItemCount() >= 3) {
            finish("generating");
            std::string line;
            std::getline(std::cin, line);
        }
    }

    QString m_task;
    QString m_folder;
    QTimer m_timer;
    bool m_started = false;
    bool m_running = false;
    QPointer<QMessageBox> m_answered;
};

}

class SiopsDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "siopsdriver.json")

public:
    QObject *create(const QString &key, const QString &task) override
    {
        return key == QLatin1String("siopsdriver") ? new Driver(task) : nullptr;
    }
};

#include "SiopsDriver.moc"
