/*
 * Records the texts a widget paints and draws no pixels. The paint engine accepts every drawing
 * call but only keeps text items: each is pushed, its position mapped through the current
 * transform, into the vector the device owns. The device reports the size it was given and the
 * primary screen's logical DPI, so fonts are laid out as they would be on that screen.
 */
#include "DrawnTextRecorder.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QScreen>

class DrawnTextRecorder::Engine : public QPaintEngine
{
public:
    // Holds a reference to the device's vector; m_texts is declared before m_engine, so the vector
    // is built first and destroyed last.
    explicit Engine(std::vector<Text> &texts)
        : QPaintEngine(AllFeatures)
        , m_texts(texts)
    {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Only the transform is tracked; a widget renders with offsets, and mapping turns each
    // position into device coordinates.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        m_texts.push_back({m_transform.map(position), item.text()});
    }
    // The drawing calls for pixmaps, paths, polygons and images do nothing, so only text is kept.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    Type type() const override { return User; }

private:
    std::vector<Text> &m_texts;
    QTransform m_transform;
};

DrawnTextRecorder::DrawnTextRecorder(const QSize &size)
    : m_size(size)
    , m_engine(std::make_unique<Engine>(m_texts))
{}

DrawnTextRecorder::~DrawnTextRecorder() = default;

QPaintEngine *DrawnTextRecorder::paintEngine() const
{
    return m_engine.get();
}

int DrawnTextRecorder::metric(PaintDeviceMetric metric) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmPhysicalDpiX:
        // Physical and logical DPI report the same value, so point sizes become the same pixel
        // sizes as on the screen.
        return qRound(screen->logicalDotsPerInchX());
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return qRound(screen->logicalDotsPerInchY());
    case PdmWidthMM:
        // Millimetres are pixels times 25.4 over DPI; 960 pixels at 96 DPI give 254 mm.
        return qRound(m_size.width() * 25.4 / screen->logicalDotsPerInchX());
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / screen->logicalDotsPerInchY());
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return qRound(devicePixelRatioFScale());
    }
    return 0;
}
