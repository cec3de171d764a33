#pragma once

#include <QFont>
#include <QString>

// A font as a layout names it. The faces of the old Windows installation are not
// on Linux; the layouts name the free faces that stand in for them.
struct ReportFont
{
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;

    QFont toQFont() const
    {
        QFont font(family);
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        font.setItalic(italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        return font;
    }

    bool operator==(const ReportFont &) const = default;
};
