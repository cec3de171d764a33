#include "report/XlsxReportWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <list>
#include <set>

#include <QBuffer>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

#include "platform/FileError.h"
#include "report/ReportDocument.h"
#include "report/ReportSettings.h"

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
    explicit Workbook(const QString &path)
        : m_book(workbook_new(QFile::encodeName(path).constData()))
    {}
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
    lxw_workbook *m_book;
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

[[noreturn]] void failWriting(const QString &path, const QString &reason)
{
    throw FileError(path, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2")
                              .arg(QFileInfo(path).absoluteFilePath(), reason));
}
}

void XlsxReportWriter::write(const ReportDocument &document, const ReportSettings &settings, const QString &path)
{
    Workbook book(path);
    if (book.get() == nullptr)
        failWriting(path, QStringLiteral("Verifique se a pasta existe e se há permissão de gravação."));

    lxw_doc_properties properties{};
    properties.title = const_cast<char *>(book.keep(document.title));
    properties.author = const_cast<char *>(book.keep(settings.spreadsheetAuthor));
    workbook_set_properties(book.get(), &properties);
    if (!settings.spreadsheetAppName.isEmpty())
        workbook_set_custom_property_string(book.get(), "AppName", book.keep(settings.spreadsheetAppName));
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), nullptr);

    std::set<long> lefts;
    for (const ReportPage &page : document.pages)
        for (const PageItem &item : page.items)
            if (exported(item, settings.spreadsheetComponents))
                lefts.insert(snap(item.rect.left()));
    const std::vector<long> columns(lefts.begin(), lefts.end());
    for (size_t c = 0; c < columns.size(); ++c) {
        const double next = c + 1 < columns.size() ? columns[c + 1] * kGridMm : columns[c] * kGridMm + 20.0;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), (next - columns[c] * kGridMm) / kMmPerChar, nullptr);
    }
    const auto columnOf = [&columns](double left) {
        return lxw_col_t(std::lower_bound(columns.begin(), columns.end(), snap(left)) - columns.begin());
    };

    lxw_row_t firstRow = 0;
    for (const ReportPage &page : document.pages) {
        std::map<long, lxw_row_t> rows;
        for (const PageItem &item : page.items)
            if (exported(item, settings.spreadsheetComponents))
                rows.emplace(snap(item.rect.top()), 0);
        lxw_row_t next = firstRow;
        for (auto &[top, row] : rows)
            row = next++;
        for (const PageItem &item : page.items) {
            if (!exported(item, settings.spreadsheetComponents))
                continue;
            const lxw_row_t row = rows.at(snap(item.rect.top()));
            const lxw_col_t column = columnOf(item.rect.left());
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
        firstRow = next;
    }
    if (const lxw_error error = book.close(); error != LXW_NO_ERROR)
        failWriting(path, QString::fromUtf8(lxw_strerror(error)));
}
