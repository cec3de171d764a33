#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gui/QtMessageService.h"
#include "support/ModalAnswer.h"

// Real boxes, answered by keys sent to them as a person would type them.
namespace {

struct EscapeCase
{
    const char *name;
    int buttons;
    // What Esc answers; NoButton: the box stays open, and so it does on its close box.
    MessageButton onEscape;
};

void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class EscapeTest : public ::testing::TestWithParam<EscapeCase>
{
};

// Esc typed on the box's first button, which passes it up to the box; when
// the box stays up, its close box, then Enter on "Yes".
MessageButton askAndPressEscape(int buttons, bool &stayedOpen)
{
    stayedOpen = false;
    answerModal<QMessageBox>([&stayedOpen](QMessageBox &box) {
        QTest::keyClick(box.buttons().constFirst(), Qt::Key_Escape);
        if (!box.isVisible())
            return;
        box.close();
        stayedOpen = box.isVisible();
        QTest::keyClick(box.button(QMessageBox::Yes), Qt::Key_Return);
    });
    QtMessageService boxes;
    return boxes.show({QStringLiteral("Atenção"),
                       QStringLiteral("Existem Dados Sem Gravar, Deseja Gravar Antes de Fechar?"),
                       MessageIcon::Question, buttons, nullptr});
}

TEST_P(EscapeTest, EscAnswersOnlyABoxWithACancelOrASingleButton)
{
    const EscapeCase &c = GetParam();
    bool stayedOpen = false;
    const MessageButton answer = askAndPressEscape(c.buttons, stayedOpen);
    if (c.onEscape == NoButton) {
        EXPECT_TRUE(stayedOpen) << "neither Esc nor the close box may answer the question";
        EXPECT_EQ(answer, ButtonYes) << "the box waited for a button";
    } else {
        EXPECT_EQ(answer, c.onEscape);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, EscapeTest,
                         ::testing::Values(EscapeCase{"YesNo", ButtonYes | ButtonNo, NoButton},
                                           EscapeCase{"YesNoCancel", ButtonYes | ButtonNo | ButtonCancel, ButtonCancel},
                                           EscapeCase{"OkCancel", ButtonOk | ButtonCancel, ButtonCancel},
                                           EscapeCase{"Ok", ButtonOk, ButtonOk}),
                         [](const ::testing::TestParamInfo<EscapeCase> &info) { return info.param.name; });

}
