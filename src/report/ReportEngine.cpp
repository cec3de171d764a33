/*
 * Reads the report's pipeline into an in-memory list of rows, then drives a PageComposer band by
 * band: group headers and footers around each detail row, then the summary. Both run and placeInto
 * read the other pipelines' first records and the rows before placing anything, because totals and
 * group headers look ahead over m_rows. Each placed band then gets a fresh engine for each visible
 * sub-report, which places onto the same composer. m_currentRow, advanced as rows are walked, is
 * the row that the summary and the composer's callback render with.
 */
#include "report/ReportEngine.h"

#include "report/PageComposer.h"
#include "report/ReportPipeline.h"

namespace {
// Closes the pipeline however the walk ends.
class PipelineSession
{
public:
    // Opening in the constructor and closing in the destructor pairs every open with a close, an
    // exception during the walk included.
    explicit PipelineSession(ReportPipeline *pipeline)
        : m_pipeline(pipeline)
    {
        m_pipeline->open();
    }
    ~PipelineSession() { m_pipeline->close(); }
    PipelineSession(const PipelineSession &) = delete;
    PipelineSession &operator=(const PipelineSession &) = delete;

private:
    ReportPipeline *m_pipeline;
};

// Only the requested fields are copied, so a row holds just what the layout and the groups read.
ReportRow readRow(const ReportPipeline &pipeline, const QSet<QString> &fields)
{
    ReportRow row;
    for (const QString &field : fields)
        row.insert(field, pipeline.value(field));
    return row;
}
}

ReportEngine::ReportEngine(const ReportLayout &layout, ReportPipeline *pipeline, NoDataBehavior noData,
                           const QLocale &locale)
    : m_layout(layout)
    , m_pipeline(pipeline)
    , m_noData(noData)
    , m_locale(locale)
{}

ReportDocument ReportEngine::run(const QString &title)
{
    ReportDocument document;
    document.title = title;
    document.orientation = m_layout.orientation;
    document.pageSize = m_layout.pageSize();

    readSources();
    readRows();
    // BlankPage applies only when a pipeline exists and gave no rows; a report with no pipeline
    // prints its detail once instead.
    if (m_pipeline != nullptr && m_rows.isEmpty() && m_noData == NoDataBehavior::BlankPage) {
        document.pages.append(ReportPage());
        return document;
    }

    // The whole row list, used for the totals of the summary and of the bands the composer
    // renders.
    const Range all{0, m_rows.size()};
    // The lambda reads m_currentRow when the composer calls it, so a band rendered through this
    // callback shows the row being walked at that moment, not the first one.
    PageComposer composer(m_layout, [&](const ReportBand &band) { return render(band, m_currentRow, all); });
    layOutRows(composer, document.outline);
    place(composer, m_layout.summary, m_currentRow, all);
    document.pages = composer.finish();
    return document;
}

void ReportEngine::placeInto(PageComposer &composer)
{
    readSources();
    readRows();
    const Range all{0, m_rows.size()};
    // A sub-report's title is placed with no row, ahead of its rows.
    place(composer, m_layout.title, nullptr, all);
    QList<ReportOutlineEntry> outline; // a sub-report adds no entries to its outer report's outline
    layOutRows(composer, outline);
    place(composer, m_layout.summary, m_currentRow, all);
}

PageComposer::Position ReportEngine::place(PageComposer &composer, const ReportBand &band, const ReportRow *row,
                                           Range range) const
{
    if (band.isEmpty())
        return {};
    // The band goes first; its sub-reports follow it on the page, whole, each read through its own
    // engine and pipeline.
    const PageComposer::Position at = composer.place(render(band, row, range));
    for (const SubReport &sub : band.subReports)
        if (sub.visible && sub.layout)
            ReportEngine(*sub.layout, sub.pipeline, m_noData, m_locale).placeInto(composer);
    return at;
}

