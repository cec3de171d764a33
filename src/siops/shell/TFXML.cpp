/*
 * Builds an empty dialog titled "XML", named "FXML".
 */
#include "siops/shell/TFXML.h"

TFXML::TFXML(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FXML"));
    setWindowTitle(QStringLiteral("XML"));
}
