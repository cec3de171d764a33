#pragma once

#include <QString>
#include <QVariant>

#include "platform/MessageService.h"

// Kind of a message dialog: it chooses the dialog's icon and caption.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// The message dialog with Text, the type's icon and caption and an OK button.
void Mensagem(const QString &Text, MsgDlgType DlgType);
// The same with the given buttons (MessageButton flags); the button pressed is not returned.
void MensagemBotoes(const QString &Text, MsgDlgType DlgType, int Buttons);

// Every blank replaced by "_".
QString TrocaEspacos(const QString &Text);
// The digits of Text, in order.
QString SoNumeros(const QString &Text);
// Text with "0" in front up to Width characters; a longer text is never cut.
QString StrZero(const QString &Text, int Width);
// Every "." removed.
QString RetiraPontos(const QString &Text);
QVariant IIf(bool Cond, const QVariant &A, const QVariant &B);

// Display mask of a SIOPS code: cccc.cc.c.c.cc from 2018 on, c.c.cc.cc.cc.cc up to 2017.
QString FormataCodigo(const QString &Code, int Year);
// The code as the import files write it: c.c.cc.cc.cc.cc, without clean-up.
QString FormataCodigoArquivo(const QString &Code);

// Search condition over FieldExpr for a text of parts separated by ";": the
// first part is a prefix, the others are contained anywhere. It begins with
// a blank, as the statements that append it expect.
QString MontaLike(const QString &FieldExpr, const QString &Text);

// Value rounded to Decimals places through its fixed-point text: 18
// significant digits first, then half away from zero (0.125 -> 0.13, while
// 2.675, stored as 2.67499999999999982..., gives 2.67).
double Arredonda(int Decimals, double Value);

// Day number of the last day of Month in Year. Throws ConversionError when the
// month or year cannot be encoded as a date.
quint16 UltimoDiaMes(quint16 Month, quint16 Year);

// The executable's file version ("1.0.0.0"), empty when the build stamped none.
QString VersaoExe();
