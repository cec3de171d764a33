#include "report/XlsxReportWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <list>
#include <set>

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <xlsxwriter.h>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/RegularFile.h"
#include "report/ReportDocument.h"
#include "report/ReportSettings.h"
#include "report/ZipArchive.h"

namespace {
constexpr double kGridMm = 0.5;    // positions closer than this share a row or column
constexpr double kMmPerChar = 1.9; // width of one character of the sheet's default font
constexpr double kPixelsPerMm = 96.0 / 25.4;

long snap(double mm)
{
    return std::lround(mm / kGridMm);
}

bool exported(const PageItem &item, int components)
{
    switch (item.kind) {
    case PageItemKind::Text:
        return (components & ExportText) && !item.text.isEmpty();
    case PageItemKind::Image:
        return components & ExportImage;
    case PageItemKind::Line:
    case PageItemKind::Box:
        return false;
    }
    return false;
}

class Workbook
{
public:
    // The library's own scratch files go to the given folder as well.
    Workbook(const QString &path, const QString &scratch)
        : m_scratch(QFile::encodeName(scratch))
    {
        lxw_workbook_options options{};
        options.tmpdir = m_scratch.data();
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }
    ~Workbook()
    {
        if (m_book != nullptr)
            workbook_close(m_book); // only on an error path: close() hands the book over
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_book; }
    lxw_error close()
    {
        lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        return error;
    }

