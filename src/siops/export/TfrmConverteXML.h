#pragma once

#include <QWidget>

#include "dataset/ClientDataSet.h"

class QPushButton;

// The maintenance window of the revenue code list, for the people who
// prepare it. "Converter" turns the 2017 list of the auxiliary-tables folder
// (older layout) into a list with the current revenue codes of the
// auxiliary database's correlation, saved in the year's data folder;
// "arruma" marks as titles the rows of a 2018 list whose codes are titles in
// that converted list (taken from the auxiliary-tables folder) and saves the
// 2018 list, ordered by CODIGO, where the user chooses.
class TfrmConverteXML : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmConverteXML(QWidget *parent = nullptr);

    QPushButton *RzBitBtn1 = nullptr; // "Converter"
    QPushButton *RzBitBtn2 = nullptr; // "arruma"

    ClientDataSet cdsXML_SIOPS_VELHO; // older layout: the 2017 list, or the converted list
    ClientDataSet cdsXML_SIOPS_NOVO;  // 2018 layout

    // The new code of an old one: the correlated code cut or padded with "0" to ten characters.
    static QString convertedCode(const QString &related);

private:
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void MarcaTitulos();
    // Whether every file exists; otherwise the missing-list message.
    static bool filesExist(const QStringList &paths);
};