void ReportEngine::layOutRows(PageComposer &composer, QList<ReportOutlineEntry> &outline)
{
    // Without a pipeline the detail prints once with no row and an empty range, so its totals are
    // 0.
    if (m_pipeline == nullptr) {
        place(composer, m_layout.detail, nullptr, {});
        return;
    }
    const qsizetype levels = m_layout.groups.size();
    QList<qsizetype> groupStart(levels, 0);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // broken becomes the outermost level that breaks between rows i-1 and i, or levels when
        // none does. With groups A and B and rows (1,x),(1,y): at i=1 level 0 does not break and
        // level 1 does, so broken is 1: B's footer and header print, A's do not.
        qsizetype broken = 0;
        while (i > 0 && broken < levels && !breaksAt(broken, i))
            ++broken;
        // Footers close innermost first, down to the broken level, each with the previous row and
        // the rows from that group's start up to i.
        if (i > 0)
            for (qsizetype g = levels - 1; g >= broken; --g)
                place(composer, m_layout.groups[g].footer, &m_rows[i - 1], {groupStart[g], i});
        // Set before the headers so bands rendered through the composer's callback while they are
        // placed already see the new row.
        m_currentRow = &m_rows[i];
        for (qsizetype g = broken; g < levels; ++g) {
            groupStart[g] = i;
            // The header's range runs to the group's end, which lets a total in a header sum the
            // rows that follow it.
            const PageComposer::Position at =
                place(composer, m_layout.groups[g].header, &m_rows[i], {i, groupEnd(g, i)});
            // The entry takes the position the header was placed at; an empty header places
            // nothing and so records page 0.
            outline << ReportOutlineEntry{outlineText(m_layout.groups[g], m_rows[i]), int(g), at.page, at.top};
        }
        place(composer, m_layout.detail, &m_rows[i], {i, i + 1});
    }
    // After the last row every open group is closed, innermost first, with the last row.
    if (!m_rows.isEmpty())
        for (qsizetype g = levels - 1; g >= 0; --g)
            place(composer, m_layout.groups[g].footer, &m_rows.last(), {groupStart[g], m_rows.size()});
}

QString ReportEngine::outlineText(const ReportGroup &group, const ReportRow &row) const
{
    // The break value, plus the outline field's value after " - " only when that value is not
    // empty.
    QString text = row.value(group.breakField).toString();
    if (!group.outlineField.isEmpty()) {
        const QString more = row.value(group.outlineField).toString();
        if (!more.isEmpty())
            text += QStringLiteral(" - ") + more;
    }
    return text;
}

// True when the break field of this level or of any outer one differs between row and row - 1; row
// must be at least 1.
bool ReportEngine::breaksAt(qsizetype level, qsizetype row) const
{
    for (qsizetype g = 0; g <= level; ++g) {
        const QString &field = m_layout.groups[g].breakField;
        if (m_rows[row].value(field) != m_rows[row - 1].value(field))
            return true;
    }
    return false;
}

// The first row after from where this level breaks, or m_rows.size() when the group runs to the
// end; with break values 1, 1, 2 and from 0 the result is 2.
qsizetype ReportEngine::groupEnd(qsizetype level, qsizetype from) const
{
    qsizetype end = from + 1;
    while (end < m_rows.size() && !breaksAt(level, end))
        ++end;
    return end;
}

BandContent ReportEngine::render(const ReportBand &band, const ReportRow *row, Range range) const
{
    if (band.isEmpty())
        return {};
    BandContext context;
    context.row = row;
    context.sources = &m_sources;
    context.locale = m_locale;
    context.total = [this, range](const QString &field) {
        double sum = 0.0;
        for (qsizetype i = range.begin; i < range.end; ++i)
            sum += m_rows[i].value(field).toDouble();
        return sum;
    };
    return BandRenderer::render(band, context);
}

// The fields the elements read from that source; for the report's own rows the break and outline
// fields are added too, since breaks and the outline need them even where no element shows them.
QSet<QString> ReportEngine::fieldsFor(const ReportPipeline *source) const
{
    QSet<QString> fields;
    for (const ReportBand *band : m_layout.bands())
        for (const ReportElement &element : band->elements)
            if (!element.field.isEmpty() && element.source == source)
                fields << element.field;
    if (source == nullptr)
        for (const ReportGroup &group : m_layout.groups) {
            fields << group.breakField;
            if (!group.outlineField.isEmpty())
                fields << group.outlineField;
        }
    return fields;
}

// Each distinct other pipeline is opened once, its first record read and the pipeline closed; one
// with no rows gives an empty row.
void ReportEngine::readSources()
{
    QSet<ReportPipeline *> sources;
    for (const ReportBand *band : m_layout.bands())
        for (const ReportElement &element : band->elements)
            if (element.source != nullptr)
                sources << element.source;
    for (ReportPipeline *source : sources) {
        PipelineSession session(source);
        source->first();
        m_sources.insert(source, source->eof() ? ReportRow() : readRow(*source, fieldsFor(source)));
    }
}

// The pipeline is walked once from first to eof, in its own order, and closed when the walk ends.
void ReportEngine::readRows()
{
    if (m_pipeline == nullptr)
        return;
    const QSet<QString> fields = fieldsFor(nullptr);
    PipelineSession session(m_pipeline);
    for (m_pipeline->first(); !m_pipeline->eof(); m_pipeline->next())
        m_rows << readRow(*m_pipeline, fields);
}