    lxw_format *format(const PageItem &item)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(item.font.pointSize)
                                .arg(item.font.bold)
                                .arg(int(item.alignment & Qt::AlignHorizontal_Mask))
                                .arg(item.numberFormat);
        if (lxw_format *known = m_formats.value(key))
            return known;
        lxw_format *f = workbook_add_format(m_book);
        format_set_font_size(f, item.font.pointSize);
        if (item.font.bold)
            format_set_bold(f);
        if (item.alignment & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (item.alignment & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (!item.numberFormat.isEmpty() && item.value.isValid()) {
            m_strings.push_back(item.numberFormat.toUtf8());
            format_set_num_format(f, m_strings.back().constData());
        }
        m_formats.insert(key, f);
        return f;
    }

    const char *keep(const QString &text) { return keepBytes(text.toUtf8()).constData(); }

    // The library reads the buffers given to it only when the book is closed.
    const QByteArray &keepBytes(const QByteArray &bytes)
    {
        m_strings.push_back(bytes);
        return m_strings.back();
    }

private:
    QByteArray m_scratch;
    lxw_workbook *m_book = nullptr;
    QHash<QString, lxw_format *> m_formats;
    std::list<QByteArray> m_strings;
};

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A sheet name takes at most 31 characters, none of []:*?/ or a backslash, and no apostrophe at either end.
QString sheetName(const QString &title)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString name = QString(title).replace(forbidden, QStringLiteral("-")).left(31);
    while (name.startsWith(u'\'') || name.endsWith(u'\''))
        name = name.startsWith(u'\'') ? name.mid(1) : name.chopped(1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

[[noreturn]] void failWriting(const QString &path, const QString &reason)
{
    throw FileError(path, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, reason));
}

bool wellFormed(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The library writes its parts to scratch files without checking those
// writes, so a full disk can leave a part cut short in a package it reports
// as written: every part is read back before the package is used. The
// application named in the package's properties is the settings' one, where
// the library always names its own.
QByteArray checkedPackage(const QString &path, const QByteArray &bytes, const QString &application)
{
    ZipArchive package(bytes);
    bool whole = package.isValid() && !package.names().isEmpty();
    for (const QString &name : package.names()) {
        const std::optional<QByteArray> part = package.member(name);
        const bool markup = name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"));
        whole = whole && part && (!markup || wellFormed(*part));
    }
    if (!whole)
        failWriting(path, QStringLiteral("a planilha ficou incompleta na pasta temporária do sistema; verifique se "
                                         "há espaço livre em disco"));
    const QString properties = QStringLiteral("docProps/app.xml");
    if (!application.isEmpty() && package.names().contains(properties)) {
        static const QRegularExpression named(QStringLiteral("<Application>[^<]*</Application>"));
        const QString xml =
            QString::fromUtf8(*package.member(properties))
                .replace(named, QStringLiteral("<Application>%1</Application>").arg(application.toHtmlEscaped()));
        package.replace(properties, xml.toUtf8());
    }
    return package.bytes();
}

// The distinct left edges of the exported texts and pictures, in order: one
// column each, as wide as the gap to the next.
std::vector<long> sheetColumns(const ReportDocument &document, int components, lxw_worksheet *sheet)
{
    std::set<long> lefts;
    for (const ReportPage &page : document.pages)
        for (const PageItem &item : page.items)
            if (exported(item, components))
                lefts.insert(snap(item.rect.left()));
    const std::vector<long> columns(lefts.begin(), lefts.end());
    for (size_t c = 0; c < columns.size(); ++c) {
        const double next = c + 1 < columns.size() ? columns[c + 1] * kGridMm : columns[c] * kGridMm + 20.0;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), (next - columns[c] * kGridMm) / kMmPerChar, nullptr);
    }
    return columns;
}

void writeCell(Workbook &book, lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const PageItem &item)
{
    if (item.kind == PageItemKind::Image) {
        const QByteArray &bytes = book.keepBytes(png(item.image));
        lxw_image_options options{};
        options.x_scale = item.rect.width() * kPixelsPerMm / std::max(1, item.image.width());
        options.y_scale = item.rect.height() * kPixelsPerMm / std::max(1, item.image.height());
        worksheet_insert_image_buffer_opt(sheet, row, column,
                                          reinterpret_cast<const unsigned char *>(bytes.constData()),
                                          size_t(bytes.size()), &options);
    } else if (item.value.isValid()) {
        worksheet_write_number(sheet, row, column, item.value.toDouble(), book.format(item));
    } else {
        worksheet_write_string(sheet, row, column, book.keep(item.text), book.format(item));
    }
}

// The pages one below the other: the distinct tops of a page become its rows.
void writePages(Workbook &book, lxw_worksheet *sheet, const ReportDocument &document, int components)
{
    const std::vector<long> columns = sheetColumns(document, components, sheet);
    const auto columnOf = [&columns](double left) {
        return lxw_col_t(std::lower_bound(columns.begin(), columns.end(), snap(left)) - columns.begin());
    };
    lxw_row_t firstRow = 0;
    for (const ReportPage &page : document.pages) {
        std::map<long, lxw_row_t> rows;
        for (const PageItem &item : page.items)
            if (exported(item, components))
                rows.emplace(snap(item.rect.top()), 0);
        lxw_row_t next = firstRow;
        for (auto &[top, row] : rows)
            row = next++;
        for (const PageItem &item : page.items)
            if (exported(item, components))
                writeCell(book, sheet, rows.at(snap(item.rect.top())), columnOf(item.rect.left()), item);
        firstRow = next;
    }
}

void closeBook(Workbook &book, const QString &path)
{
    errno = 0;
    if (const lxw_error error = book.close(); error != LXW_NO_ERROR) {
        // The library's own texts are English; the system's error, when there was one, says why.
        const int systemError = errno;
        failWriting(path,
                    systemError != 0
                        ? FileError::reason(systemError)
                        : QStringLiteral("a biblioteca de planilhas recusou o conteúdo (erro %1)").arg(int(error)));
    }
}
}

void XlsxReportWriter::write(const ReportDocument &document, const ReportSettings &settings, const QString &path)
{
    // The library writes the package by name only: it is made in a scratch
    // folder, checked, and then written to the file like any other.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        failWriting(path, QStringLiteral("não foi possível criar uma pasta na pasta temporária do sistema"));
    const QString madePath = scratch.filePath(QStringLiteral("planilha.xlsx"));
    Workbook book(madePath, scratch.path());
    if (book.get() == nullptr)
        failWriting(path, QStringLiteral("não há memória suficiente"));

    lxw_doc_properties properties{};
    properties.title = const_cast<char *>(book.keep(document.title));
    properties.author = const_cast<char *>(book.keep(settings.spreadsheetAuthor));
    workbook_set_properties(book.get(), &properties);
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), book.keep(sheetName(document.title)));
    writePages(book, sheet, document, settings.spreadsheetComponents);
    closeBook(book, path);

    const RegularFile::Contents made = RegularFile::read(madePath, AtomicFile::PathText::Local);
    if (!made.ok())
        failWriting(path, QStringLiteral("a planilha montada na pasta temporária do sistema não pôde ser lida"));
    AtomicFile file(path, AtomicFile::PathText::Local);
    file.write(checkedPackage(path, made.bytes, settings.spreadsheetAppName));
    file.commit();
}
