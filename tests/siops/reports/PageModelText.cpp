/*
 * Renders a ReportDocument's page model as text for golden-file comparison and as printed lines
 * for assertions. pageModelText writes a header, one line per item with page, band, kind,
 * rectangle and text, then the outline. expectGolden compares that text with a file in the source
 * tree; when MERU_UPDATE_GOLDEN is set it rewrites the file first, and on a difference it saves
 * the actual text next to the test binary. printedLines groups the text items on each page by top
 * and band, left to right.
 */
#include "PageModelText.h"

#include <algorithm>
#include <map>

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const char *kindName(PageItemKind kind)
{
    switch (kind) {
    case PageItemKind::Text:
        return "text";
    case PageItemKind::Line:
        return "line";
    case PageItemKind::Box:
        return "box";
    case PageItemKind::Image:
        return "image";
    }
    // Reached only for a value outside the four named kinds.
    return "?";
}

// Millimetres to whole tenths, for example 12.34 gives "123", so differences under half a tenth do
// not change the golden text.
QString tenths(double mm)
{
    return QString::number(qRound(mm * 10.0));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as "<missing>", which never equals the generated text, so the
    // comparison fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate keeps a shorter output from leaving the end of an older file behind.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
}

QString pageModelText(const ReportDocument &document)
{
    QString text = QStringLiteral("pages %1 size %2x%3\n")
                       .arg(document.pageCount())
                       .arg(document.pageSize.width())
                       .arg(document.pageSize.height());
    for (int p = 0; p < document.pageCount(); ++p)
        for (const PageItem &item : document.pages[p].items)
            text += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 |%8|\n")
                        .arg(p + 1)
                        .arg(item.band, QLatin1String(kindName(item.kind)), tenths(item.rect.left()),
                             tenths(item.rect.top()), tenths(item.rect.width()), tenths(item.rect.height()), item.text);
    for (const ReportOutlineEntry &entry : document.outline)
        text += QStringLiteral("outline %1 %2 %3 |%4|\n")
                    .arg(entry.level)
                    .arg(entry.page + 1)
                    .arg(tenths(entry.top), entry.text);
    return text;
}

QList<PrintedLine> printedLines(const ReportDocument &document, const QStringList &bands)
{
    QList<PrintedLine> lines;
    for (int p = 0; p < document.pageCount(); ++p) {
        // By top (hundredths of a millimetre), then by band.
        std::map<std::pair<long, QString>, std::vector<const PageItem *>> rows;
        for (const PageItem &item : document.pages[p].items)
            if (item.kind == PageItemKind::Text && (bands.isEmpty() || bands.contains(item.band)))
                rows[{std::lround(item.rect.top() * 100), item.band}].push_back(&item);
        for (auto &[key, items] : rows) {
            // stable_sort keeps document order for items with the same left edge.
            std::stable_sort(items.begin(), items.end(),
                             [](const PageItem *a, const PageItem *b) { return a->rect.left() < b->rect.left(); });
            PrintedLine line{p, key.second, {}};
            for (const PageItem *item : items)
                line.texts << item->text;
            lines << line;
        }
    }
    return lines;
}

QStringList lineTexts(const QList<PrintedLine> &lines)
{
    QStringList texts;
    for (const PrintedLine &line : lines)
        texts << line.texts.join(u'|');
    return texts;
}

void expectGolden(const QString &name, const ReportDocument &document)
{
    const QByteArray actual = pageModelText(document).toUtf8();
    const QString path = QStringLiteral(MERU_SOURCE_DIR "/tests/siops/reports/golden/") + name;
    // The update writes the new text before reading it back, so the comparison that follows
    // passes.
    if (qEnvironmentVariableIsSet("MERU_UPDATE_GOLDEN"))
        writeFile(path, actual);
    const QByteArray expected = readFile(path);
    if (actual != expected) {
        // The differing output is kept under the golden file's name in the test binary's
        // directory.
        const QString kept = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        writeFile(kept, actual);
        ADD_FAILURE() << "the page model differs from " << path.toStdString() << "; it is in " << kept.toStdString();
    }
}
