#pragma once

#include <QDialog>

// An empty window captioned "XML", kept from the program's forms; the main
// window's GerarArquivoDigital1Click shows it, and no menu entry leads there.
class TFXML : public QDialog
{
    Q_OBJECT

public:
    explicit TFXML(QWidget *owner = nullptr);
};
